import QtQuick
import QtQuick.Controls
import QtTest
import EditorTest 1.0
import Defines 1.0
import EntityMgrBridge 1.0
import "editorfacility.js" as Facility

// The file dialogs take the keyboard when they open, in the program's own window: keys typed
// go to the dialog, never to the cell that was being edited behind it.
TestCase {
    id: testCase
    name: "WindowDialogs"
    when: windowShown

    MainWindowFixture {
        id: app
        test: testCase
    }

    function init() {
        mainFiles.clear()
    }

    function cleanup() {
        app.stop()
    }

    // A picture of the whole window (dialogs included) for a person to look at.
    function shoot(name) {
        if (screenshots.enabled)
            screenshots.save(app.window.contentItem.parent, name + " " + app.window.width + "x" + app.window.height)
    }

    // The row item of the loop view's tree that shows `source`.
    function treeRow(tree, source) {
        var found = null
        tryVerify(function () {
            tree.treeView.forceLayout()
            var list = app.items(function (item) {
                return item.treeView === tree.treeView && item.roles !== undefined && item.row >= 0
                        && tree.sourceOfRow(item.row) === source && app.shownOnScreen(item)
            }, tree)
            found = list.length > 0 ? list[0] : null
            return found !== null
        }, app.timeout, "the tree shows " + source)
        return found
    }

    // The loop view with device 1.1's description cell clicked once and `typed` typed into it:
    // the cell is left being edited, as an installer leaves it before going to the side menu.
    function editDescription(typed) {
        app.clickText("Devices", app.window.flickMenu)
        app.clickText("Loop", app.window.flickSubMenu)
        var cell = null
        tryVerify(function () {
            var screen = app.window.mainView.screen
            if (!screen || screen.tree === undefined || app.window.mainView.loader.status !== Loader.Ready)
                return false
            cell = app.byName("descriptionBox", treeRow(screen.tree, "1,0,0,1"))
            app.nextFrame(cell)
            // The tree builds its rows again as the view settles: a cell still shown is clicked.
            return cell !== null && app.shownOnScreen(cell)
        }, app.timeout, "device 1.1's description is shown")
        app.click(cell)
        tryVerify(function () { return cell.editBox !== null && cell.editBox.activeFocus }, app.timeout,
                  "the description is being edited")
        app.typeText(typed)
        return cell
    }

    function description() {
        return EntityMgrBridge.getEntity("1,0,0,1").txt
    }

    // Whether the window's keyboard focus is inside `dialog`.
    function hasKeyboard(dialog) {
        var box = app.popupItem(dialog)
        for (var item = app.window.activeFocusItem; item; item = item.parent) {
            if (item === box)
                return true
        }
        return false
    }

    // Each file dialog of the window, opened with device 1.1's description cell clicked
    // (`typed`: and typed into), once left with Escape and once with Enter. `listed` is a file
    // the dialog lists in its folder: the dialog highlights a file once it has read the folder.
    function test_dialogTakesKeyboard_data() {
        return [
            { tag: "Open...", action: "Open...", typed: "", listed: "Other.ktc" },
            { tag: "Save as...", action: "Save as...", typed: "", listed: "Site.ktc", file: "Typed.ktc" },
            { tag: "Save as... over an edit", action: "Save as...", typed: "Hall", listed: "Site.ktc", file: "Typed.ktc" },
            { tag: "Import XLSX", action: "Import XLSX", typed: "", listed: "Site.xlsx" },
            { tag: "Export XLSX", action: "Export XLSX", typed: "", listed: "Old.xlsx", file: "Typed.xlsx" },
            { tag: "Export PDF over an edit", action: "Export PDF", typed: "Hall", listed: "Old.pdf", file: "Typed.pdf" },
            { tag: "avatar", action: "Settings", typed: "Hall" }
        ]
    }

    function test_dialogTakesKeyboard(data) {
        var project = Facility.smallWithManeuvers(Defines.SW_VERSION)
        verify(mainFiles.write("Site.ktc", project))
        app.start({ width: 1024, height: 600 })
        var sideMenu = app.window.sideMenu
        app.clickSideAction("Open...")
        app.pickFile("Site.ktc")
        tryCompare(sideMenu, "facilityUrl", String(mainFiles.url("Site.ktc")), app.timeout)
        var expected = data.typed !== "" ? data.typed : description()
        editDescription(data.typed)
        var openDialog = function () {
            app.clickSideAction(data.action)
            if (data.action === "Settings")
                app.clickText("Select image", sideMenu)
            var dialog = app.waitFileDialog()
            app.verifyShown(dialog)
            verify(hasKeyboard(dialog), "the dialog has the keyboard, not " + app.window.activeFocusItem)
            if (data.file)
                compare(app.window.activeFocusItem, app.fileNameField(dialog), "the name field has the keyboard")
            return dialog
        }

        // Escape closes the dialog just opened, and nothing typed reaches the window.
        var dialog = openDialog()
        shoot(data.tag)
        // The edit the installer left in the cell is kept, as a click elsewhere in the window keeps it.
        compare(description(), expected)
        var store = EditorFixture.storeText()
        app.typeText("Typed")
        if (data.file)
            compare(app.fileNameField(dialog).text, "Typed", "the name typed replaces the name offered")
        keyClick(Qt.Key_Escape)
        app.waitNoPopup()
        compare(EditorFixture.storeText(), store, "nothing typed reached the window")
        compare(sideMenu.dataChanged, data.typed !== "")
        if (!data.listed)
            return

        // Opened again and left until it lists its folder: the keyboard stays where it went,
        // and Enter takes the name typed, or in a dialog that opens, the file highlighted.
        if (data.listed === "Other.ktc")
            verify(mainFiles.write("Other.ktc", project))
        else if (data.listed === "Site.xlsx")
            verify(mainFiles.makeWorkbook("swapped", "Site.xlsx"))
        else if (data.listed !== "Site.ktc")
            verify(mainFiles.write(data.listed, "old"))
        var listed = mainFiles.read(data.listed)
        dialog = openDialog()
        app.waitByText(data.listed, app.popupItem(dialog))
        app.nextFrame(app.popupItem(dialog))
        verify(hasKeyboard(dialog), "the dialog keeps the keyboard, not " + app.window.activeFocusItem)
        if (data.file) {
            var field = app.fileNameField(dialog)
            compare(app.window.activeFocusItem, field, "the name field keeps the keyboard")
            app.typeText("Typed")
            compare(field.text, "Typed", "the name typed replaces the name offered")
        }
        keyClick(Qt.Key_Return)
        app.waitNoPopup()
        tryCompare(sideMenu.actions, "busy", false, app.timeout)
        if (data.file) {
            tryVerify(function () { return mainFiles.exists(data.file) }, app.timeout, data.file + " is written")
            compare(mainFiles.read(data.listed), listed, data.listed + " is left as it was")
        }
        if (data.action === "Save as...") {
            tryCompare(sideMenu, "facilityUrl", String(mainFiles.url(data.file)), app.timeout)
            // The file saved, opened again, holds the description the installer left.
            app.clickSideAction("Close")
            tryCompare(sideMenu, "facilityUrl", "", app.timeout)
            app.clickSideAction("Open...")
            app.pickFile(data.file)
            tryCompare(sideMenu, "facilityUrl", String(mainFiles.url(data.file)), app.timeout)
            compare(description(), expected)
        } else if (data.action === "Open...") {
            tryCompare(sideMenu, "facilityUrl", String(mainFiles.url(data.listed)), app.timeout)
        } else if (data.action === "Import XLSX") {
            tryCompare(sideMenu, "facilityUrl", "Site.ktc", app.timeout)
        }
    }
}
