import QtQuick
import QtQuick.Controls
import QtTest
import sources

TestCase {
    id: testCase
    name: "TransferStatus"
    when: windowShown
    width: 600
    height: 400

    Component {
        id: statusComponent
        PanelConnectionStatus {
            width: 400
            height: 220
        }
    }

    function createStatus() {
        var dialog = createTemporaryObject(statusComponent, testCase)
        verify(dialog)
        tryCompare(dialog, "opened", true)
        return dialog
    }

    function test_initialState() {
        var dialog = createStatus()
        compare(dialog.text, "")
        compare(dialog.progress, 0.5)
        compare(dialog.showProgress, true)
        compare(findChild(dialog.footer, "closeButton").text, "Cancel")
        verify(dialog.modal)
        if (screenshots.enabled)
            screenshots.save(dialog.contentItem, "transferstatus_initial")
    }

    function test_hiddenBarTakesNoHeight() {
        var dialog = createStatus()
        var bar = findChild(dialog.contentItem, "progressBar")
        var label = findChild(dialog.contentItem, "statusLabel")
        var shownTop = label.y
        dialog.showProgress = false
        compare(bar.height, 0)
        verify(label.y < shownTop)
    }

    // Panel texts and addresses are shown as they are, never read as markup.
    function test_textsArePlain() {
        var dialog = createStatus()
        dialog.text = "<b>x</b>"
        compare(findChild(dialog.contentItem, "statusLabel").textFormat, Text.PlainText)
        compare(dialog.header.textFormat, Text.PlainText)
    }

    function test_closeWithoutDelayAccepts_data() {
        return [{ tag: "no argument", delay: undefined }, { tag: "zero", delay: 0 }]
    }
    function test_closeWithoutDelayAccepts(data) {
        var dialog = createStatus()
        var accepted = 0
        dialog.accepted.connect(function () { accepted++ })
        dialog.close(data.delay)
        compare(accepted, 1)
    }

    function test_buttonAcceptsAlsoDuringCountdown() {
        var dialog = createStatus()
        var accepted = 0
        dialog.accepted.connect(function () { accepted++ })
        dialog.close(5)
        var button = findChild(dialog.footer, "closeButton")
        tryCompare(button, "text", "Close (5)")
        button.clicked()
        compare(accepted, 1)
    }

    function test_escapeDoesNothing() {
        var dialog = createStatus()
        var accepted = 0
        dialog.accepted.connect(function () { accepted++ })
        keyClick(Qt.Key_Escape)
        wait(50)
        compare(dialog.opened, true)
        compare(accepted, 0)
    }
}
