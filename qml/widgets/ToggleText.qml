import QtQuick
import QtQuick.Controls
import tools

// A round on/off switch with a text beside it that follows the state.
Switch {
    id: control

    property string onText: ""
    property string offText: ""
    property int contentWidth: 48
    property int contentHeight: 26

    spacing: 4
    padding: 0
    implicitWidth: contentWidth + (label.text !== "" ? spacing + label.implicitWidth : 0)
    implicitHeight: Math.max(contentHeight, label.implicitHeight)

    indicator: Rectangle {
        x: control.leftPadding
        anchors.verticalCenter: parent.verticalCenter
        width: control.contentWidth
        height: control.contentHeight
        radius: height / 2
        color: control.checked ? Style.material.accent : "grey"

        Rectangle {
            objectName: "knob"
            x: control.checked ? parent.width - width : 0
            width: parent.height
            height: parent.height
            radius: height / 2
            color: control.down ? "lightgrey" : "white"
            border.color: control.checked ? (control.down ? "green" : Style.material.accent) : "#999999"
        }
    }

    contentItem: Text {
        id: label
        leftPadding: control.contentWidth + control.spacing
        verticalAlignment: Text.AlignVCenter
        text: control.checked ? control.onText : control.offText
        font: control.font
        color: Style.general.textColor
        opacity: control.enabled ? 1 : 0.3
        visible: text !== ""
    }
}
