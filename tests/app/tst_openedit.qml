import QtQuick
import QtQuick.Controls
import QtTest
import widgets
import "qrc:/tools/openEdit.js" as OpenEdit

// The text being typed and not yet committed: which field holds it, whether it is an unsaved
// change, and its commit, which leaves a field of a dialog over the window to the dialog.
Item {
    id: root
    width: 400
    height: 300

    EditBox {
        id: cell
        width: 150
        height: 30
        offersSave: true
        text: "Lobby"
    }

    EditBox {
        id: filter
        y: 40
        width: 150
        height: 30
    }

    Popup {
        id: dialog
        y: 100
        width: 200
        height: 80
        TextField {
            id: dialogField
            objectName: "dialogField"
            width: 150
        }
    }

    SignalSpy {
        id: committed
        target: cell
        signalName: "editFinished"
    }

    TestCase {
        name: "OpenEdit"
        when: windowShown

        function init() {
            dialog.close()
            committed.clear()
        }

        // `text` typed over the text of `box`, which keeps the keyboard.
        function typeInto(box, text) {
            var input = findChild(box, "input")
            input.forceActiveFocus()
            input.selectAll()
            for (var i = 0; i < text.length; ++i)
                keyClick(text[i])
            compare(box.text, text)
        }

        function overlay() {
            return root.Overlay.overlay
        }

        function test_typedTextIsCommittedAsAClickElsewhereCommitsIt() {
            typeInto(cell, "XY")
            compare(OpenEdit.field(root.Window.window, overlay()), findChild(cell, "input"))
            verify(OpenEdit.uncommitted(root.Window.window, overlay()), "the text typed is an unsaved change")
            compare(committed.count, 0)
            verify(OpenEdit.commit(root.Window.window, overlay()))
            compare(committed.count, 1)
            compare(cell.acceptedText, "XY")
            verify(!cell.textFocus, "the field gave up the keyboard")
            verify(!OpenEdit.uncommitted(root.Window.window, overlay()))
            verify(!OpenEdit.commit(root.Window.window, overlay()), "nothing is left to commit")
            compare(committed.count, 1)
        }

        function test_filterTypedIsNoChange() {
            typeInto(filter, "Lob")
            verify(!OpenEdit.uncommitted(root.Window.window, overlay()))
            verify(OpenEdit.commit(root.Window.window, overlay()), "it is committed all the same")
            verify(!filter.textFocus)
        }

        function test_dialogFieldIsLeftToTheDialog() {
            dialog.open()
            tryCompare(dialog, "opened", true)
            dialogField.forceActiveFocus()
            keyClick("A")
            compare(dialogField.text, "A")
            compare(OpenEdit.field(root.Window.window, overlay()), null)
            verify(!OpenEdit.commit(root.Window.window, overlay()))
            verify(dialogField.activeFocus, "the dialog keeps the keyboard")
        }
    }
}
