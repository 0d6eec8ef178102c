import QtQuick
import QtQuick.Controls
import tools
import widgets

// Asks for the name of a new facility. Ok can be pressed only while the whole text is a valid
// file name, and the name is the text in the field when Ok is pressed.
DynamicDialog {
    id: facilityDialog

    property string name: ""
    // Word characters of any script, as stored names have always been made of, and a
    // three-letter extension. The script engine has no Unicode classes: the field's own
    // validator decides.
    readonly property var pattern: /^[\p{L}\p{M}\p{N}\p{Pc},\s-]+\.[A-Za-z]{3}$/
    readonly property bool valid: field.acceptable
    readonly property alias field: field

    function currentText() {
        return field.text
    }

    objectName: "facilityNameDialog"
    title: qsTr("Enter facility name")
    width: 600
    height: 200
    anchors.centerIn: parent
    standardButtons: Dialog.Ok | Dialog.Cancel
    okEnabled: valid
    onAccepted: name = field.text

    contentItem: Item {
        // Enter in the field takes the name as Ok does, once Ok is offered.
        Keys.onReturnPressed: facilityDialog.pressDefault()
        Keys.onEnterPressed: facilityDialog.pressDefault()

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
            tip: qsTr("Name and extension, such as Hospital.ktc")
            // Why Ok cannot be pressed, once something is typed.
            errorTip: text !== "" && !acceptable ? tip : ""
            Component.onCompleted: forceActiveFocus()
        }
    }
}
