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

    // While the transfer runs no key ends it; once it has ended (failed, refused or completed,
    // counting down or not), Enter and Escape close it as its button does.
    function test_keysCloseOnlyOnceEnded_data() {
        return [
            { tag: "running, Escape", key: Qt.Key_Escape, ended: false, accepted: 0 },
            { tag: "running, Return", key: Qt.Key_Return, ended: false, accepted: 0 },
            { tag: "running, Enter", key: Qt.Key_Enter, ended: false, accepted: 0 },
            { tag: "ended, Escape", key: Qt.Key_Escape, ended: true, accepted: 1 },
            { tag: "ended, Return", key: Qt.Key_Return, ended: true, accepted: 1 },
            { tag: "completed, counting down, Return", key: Qt.Key_Return, ended: false, countdown: true, accepted: 1 },
            { tag: "ended, another key", key: Qt.Key_A, ended: true, accepted: 0 }
        ]
    }
    function test_keysCloseOnlyOnceEnded(data) {
        var dialog = createStatus()
        var accepted = 0
        dialog.accepted.connect(function () { accepted++ })
        dialog.ended = data.ended
        if (data.countdown) {
            dialog.close(5)
            tryCompare(findChild(dialog.footer, "closeButton"), "text", "Close (5)")
        }
        keyClick(data.key)
        compare(accepted, data.accepted)
        if (data.accepted === 0)
            compare(dialog.opened, true, "the dialog stays")
    }
}
