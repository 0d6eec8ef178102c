import QtQuick
import QtQuick.Controls
import tools
import "qrc:/tools/common.js" as Common
import "qrc:/tools/question.js" as Question

// The message box: title, main text, optional fold-out details and the caller's buttons.
// It is modal and closes only through its buttons or Escape, so a stray press beside it
// never answers the question. Every answer arrives once as selected(value), Ok and Yes as
// Dialog.Ok, No as Dialog.No, and Cancel, Escape or a close by any other way as
// Dialog.Cancel: a dismissal is never taken for No. Enter presses defaultButton.
Dialog {
    id: dialog
    objectName: "infoDialog"

    property string text: ""
    property string detailedText: ""
    // Lines listed under the main text, one each, shown as typed: a list that grows past the
    // room the window leaves scrolls.
    property var entries: []
    property alias buttons: dialog.standardButtons
    property bool detailedExpanded: false
    // A question whose Yes removes something or writes to the panel: Enter answers No (or
    // Cancel), so that only a deliberate click goes ahead.
    property bool destructive: false
    // The button Enter presses: Ok, else Yes (No, else Cancel, for a destructive question),
    // unless the caller names another.
    property int defaultButton: destructive ? ((standardButtons & Dialog.No) ? Dialog.No : Dialog.Cancel)
                              : (standardButtons & Dialog.Ok) ? Dialog.Ok
                              : (standardButtons & Dialog.Yes) ? Dialog.Yes : Dialog.NoButton

    signal selected(var value)

    anchors.centerIn: parent
    focus: true
    modal: true
    closePolicy: Popup.CloseOnEscape

    property bool answered: false
    // Set by the click on No, which rejects the dialog as Escape does.
    property bool noClicked: false

    function answer(value) {
        if (answered)
            return
        answered = true
        selected(value)
    }

    // The button Enter presses stands out from the others.
    function markDefault() {
        var buttons = [Dialog.Ok, Dialog.Yes, Dialog.No, Dialog.Cancel, Dialog.Close]
        for (var i = 0; i < buttons.length; ++i) {
            var button = standardButton(buttons[i])
            if (button) {
                button.highlighted = buttons[i] === defaultButton
                button.flat = buttons[i] !== defaultButton
            }
        }
    }

    onAboutToShow: {
        answered = false
        noClicked = false
        markDefault()
    }
    onDefaultButtonChanged: markDefault()
    onAccepted: answer(Dialog.Ok)
    onRejected: answer(noClicked ? Dialog.No : Dialog.Cancel)
    onReset: answer(Dialog.Reset)
    onApplied: answer(Dialog.Apply)
    onDiscarded: answer(Dialog.Discard)
    onHelpRequested: answer(Dialog.Help)
    onClosed: answer(Dialog.Cancel)

    // The keyboard stays with the question until it is answered. A question asked as the
    // window starts is open before the window has the keyboard, and the side menu's lists and
    // the first screen, built after it, take the keyboard as they come: whatever outside the
    // popups takes it while the question waits gives it back. Taken back once the change is
    // over, never in the middle of it (an item going away hands the keyboard on as it goes).
    function keepKeyboard() {
        var window = contentColumn.Window.window
        if (!visible || answered || !window || !window.active)
            return
        if (!Common.isWithin(window.activeFocusItem, contentColumn.Overlay.overlay))
            dialog.forceActiveFocus()
    }

    Connections {
        target: contentColumn.Window.window
        enabled: dialog.visible && !dialog.answered
        function onActiveChanged() { Qt.callLater(dialog.keepKeyboard) }
        function onActiveFocusItemChanged() { Qt.callLater(dialog.keepKeyboard) }
    }

    Connections {
        target: dialog.footer
        ignoreUnknownSignals: true
        function onClicked(button) {
            dialog.noClicked = button === dialog.standardButton(Dialog.No)
        }
    }

    // Without a width of its own the dialog takes the main text's, within these bounds; a
    // list gets a wider one, as far as the window allows.
    readonly property real windowWidth: parent ? parent.width : 640
    readonly property real windowHeight: parent ? parent.height : 480
    readonly property real textWidth: entries.length > 0
        ? Math.max(Math.min(640, windowWidth - leftPadding - rightPadding - 40), 200)
        : Math.min(Math.max(mainText.implicitWidth, detailed.implicitWidth + 20, 240), 480)
    // What the window leaves of its height to the list, once the rest of the dialog is in.
    readonly property real entriesRoom: Math.max(48, windowHeight - 40 - implicitHeaderHeight - implicitFooterHeight
                                                 - topPadding - bottomPadding - mainText.height - 3 * contentColumn.spacing
                                                 - (detailedText !== "" ? detailedArea.height + 1 : 0))

    contentItem: Column {
        id: contentColumn
        spacing: 10
        // Holds the keyboard inside the dialog, so that Enter reaches it.
        focus: true
        Keys.onReturnPressed: Question.pressButton(dialog, dialog.defaultButton)
        Keys.onEnterPressed: Question.pressButton(dialog, dialog.defaultButton)

        Text {
            id: mainText
            objectName: "mainText"
            width: dialog.textWidth
            text: dialog.text
            textFormat: Text.AutoText
            // A file name has no space to break at: it breaks where it must, inside the dialog.
            wrapMode: Text.Wrap
            font.pixelSize: Style.font.pixelSize
            color: Style.general.textColor
        }

        ListView {
            id: entryList
            objectName: "entryList"
            width: mainText.width
            height: Math.min(contentHeight, dialog.entriesRoom)
            visible: count > 0
            clip: true
            model: dialog.entries
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {
                objectName: "entryScrollBar"
                // Shown only when there is more than fits, and then always, to say so.
                policy: entryList.contentHeight > entryList.height + 1 ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            }
            delegate: Text {
                objectName: "entry"
                width: entryList.width - 14
                text: modelData
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                bottomPadding: 4
                font.pixelSize: Style.font.pixelSize
                color: Style.general.textColor
            }
        }

        Rectangle {
            objectName: "separator"
            width: mainText.width
            height: 1
            color: Style.general.textColor
            visible: dialog.detailedText !== ""
        }

        Item {
            id: detailedArea
            objectName: "detailedArea"
            width: mainText.width
            height: Math.max(foldIcon.height, dialog.detailedExpanded ? detailed.implicitHeight : 0)
            visible: dialog.detailedText !== ""

            Text {
                id: detailed
                objectName: "detailedText"
                width: parent.width - foldIcon.width - 5
                text: dialog.detailedText
                wrapMode: Text.Wrap
                font.pixelSize: Style.font.pixelSize
                color: Style.general.textColor
                visible: dialog.detailedExpanded
            }

            Icon {
                id: foldIcon
                objectName: "foldIcon"
                anchors.right: parent.right
                anchors.top: parent.top
                width: 15
                height: 15
                clickable: true
                borderWidth: 0
                color: "black"
                source: dialog.detailedExpanded ? "qrc:/resources/icons/miscellaneous/expandRow.svg"
                                                : "qrc:/resources/icons/miscellaneous/collapseRow.svg"
                onClicked: dialog.detailedExpanded = !dialog.detailedExpanded
            }
        }
    }
}
