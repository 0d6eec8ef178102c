import QtQuick
import QtQuick.Controls

// Modal shell for a screen's own content: fills its parent unless sized, opens itself once
// created and closes only through its buttons or Escape (a rejection).
Dialog {
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    anchors.centerIn: parent

    Component.onCompleted: open()
}
