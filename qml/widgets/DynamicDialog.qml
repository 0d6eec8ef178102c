import QtQuick
import QtQuick.Controls
import "qrc:/tools/question.js" as Question

// Modal shell for a screen's own content: fills its parent unless sized, opens itself once
// created and closes only through its buttons or Escape (a rejection); its content calls
// pressDefault() on Enter.
Dialog {
    id: dialog

    // Whether OK may be pressed. A form that cannot be saved keeps OK in its place, disabled
    // (the form says why): the buttons never move, so a press meant for OK never lands on
    // Cancel.
    property bool okEnabled: true

    // Enter's answer, for the content's keys: Ok when it is offered.
    function pressDefault() {
        Question.pressButton(dialog, Dialog.Ok)
    }

    // The button box makes its buttons anew whenever the set changes.
    function applyOkEnabled() {
        var ok = standardButton(Dialog.Ok)
        if (ok)
            ok.enabled = okEnabled
    }

    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    anchors.centerIn: parent

    onOkEnabledChanged: applyOkEnabled()
    onStandardButtonsChanged: applyOkEnabled()
    onAboutToShow: applyOkEnabled()
    Component.onCompleted: {
        applyOkEnabled()
        open()
    }
}
