import QtQuick
import QtQuick.Controls
import tools
import widgets

// Asks for the name of a new facility. Ok is offered only while the whole text is a valid
// file name, and the name is the text in the field when Ok is pressed.
DynamicDialog {
    id: facilityDialog

    property string name: ""
    readonly property var pattern: /^[\w,\s-]+\.[A-Za-z]{3}$/
    readonly property bool valid: pattern.test(field.text)
    readonly property alias field: field

    function currentText() {
        return field.text
    }

    title: "Enter facility name"
    width: 600
    height: 200
    anchors.centerIn: parent
    standardButtons: valid ? (Dialog.Ok | Dialog.Cancel) : Dialog.Cancel
    onAccepted: name = field.text

    contentItem: Item {
        Label {
            id: label
            text: qsTr("Facility name")
            font.pixelSize: Style.font.pixelSize
            color: Style.general.textColor
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
        }
        EditBox {
            id: field
            height: 40
            anchors.left: label.right
            anchors.leftMargin: 15
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            validator: EditBox.RegEpresion
            regExpValidator: facilityDialog.pattern
            Component.onCompleted: forceActiveFocus()
        }
    }
}
