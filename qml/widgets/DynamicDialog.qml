import QtQuick
import QtQuick.Controls
import "qrc:/tools/question.js" as Question

// Modal shell for a screen's own content: fills its parent unless sized, opens itself once
// created and closes only through its buttons or Escape (a rejection); its content calls
// pressDefault() on Enter.
Dialog {
    id: dialog

    // Enter's answer, for the content's keys: Ok when it is offered.
    function pressDefault() {
        Question.pressButton(dialog, Dialog.Ok)
    }

    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    anchors.centerIn: parent

    Component.onCompleted: open()
}
