import QtQuick
import QtQuick.Controls
import tools
import "qrc:/tools/common.js" as Common

// A two-position switch that shows both choices; the chosen one sits on the coloured half:
// unchecked chooses leftText, checked rightText.
Switch {
    id: control

    property string leftText: ""
    property string rightText: ""
    property color backgroundColor: "white"
    property color activeColor: Style.material.accent
    property color borderColor: Qt.darker(backgroundColor, 1.5)
    property color contrastColor: Common.isColorDark(Style.material.accent) ? "white" : "black"

    readonly property int frameWidth: 2
    readonly property color inactiveColor: "lightgrey"

    implicitWidth: 2 * Math.max(leftMetrics.width, rightMetrics.width) + 25
    implicitHeight: Math.max(leftMetrics.height, rightMetrics.height) + 5
    padding: 0
    spacing: 0

    TextMetrics {
        id: leftMetrics
        font: control.font
        text: control.leftText
    }
    TextMetrics {
        id: rightMetrics
        font: control.font
        text: control.rightText
    }

    contentItem: Item {}

    indicator: Rectangle {
        width: control.width
        height: control.height
        radius: 5
        color: control.backgroundColor
        border.width: control.frameWidth
        border.color: Qt.darker(control.backgroundColor, 1.2)

        Rectangle {
            objectName: "inactiveHalf"
            x: control.checked ? 0 : parent.width / 2
            width: parent.width / 2
            height: parent.height
            radius: 5
            color: control.inactiveColor
            border.color: control.borderColor
            border.width: control.frameWidth

            Text {
                anchors.centerIn: parent
                text: control.checked ? control.leftText : control.rightText
                font: control.font
                color: Common.isColorDark(control.inactiveColor) ? "white" : "black"
            }
        }

        Rectangle {
            objectName: "activeHalf"
            // Wider than half by twice the border, so it covers the other half's border.
            x: control.checked ? parent.width / 2 - 2 * control.frameWidth : 0
            width: parent.width / 2 + 2 * control.frameWidth
            height: parent.height
            radius: 5
            color: control.activeColor

            Text {
                anchors.centerIn: parent
                text: control.checked ? control.rightText : control.leftText
                font: control.font
                color: control.contrastColor
            }
        }
    }
}
