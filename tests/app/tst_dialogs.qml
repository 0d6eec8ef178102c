import QtQuick
import QtQuick.Controls
import QtTest
import QtQuick.Controls.Material
import tools
import widgets
import "qrc:/tools/common.js" as Common
import "qrc:/tools/question.js" as Question

Item {
    id: root
    width: 800
    height: 600

    // Counts presses that get past a dialog to the window behind it.
    MouseArea {
        id: behind
        property int presses: 0
        anchors.fill: parent
        onPressed: ++presses
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    Component {
        id: dynamicDialogComponent
        DynamicDialog {
            title: "Edit"
            standardButtons: Dialog.Ok | Dialog.Cancel
            contentItem: Text {
                text: "content"
            }
        }
    }

    TestCase {
        id: testCase
        name: "Dialogs"
        when: windowShown

        function initTestCase() {
            Style.material.theme = Material.Light
        }

        property var dialog: null

        function cleanup() {
            if (dialog)
                dialog.destroy()
            dialog = null
            behind.presses = 0
        }

        function openInfo(properties) {
            dialog = Common.load_dinamic_obj("/widgets/InfoDialog.qml", root, properties)
            verify(dialog)
            dialog.open()
            tryCompare(dialog, "opened", true)
            return dialog
        }

        function answers() {
            return createTemporaryObject(spyComponent, testCase, { target: dialog, signalName: "selected" })
        }

        function test_answerMapping_data() {
            return [
                { tag: "Yes", button: Dialog.Yes, others: Dialog.No, value: Dialog.Ok },
                { tag: "No", button: Dialog.No, others: Dialog.Yes, value: Dialog.No },
                { tag: "Ok", button: Dialog.Ok, others: Dialog.Cancel, value: Dialog.Ok },
                { tag: "Cancel", button: Dialog.Cancel, others: Dialog.Ok, value: Dialog.Cancel },
                { tag: "Close", button: Dialog.Close, others: Dialog.NoButton, value: Dialog.Cancel },
                { tag: "Reset", button: Dialog.Reset, others: Dialog.Ok, value: Dialog.Reset },
                { tag: "Apply", button: Dialog.Apply, others: Dialog.Ok, value: Dialog.Apply },
                { tag: "Discard", button: Dialog.Discard, others: Dialog.Ok, value: Dialog.Discard },
                { tag: "Help", button: Dialog.Help, others: Dialog.Ok, value: Dialog.Help }
            ]
        }
        function test_answerMapping(data) {
            openInfo({ title: "<font color='blue'>Information</font>", text: "Question?",
                       buttons: data.button | data.others })
            var spy = answers()
            var button = dialog.standardButton(data.button)
            verify(button)
            mouseClick(button)
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], data.value)
        }

        function test_escapeAnswersCancel() {
            openInfo({ text: "Save?", buttons: Dialog.Yes | Dialog.No })
            var spy = answers()
            keyClick(Qt.Key_Escape)
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], Dialog.Cancel)
            tryCompare(dialog, "visible", false)
        }

        // A question closed without a button is dismissed, never answered No.
        function test_closeAnswersCancelOnce() {
            openInfo({ text: "Save?", buttons: Dialog.Yes | Dialog.No })
            var spy = answers()
            dialog.close()
            tryCompare(dialog, "visible", false)
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], Dialog.Cancel)
        }

        // A stray press beside a question must not answer it.
        function test_pressOutsideLeavesTheQuestionOpen() {
            openInfo({ text: "Do you want to save file?", buttons: Dialog.Yes | Dialog.No })
            var spy = answers()
            verify(dialog.modal)
            mouseClick(root, 5, 5)
            compare(spy.count, 0)
            verify(dialog.visible)
            compare(behind.presses, 0)
        }

        function test_detailsFoldOut() {
            openInfo({ text: "Failed", detailedText: "code 3: unable to write", buttons: Dialog.Ok })
            var separator = findChild(dialog.contentItem, "separator")
            var fold = findChild(dialog.contentItem, "foldIcon")
            var details = findChild(dialog.contentItem, "detailedText")
            verify(separator.visible)
            verify(fold.visible)
            verify(!details.visible)
            var folded = dialog.contentItem.implicitHeight
            mouseClick(fold)
            verify(dialog.detailedExpanded)
            verify(details.visible)
            verify(fold.source.toString().indexOf("expandRow.svg") !== -1)
            verify(screenshots.save(root.Window.contentItem, "infodialog"))
            tryVerify(function () { return dialog.contentItem.implicitHeight > folded })
            mouseClick(fold)
            verify(!details.visible)
            tryCompare(dialog.contentItem, "implicitHeight", folded)
        }

        function test_noDetailsNoFoldOut() {
            openInfo({ text: "Done", buttons: Dialog.Ok })
            verify(!findChild(dialog.contentItem, "separator").visible)
            verify(!findChild(dialog.contentItem, "foldIcon").visible)
        }

        function test_dynamicDialogOpensItselfAndFillsItsParent() {
            dialog = dynamicDialogComponent.createObject(root)
            tryCompare(dialog, "opened", true)
            compare(dialog.width, root.width)
            compare(dialog.height, root.height)
            verify(dialog.modal)
            verify(screenshots.save(root.Window.contentItem, "dynamicdialog"))
        }

        function test_dynamicDialogEndsOnlyByButtonsOrEscape() {
            dialog = dynamicDialogComponent.createObject(root, { width: 300, height: 200 })
            tryCompare(dialog, "opened", true)
            var rejected = createTemporaryObject(spyComponent, testCase, { target: dialog, signalName: "rejected" })
            mouseClick(root, 5, 5)
            verify(dialog.visible)
            compare(behind.presses, 0)
            compare(rejected.count, 0)
            keyClick(Qt.Key_Escape)
            compare(rejected.count, 1)
            tryCompare(dialog, "visible", false)
        }
    
        // Enter presses the default button, which stands out: Ok, else Yes (No, else Cancel,
        // for a destructive question), unless the caller names another.
        function test_enterPressesTheDefaultButton_data() {
            return [
                { tag: "Ok", buttons: Dialog.Ok, key: Qt.Key_Return, pressed: Dialog.Ok, value: Dialog.Ok },
                { tag: "Ok, keypad Enter", buttons: Dialog.Ok, key: Qt.Key_Enter, pressed: Dialog.Ok, value: Dialog.Ok },
                { tag: "Yes and No", buttons: Dialog.Yes | Dialog.No, key: Qt.Key_Return, pressed: Dialog.Yes,
                  other: Dialog.No, value: Dialog.Ok },
                { tag: "Yes and No, No named", buttons: Dialog.Yes | Dialog.No, defaultButton: Dialog.No,
                  key: Qt.Key_Return, pressed: Dialog.No, other: Dialog.Yes, value: Dialog.No },
                { tag: "Ok and Cancel", buttons: Dialog.Ok | Dialog.Cancel, key: Qt.Key_Enter, pressed: Dialog.Ok,
                  other: Dialog.Cancel, value: Dialog.Ok },
                // A question whose Yes removes or writes: Enter answers No, or Cancel.
                { tag: "Yes and No, destructive", buttons: Dialog.Yes | Dialog.No, destructive: true,
                  key: Qt.Key_Return, pressed: Dialog.No, other: Dialog.Yes, value: Dialog.No },
                { tag: "Ok and Cancel, destructive", buttons: Dialog.Ok | Dialog.Cancel, destructive: true,
                  key: Qt.Key_Return, pressed: Dialog.Cancel, other: Dialog.Ok, value: Dialog.Cancel }
            ]
        }
        function test_enterPressesTheDefaultButton(data) {
            var properties = { text: "Question?", buttons: data.buttons }
            if (data.defaultButton !== undefined)
                properties.defaultButton = data.defaultButton
            if (data.destructive)
                properties.destructive = true
            openInfo(properties)
            // The button Enter presses is the one that stands out.
            verify(dialog.standardButton(data.pressed).highlighted)
            if (data.other !== undefined)
                verify(!dialog.standardButton(data.other).highlighted)
            var spy = answers()
            keyClick(data.key)
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], data.value)
            tryCompare(dialog, "visible", false)
        }

        // Each way of ending a question runs the branch of its named answer and no other; a
        // dismissal never runs Yes or No, and a branch left out runs nothing.
        function test_namedAnswers_data() {
            var yesNo = Dialog.Yes | Dialog.No
            var okCancel = Dialog.Ok | Dialog.Cancel
            return [
                { tag: "Yes", buttons: yesNo, how: Dialog.Yes, ran: ["yes"] },
                { tag: "No", buttons: yesNo, how: Dialog.No, ran: ["no"] },
                { tag: "Escape", buttons: yesNo, how: "Escape", ran: ["dismissed"] },
                { tag: "closed", buttons: yesNo, how: "close", ran: ["dismissed"] },
                { tag: "Enter", buttons: yesNo, how: "Enter", ran: ["yes"] },
                { tag: "Ok", buttons: okCancel, how: Dialog.Ok, ran: ["yes"] },
                { tag: "Cancel", buttons: okCancel, how: Dialog.Cancel, ran: ["dismissed"] },
                { tag: "Escape, no dismissal branch", buttons: yesNo, how: "Escape", ran: [], onlyYesNo: true }
            ]
        }
        function test_namedAnswers(data) {
            openInfo({ text: "Question?", buttons: data.buttons })
            var ran = []
            var branches = {
                yes: function () { ran.push("yes") },
                no: function () { ran.push("no") }
            }
            if (!data.onlyYesNo)
                branches.dismissed = function () { ran.push("dismissed") }
            dialog.selected.connect(function (value) { Question.run(value, branches) })
            if (data.how === "Escape")
                keyClick(Qt.Key_Escape)
            else if (data.how === "Enter")
                keyClick(Qt.Key_Return)
            else if (data.how === "close")
                dialog.close()
            else
                mouseClick(dialog.standardButton(data.how))
            tryCompare(dialog, "visible", false)
            compare(ran, data.ran)
        }
    }
}
