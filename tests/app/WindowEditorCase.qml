import QtQuick
import QtQuick.Controls
import QtTest
import AppSettings 1.0
import Defines 1.0
import EntityMgrBridge 1.0
import EditorTest 1.0
import Maneuver 1.0
import tools
import "editorfacility.js" as Facility

// The editors as an installer meets them: opened in the program's own window by its menus,
// toolbar and double-clicks, and driven by clicks and keys. Each test file of the editors
// (tst_windowTreeEdits.qml and its neighbours) is one of these and runs as a test of its own,
// so that the files run side by side; they reach the screens, rows and forms through the
// steps here. A single function runs when named with its case (WindowRuleForms::test_x):
// Qt Quick Test finds bare names only in a file whose root is TestCase itself.
TestCase {
    id: testCase
    when: windowShown

    property alias app: fixture
    property alias rules: ruleModel

    MainWindowFixture {
        id: fixture
        test: testCase
    }
    // The rule tables the maneuver screens show (one store behind every model).
    ManeuverModel { id: ruleModel }

    function cleanup() {
        app.stop()
    }

    // --- reaching screens and rows -------------------------------------------------

    function start(facilityText, size) {
        app.start(size || { width: 1280, height: 800 })
        if (facilityText !== undefined) {
            verify(EditorFixture.fill(facilityText))
            app.window.mainView.update()
        }
    }

    // A main-menu entry, then one of its sub-menu entries; waits for the screen.
    function openScreen(menu, subMenu) {
        if (currentName(app.window.flickMenu) !== menu) {
            var old = app.window.mainView.screen
            app.clickText(menu, app.window.flickMenu)
            waitNewScreen(old, menu)
        }
        if (currentName(app.window.flickSubMenu) !== subMenu) {
            var previous = app.window.mainView.screen
            app.clickText(subMenu, app.window.flickSubMenu)
            waitNewScreen(previous, subMenu)
        }
        var screen = app.window.mainView.screen
        if (screen.updateModel)
            screen.updateModel()
        app.nextFrame(screen)
        return screen
    }

    function waitNewScreen(old, name) {
        tryVerify(function () {
            var shown = app.window.mainView.screen
            return shown && shown !== old && app.window.mainView.loader.status === Loader.Ready
        }, app.timeout, "the screen " + name + " loads")
    }

    function currentName(menu) {
        return menu.currentIndex >= 0 ? menu.getRoles(menu.currentIndex).name : ""
    }

    // A picture of the whole window (dialogs included) for a person to look at.
    function shoot(name) {
        if (screenshots.enabled)
            screenshots.save(app.window.contentItem.parent, name + " " + app.window.width + "x" + app.window.height)
    }

    function toolbar(name) {
        app.clickText(name, app.window.flickContextual)
    }

    // The row item of the tree that shows `source`, scrolled into view.
    function treeRow(tree, source) {
        var row = -1
        tryVerify(function () {
            tree.treeView.forceLayout()
            for (var r = 0; r < tree.treeView.rows; ++r)
                if (tree.sourceOfRow(r) === source) { row = r; return true }
            return false
        }, app.timeout, "the tree shows " + source)
        var found = null
        var view = tree.treeView
        tryVerify(function () {
            var list = app.items(function (item) {
                return item.treeView === view && item.row === row && item.roles !== undefined
            }, tree)
            found = list.length > 0 ? list[0] : null
            if (found !== null && wholeInView(found, view) && !view.moving)
                return true
            // Scrolled by the wheel, as a user brings a row into view: one notch at a time,
            // each from rest, so that a slow machine's late frames never pile notches up
            // into a swing past the row and back. A row not built yet lies beyond the rows
            // drawn, on the side its number says.
            if (!view.moving) {
                var below = found !== null ? found.y > view.contentY : row > view.topRow
                mouseWheel(view, view.width / 2, view.height / 2, 0, below ? -120 : 120)
            }
            return false
        }, app.timeout, "the row of " + source + " is drawn")
        return found
    }

    // The item's whole height lies inside the view (rows wider than their view count too).
    function wholeInView(item, view) {
        for (var it = item; it && it !== view; it = it.parent)
            if (!it.visible) return false
        // Within a pixel: rows are placed at fractional positions.
        var top = item.mapToItem(view, 0, 0).y
        return top >= -1 && top + item.height <= view.height + 1
    }

    // Clicks on the row's label, left of every cell that edits in place.
    function clickRow(tree, source, modifiers) {
        var row = treeRow(tree, source)
        mouseClick(row, row.dataX + 4, row.height / 2, Qt.LeftButton, modifiers || Qt.NoModifier)
    }

    function doubleClickRow(tree, source) {
        var row = treeRow(tree, source)
        mouseDoubleClickSequence(row, row.dataX + 4, row.height / 2)
    }

    // --- dialogs and forms ---------------------------------------------------------

    function waitDialog(title) {
        var dialog = app.waitPopup(function (popup) { return popup.title === title && popup.opened })
        app.verifyShown(dialog)
        shoot(title)
        return dialog
    }

    // A form field of an open dialog, shown inside the window.
    function field(dialog, key) {
        var item = null
        tryVerify(function () {
            item = app.byName("item_" + key, app.popupItem(dialog))
            return item !== null && item.item !== null
        }, app.timeout, "the field " + key + " exists")
        tryVerify(function () { bringIntoView(item); return app.shownOnScreen(item) }, app.timeout, key + " comes into view")
        app.verifyInside(item)
        return item.item
    }

    // Scrolls the form (as its scroll bar would) until the item is inside it.
    function bringIntoView(item) {
        for (var view = item.parent; view; view = view.parent) {
            if (view.contentY === undefined || view.contentHeight === undefined)
                continue
            var top = item.mapToItem(view, 0, 0).y
            if (top < 0 || top + item.height > view.height)
                view.contentY = Math.max(0, Math.min(view.contentHeight - view.height, view.contentY + top - view.height / 2))
            app.nextFrame(view)
            return
        }
    }

    function typeInto(dialog, key, text) {
        typeOver(dialog, key, text)
        keyClick(Qt.Key_Return)
    }

    // Types over the field's text and leaves it being edited.
    function typeOver(dialog, key, text) {
        var box = field(dialog, key)
        app.click(box)
        var input = app.byName("input", box)
        input.forceActiveFocus()
        input.selectAll()
        keyClick(Qt.Key_Delete)
        app.typeText(text)
    }

    // The note of the text box `box` that it is full, shown inside the window.
    function waitLengthLimitTip(box, limit) {
        var tip = null
        for (var i = 0; i < box.data.length; ++i) {
            if (box.data[i].objectName === "lengthLimitTip")
                tip = box.data[i]
        }
        verify(tip !== null, "the box has its note")
        tryVerify(function () { return tip.opened }, app.timeout, "the note that the box is full shows")
        app.verifyInside(tip)
        compare(tip.text, "At most " + limit + " characters")
        shoot("text box full at " + limit)
    }

    function choose(dialog, key, text) {
        var combo = field(dialog, key)
        app.click(combo)
        tryVerify(function () { return combo.popup.opened }, app.timeout, "the list of " + key + " opens")
        var entry = null
        tryVerify(function () { entry = app.byText(text, combo.popup.contentItem); return entry !== null },
                  app.timeout, text + " is offered")
        app.click(entry)
        tryCompare(combo, "displayText", text)
        // Until its closing transition ends the list still takes presses meant for the fields below.
        tryVerify(function () { return !combo.popup.visible }, app.timeout, "the list of " + key + " closes")
    }

    // Chooses the entry whose value is `value`, by the text it shows.
    function chooseValue(dialog, key, value) {
        var entries = field(dialog, key).model
        for (var i = 0; i < entries.length; ++i)
            if (Number(entries[i].value) === value)
                return choose(dialog, key, entries[i].text)
        fail(key + " offers " + value)
    }

    // OK, taken by the dialog as OK, and the dialog gone from the screen (its closing
    // transition over).
    function accept(dialog) {
        var ok = app.waitByText("OK", dialog.footer)
        waitButtonsLaidOut(dialog.footer)
        var answers = []
        var onAccepted = function () { answers.push("accepted") }
        var onRejected = function () { answers.push("rejected") }
        dialog.accepted.connect(onAccepted)
        dialog.rejected.connect(onRejected)
        app.click(ok)
        compare(answers, ["accepted"], "the press on OK accepts " + app.describe(dialog))
        waitGone(dialog)
    }

    // A dialog whose OK comes and goes with its form's validity builds its buttons anew. Until
    // the box has laid them out they share one place, where a press on OK lands on Cancel
    // and closes the form with nothing written.
    function waitButtonsLaidOut(box) {
        tryVerify(function () {
            if (isPolishScheduled(box) || isPolishScheduled(box.contentItem))
                return false
            var buttons = box.contentChildren
            for (var i = 0; i < buttons.length; ++i)
                for (var j = i + 1; j < buttons.length; ++j)
                    if (overlap(buttons[i], buttons[j]))
                        return false
            return true
        }, app.timeout, "the dialog's buttons are laid out")
    }

    function overlap(a, b) {
        var at = a.mapToItem(null, 0, 0)
        var bt = b.mapToItem(null, 0, 0)
        return at.x < bt.x + b.width && bt.x < at.x + a.width && at.y < bt.y + b.height && bt.y < at.y + a.height
    }

    // The dialog's OK, in its place among the buttons.
    function okButton(dialog) {
        waitButtonsLaidOut(dialog.footer)
        var ok = app.byText("OK", dialog.footer)
        verify(ok !== null, "OK is shown")
        return ok
    }

    function waitGone(dialog) {
        tryVerify(function () { return !dialog || !dialog.visible }, app.timeout, "the dialog closes")
        app.waitNoPopup()
    }

    function addFromMenu(kindText) {
        toolbar("Add")
        var menu = app.waitPopup(function (popup) { return popup instanceof Menu && popup.opened })
        app.verifyShown(menu)
        app.clickText(kindText, app.popupItem(menu))
    }

    function entity(source) {
        var text = EditorFixture.entityText(source)
        return text === "" ? null : JSON.parse(text)
    }

    // OK on a rule form whose record the store refuses: the reason shows, as typed, under "The
    // changes were not saved", the form stays open with what was put in, and Cancel closes it.
    function verifyRuleRefused(dialog, reason) {
        var raw = field(dialog, "raw").text
        app.click(okButton(dialog))
        var error = app.waitPopupNamed("infoDialog")
        app.verifyShown(error)
        compare(error.text, "The changes were not saved")
        var shown = app.waitByText(reason, app.popupItem(error))
        compare(shown.textFormat, Text.PlainText, "the reason shows as typed")
        app.verifyInside(shown)
        shoot("rule form refused")
        tryVerify(function () { return dialog.opened }, app.timeout, "the form stays open")
        // The message has the keyboard: Escape answers it, and the form is left open.
        keyClick(Qt.Key_Escape)
        tryVerify(function () { return !error.visible }, app.timeout, "Escape closes the message")
        verify(dialog.opened, "the form is still open")
        compare(field(dialog, "raw").text, raw, "the form keeps what was put in")
        cancel(dialog)
    }

    // Through the window's file dialog, moved to the test folder (as browsing to it would).
    function openProject(name) {
        app.clickSideAction("Open...")
        app.pickFile(name)
        tryCompare(app.window.sideMenu, "facilityUrl", String(mainFiles.url(name)))
        // The side menu folds away; until it has, it takes the clicks meant for the menus.
        var menu = app.window.sideMenu
        var last = -1
        tryVerify(function () {
            var settled = menu.width === last && menu.width < menu.sideMenuWidth
            last = menu.width
            return settled
        }, app.timeout, "the side menu has folded")
    }

    // The drawn cause or effect of the first maneuver.
    function ruleItem(screen, idKey) {
        var found = null
        tryVerify(function () {
            var list = app.items(function (item) {
                return item.rule !== undefined && item.rule !== null && item.rule[idKey] !== undefined && app.shownOnScreen(item)
            }, screen)
            found = list.length > 0 ? list[0] : null
            return found !== null
        }, app.timeout, "the maneuver shows its " + idKey)
        return found
    }

    // OK on a form the store refuses: the reason shows under "The changes were not saved",
    // the form stays open, and Cancel closes it.
    function verifyRefused(dialog, reason) {
        app.click(okButton(dialog))
        var error = app.waitPopupNamed("infoDialog")
        app.verifyShown(error)
        verifyReasonShown(error, reason)
        shoot("device form refused")
        tryVerify(function () { return dialog.opened }, app.timeout, "the form stays open")
        app.clickText("OK", error.footer)
        cancel(dialog)
    }

    // The reason of a refusal shows in the message, unfolded, as written, inside the window.
    function verifyReasonShown(error, reason) {
        compare(error.text, "The changes were not saved")
        var shown = app.waitByText(reason, app.popupItem(error))
        compare(shown.textFormat, Text.PlainText, "the reason shows as written")
        app.verifyInside(shown)
    }

    function cancel(dialog) {
        app.clickText("Cancel", dialog.footer)
        waitGone(dialog)
    }
}
