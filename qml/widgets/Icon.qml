import QtQuick
import QtQuick.Controls
import TintedIcons 1.0
import tools

// A recolourable vector icon that can act as a button and show a tool tip.
Item {
    id: root

    property string source: ""
    property color color: Style.icon.color
    property color backgroundColor: Style.icon.backgroundColor
    property bool clickable: false
    property int radius: 5
    property int borderWidth: 2
    property color borderColor: Qt.colorEqual(backgroundColor, transparent) ? "#a0a0a0"
                                                                            : Qt.darker(backgroundColor, 1.4)
    property int iconMargins: clickable ? borderWidth : 0
    property string toolTipMsg: ""
    property int toolTipTimeout: -1
    readonly property bool pressed: tapHandler.pressed
    readonly property color transparent: "transparent"

    signal clicked(var eventPoint, var button)
    signal longPressed

    function showToolTip() {
        if (toolTip.item)
            toolTip.item.show(toolTipMsg, toolTipTimeout)
    }

    function restingOpacity() {
        opacity = enabled ? 1 : 0.3
    }

    onEnabledChanged: restingOpacity()
    // An icon whose clicking was switched off while pressed (during a drag) looks normal again.
    onClickableChanged: if (clickable) restingOpacity()
    Component.onCompleted: restingOpacity()

    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: root.backgroundColor
        border.width: root.clickable ? root.borderWidth : 0
        border.color: root.clickable ? root.borderColor : root.transparent
    }

    // Drawn already in its colour: shared by every icon of the same look, no effect layer.
    Image {
        id: image
        anchors.centerIn: parent
        width: Math.max(0, root.width - root.iconMargins)
        height: Math.max(0, root.height - root.iconMargins)
        sourceSize.width: width
        fillMode: Image.PreserveAspectFit
        source: TintedIcons.url(root.source, root.color)
    }

    TapHandler {
        id: tapHandler
        enabled: root.clickable && root.enabled
        onTapped: (eventPoint, button) => root.clicked(eventPoint, button)
        onLongPressed: root.longPressed()
        // A click may disable the icon (a button that does its job once): released, it takes
        // the look of its state then, not the enabled one.
        onPressedChanged: pressed ? root.opacity = 0.4 : root.restingOpacity()
    }

    HoverHandler {
        id: hoverHandler
        enabled: root.toolTipMsg !== ""
        onHoveredChanged: {
            if (hovered) {
                if (toolTip.item) {
                    toolTip.item.x = point.position.x + 8
                    toolTip.item.y = point.position.y + 8
                }
                root.showToolTip()
            } else if (toolTip.item) {
                toolTip.item.hide()
            }
        }
    }

    // Made only for an icon that has a tip: a tree row holds several icons without one, and
    // each tool tip is a popup of its own.
    Loader {
        id: toolTip
        active: root.toolTipMsg !== ""
        sourceComponent: ToolTip { objectName: "toolTip" }
    }
}
