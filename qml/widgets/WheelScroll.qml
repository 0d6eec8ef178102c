import QtQuick
import "qrc:/tools/common.js" as Common

// The wheel for a view that takes no flicks (a press there selects or drags a row): such a
// view ignores the wheel of its own, which would leave only its scroll bar to move it.
WheelHandler {
    id: handler

    required property Flickable view
    // Pixels scrolled by one notch of a wheel.
    property real step: 60

    target: null
    acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
    onWheel: function (event) {
        var y = Common.wheelScrolledY(view.contentY - view.originY, view.contentHeight, view.height,
                                      event.angleDelta.y, event.pixelDelta.y, step)
        view.contentY = y + view.originY
    }
}
