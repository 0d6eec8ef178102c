import QtQuick
import QtQuick.Controls
import widgets
import "FormItems.js" as F

// Asks for a facility file name.
DynamicDialog {
    id: dialog
    width: 600
    height: 200
    anchors.centerIn: parent
    title: qsTr("Enter facility name")
    standardButtons: Dialog.Ok | Dialog.Cancel
    property alias form: nameForm
    contentItem: DynamicForm {
        id: nameForm
        model: [F.row(qsTr("Facility name"), [F.edit("name", -1, -1, -1, { regExp: "^[\\w,\\s-]+\\.[A-Za-z]{3}$" })])]
    }
}
