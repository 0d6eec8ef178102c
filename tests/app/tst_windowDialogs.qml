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

    // The loop view with device 1.1's cell `name` ("descriptionBox", "zoneDescriptionBox")
    // clicked once, by a pointer that stays over it when `pointed`: the cell becomes an edit box
    // with the keyboard.
    function clickCell(name, pointed) {
        app.clickText("Devices", app.window.flickMenu)
        app.clickText("Loop", app.window.flickSubMenu)
        var cell = null
        tryVerify(function () {
            var screen = app.window.mainView.screen
            if (!screen || screen.tree === undefined || app.window.mainView.loader.status !== Loader.Ready)
                return false
            cell = app.byName(name, treeRow(screen.tree, "1,0,0,1"))
            app.nextFrame(cell)
            // The tree builds its rows again as the view settles: a cell still shown is clicked.
            return cell !== null && app.shownOnScreen(cell)
        }, app.timeout, "device 1.1's " + name + " is shown")
        if (pointed)
            app.pointAndClick(cell)
        else
            app.click(cell)
        tryVerify(function () { return cell.editBox !== null && cell.editBox.activeFocus }, app.timeout,
                  "the " + name + " is being edited")
        return cell
    }

    // The loop view with device 1.1's description cell clicked once and `typed` typed into it:
    // the cell is left being edited, as an installer leaves it before going to the side menu.
    function editDescription(typed) {
        var cell = clickCell("descriptionBox", false)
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

    // The stored text that device 1.1's cell `name` shows: its description or its zone's.
    function storedCell(name) {
        return name === "zoneDescriptionBox" ? EntityMgrBridge.getEntity("2,0,0").txt : description()
    }

    // Typed key by key at the window, as a keyboard sends them.
    function typeKeys(text) {
        for (var i = 0; i < text.length; ++i)
            keyClick(text.charAt(i))
    }

    // The side menu, opened with a cell of the devices being edited, stays open with the keyboard
    // while the pointer goes over the devices beside it: it folds away once it loses the keyboard,
    // which the view under the pointer takes when nothing over the window holds it.
    function test_sideMenuKeepsKeyboardUnderPointer() {
        verify(mainFiles.write("Site.ktc", Facility.smallWithManeuvers(Defines.SW_VERSION)))
        app.start({ width: 1600, height: 1000 })
        var sideMenu = app.window.sideMenu
        app.clickSideAction("Open...")
        app.pickFile("Site.ktc")
        tryCompare(sideMenu, "facilityUrl", String(mainFiles.url("Site.ktc")), app.timeout)
        var cell = clickCell("zoneDescriptionBox", true)
        app.openSideMenu()
        var tree = app.window.mainView.screen.tree
        mouseMove(sideMenu, sideMenu.width / 2, sideMenu.height / 2)
        app.nextFrame(app.window.contentItem)
        verify(tree.mapToItem(sideMenu, tree.width - 40, 0).x > sideMenu.width, "the devices show beside the menu")
        mouseMove(tree, tree.width - 40, tree.height / 2)
        app.nextFrame(app.window.contentItem)
        verify(sideMenu.activeFocus, "the side menu keeps the keyboard, not " + app.window.activeFocusItem)
        tryVerify(function () { return !sideMenu.moving }, app.timeout, "the side menu is at rest")
        compare(sideMenu.width, sideMenu.sideMenuWidth, "the side menu stays open")
        compare(cell.editing, false, "the cell that lost the keyboard is drawn as text")
    }

    // Each dialog and question of the side menu, opened as a person opens it: a cell of device
    // 1.1 clicked, the entry clicked with the pointer left resting over it, the keys typed once
    // the menu has folded away (the pointer now over the devices) and a file dialog has listed
    // its folder. The keys reach the dialog until it closes, never the cell, which is drawn as
    // text from the moment it lost the keyboard. `changed`: the description typed over first
    // and entered (a change to save); `listed`: a file the dialog
    // lists; `written`: the file Enter writes; `url`/`name`: the facility open after the key;
    // `kept`: the installation on screen stays, with the clicked cell's text as it was.
    function test_sideMenuDialogKeepsKeyboard_data() {
        var small = { width: 1024, height: 600 }
        var large = { width: 1600, height: 1000 }
        return [
            { tag: "Save as...", size: small, action: "Save as...", cell: "descriptionBox", listed: "Site.ktc",
              typed: "zzfocus", key: Qt.Key_Return, written: "zzfocus.ktc", url: "zzfocus.ktc", kept: true },
            { tag: "Save as... at 1600x1000", size: large, action: "Save as...", cell: "descriptionBox", listed: "Site.ktc",
              typed: "zzfocus", key: Qt.Key_Return, written: "zzfocus.ktc", url: "zzfocus.ktc", kept: true },
            { tag: "Open...", size: small, action: "Open...", cell: "descriptionBox", listed: "Other.ktc",
              typed: "", key: Qt.Key_Return, url: "Other.ktc" },
            { tag: "Open... left with Escape", size: large, action: "Open...", cell: "descriptionBox", listed: "Other.ktc",
              typed: "", key: Qt.Key_Escape, url: "Site.ktc", kept: true },
            { tag: "Import XLSX", size: small, action: "Import XLSX", cell: "descriptionBox", listed: "Site.xlsx",
              typed: "", key: Qt.Key_Return, name: "Site.ktc" },
            { tag: "Export XLSX", size: small, action: "Export XLSX", cell: "descriptionBox", listed: "Old.xlsx",
              typed: "zzfocus", key: Qt.Key_Return, written: "zzfocus.xlsx", url: "Site.ktc", kept: true },
            { tag: "Export PDF over a zone description", size: large, action: "Export PDF", cell: "zoneDescriptionBox",
              listed: "Old.pdf", typed: "zzfocus", key: Qt.Key_Return, written: "zzfocus.pdf", url: "Site.ktc", kept: true },
            { tag: "New", size: small, action: "New", cell: "descriptionBox", question: "facilityNameDialog",
              typed: "zzfocus.ktc", key: Qt.Key_Return, name: "zzfocus.ktc" },
            { tag: "New left with Escape", size: large, action: "New", cell: "descriptionBox", question: "facilityNameDialog",
              typed: "zzfocus", key: Qt.Key_Escape, url: "Site.ktc", kept: true },
            { tag: "Close, saved with Enter", size: large, action: "Close", cell: "zoneDescriptionBox", changed: true,
              question: "infoDialog", typed: "zzfocus", key: Qt.Key_Return, name: "" },
            { tag: "Close left with Escape", size: large, action: "Close", cell: "zoneDescriptionBox", changed: true,
              question: "infoDialog", typed: "zzfocus", key: Qt.Key_Escape, url: "Site.ktc", kept: true },
            { tag: "Delete, Enter answers No", size: small, action: "Delete", cell: "descriptionBox",
              question: "infoDialog", typed: "zzfocus", key: Qt.Key_Return, url: "Site.ktc", kept: true }
        ]
    }

    function test_sideMenuDialogKeepsKeyboard(data) {
        verify(mainFiles.write("Site.ktc", Facility.smallWithManeuvers(Defines.SW_VERSION)))
        if (data.listed === "Other.ktc")
            verify(mainFiles.write("Other.ktc", Facility.smallWithManeuvers(Defines.SW_VERSION)))
        else if (data.listed === "Site.xlsx")
            verify(mainFiles.makeWorkbook("swapped", "Site.xlsx"))
        else if (data.listed && data.listed !== "Site.ktc")
            verify(mainFiles.write(data.listed, "old"))
        app.start(data.size)
        var sideMenu = app.window.sideMenu
        app.clickSideAction("Open...")
        app.pickFile("Site.ktc")
        tryCompare(sideMenu, "facilityUrl", String(mainFiles.url("Site.ktc")), app.timeout)
        if (data.changed) {
            editDescription("Hall")
            keyClick(Qt.Key_Return)
            // The tree builds its rows again for the change: the cell is clicked in the new ones.
            tryVerify(function () {
                var typed = app.byName("descriptionBox", treeRow(app.window.mainView.screen.tree, "1,0,0,1"))
                return typed !== null && typed.text === "Hall" && !typed.editing
            }, app.timeout, "the description typed is shown")
            app.settle()
        }
        var cell = clickCell(data.cell, true)
        var before = storedCell(data.cell)
        var described = description()
        compare(sideMenu.dataChanged, data.changed === true, "the edit typed first is kept as a change")

        app.pointAndClick(app.showSideAction(data.action))
        var dialog = data.question ? app.waitPopupNamed(data.question) : app.waitFileDialog()
        tryVerify(function () { return sideMenu.width === 0 && !sideMenu.moving }, app.timeout, "the side menu folds away")
        if (data.listed)
            app.waitByText(data.listed, app.popupItem(dialog))
        app.nextFrame(app.popupItem(dialog))
        app.verifyShown(dialog)
        verify(hasKeyboard(dialog), "the dialog has the keyboard, not " + app.window.activeFocusItem)
        compare(cell.editing, false, "the cell that lost the keyboard is drawn as text")
        typeKeys(data.typed)
        if (data.written)
            compare(app.fileNameField(dialog).text, data.typed, "the name typed replaces the name offered")
        else if (data.question === "facilityNameDialog")
            compare(dialog.currentText(), data.typed, "the name is typed into the dialog")
        shoot(data.tag)
        verify(hasKeyboard(dialog), "the dialog keeps the keyboard, not " + app.window.activeFocusItem)
        keyClick(data.key)
        app.waitNoPopup()
        tryCompare(sideMenu.actions, "busy", false, app.timeout)

        if (data.written)
            tryVerify(function () { return mainFiles.exists(data.written) }, app.timeout, data.written + " is written")
        var url = data.url !== undefined ? String(mainFiles.url(data.url)) : data.name
        tryCompare(sideMenu, "facilityUrl", url, app.timeout)
        if (data.kept) {
            compare(storedCell(data.cell), before, "nothing typed reached the cell")
            compare(description(), described)
            compare(sideMenu.dataChanged, data.changed === true)
            compare(cell.editing, false, "the cell is drawn as text after the dialog")
        }
        if (data.action === "Delete")
            verify(mainFiles.exists("Site.ktc"), "No keeps the file")
        if (data.changed && !data.kept) {
            // Yes saved the change before closing: the file opened again holds it.
            app.clickSideAction("Open...")
            app.pickFile("Site.ktc")
            tryCompare(sideMenu, "facilityUrl", String(mainFiles.url("Site.ktc")), app.timeout)
            compare(description(), "Hall")
            compare(storedCell(data.cell), before)
        }
    }
}
