import QtQuick
import QtQuick.Controls
import QtTest
import Defines 1.0
import MyTree 1.0

// A workbook import through the program's own window: the side menu's Import XLSX, its file
// dialog, the messages it shows and what the facility is afterwards.
TestCase {
    id: testCase
    name: "WindowImport"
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

    function typeInFileDialog(text) {
        var dialog = app.waitFileDialog()
        app.verifyShown(dialog)
        var field = app.fileNameField(dialog)
        app.click(field)
        field.selectAll()
        app.typeText(text)
        keyClick(Qt.Key_Return)
        app.waitNoPopup()
    }

    // A facility saved to Hospital.ktc, shown as the open project; size as app.start takes it.
    function openProject(size) {
        app.start(size)
        app.newFacility("Hospital.ktc")
        app.clickMenu("Save")
        typeInFileDialog(mainFiles.path("Hospital.ktc"))
        tryCompare(app.window.sideMenu, "facilityUrl", String(mainFiles.url("Hospital.ktc")), app.timeout)
        verify(!app.window.sideMenu.dataChanged)
    }

    // Chosen in the dialog, which opens in the folder of the last file chosen.
    function importWorkbook(name) {
        app.clickSideAction("Import XLSX")
        var dialog = app.waitFileDialog()
        app.verifyShown(dialog)
        compare(String(dialog.currentFolder), String(mainFiles.folderUrl()))
        app.clickText(name, app.popupItem(dialog))
        app.clickText("Open", app.popupItem(dialog))
        app.waitNoPopup()
        tryCompare(app.window.sideMenu, "loadFinished", true, app.timeout)
        tryCompare(app.window.sideMenu.actions, "busy", false, app.timeout)
    }

    readonly property string rowlessCount: "Zones, areas and groups kept for the elements that name them, with no row "
                                           + "of their own: "
    // Zone 1, which the English workbooks' first device names, imported into a new facility.
    readonly property string newZone: 'Sheet "Devices", row 2: zone 1 of panel 1, which this row names, has no row of '
                                      + 'its own that could be read: it takes no description, area 1 and a new zone\'s switches'

    // The imported installation is in no project file yet, even when the workbook is named
    // like the open facility: Save is offered and asks where to write, quitting asks, and the
    // save writes a project file of its own, leaving the workbook and the project that was
    // open as they were.
    function test_importedFacilityIsUnsaved_data() {
        return [
            { tag: "another name", name: "Site" },
            { tag: "the open facility's name", name: "Hospital" }
        ]
    }

    function test_importedFacilityIsUnsaved(data) {
        var workbook = data.name + ".xlsx"
        verify(mainFiles.makeWorkbook("swapped", workbook))
        openProject()
        var project = mainFiles.read("Hospital.ktc")
        var book = mainFiles.read(workbook)
        importWorkbook(workbook)
        // The new facility does not hold zone 1, which the workbook's devices name with no row
        // of its own: it is made as new, and the import says so.
        var note = app.waitPopupNamed("infoDialog")
        app.verifyShown(note)
        verify(note.text.indexOf(rowlessCount + 1) >= 0, note.text)
        app.waitByText(newZone, app.popupItem(note))
        app.clickText("OK", note.footer)
        app.waitNoPopup()
        var sideMenu = app.window.sideMenu
        compare(sideMenu.facilityUrl, data.name + ".ktc")
        verify(sideMenu.dataChanged, "the import is an unsaved change")
        // Save is offered: it asks where to write, as the facility has no project file yet.
        app.clickMenu("Save")
        var target = app.waitFileDialog()
        app.verifyShown(target)
        keyClick(Qt.Key_Escape)
        app.waitNoPopup()
        tryCompare(sideMenu.actions, "busy", false, app.timeout)
        verify(sideMenu.dataChanged)
        compare(mainFiles.read("Hospital.ktc"), project)
        if (data.name !== "Site")
            return

        app.click(app.byName("closeAppButton", app.window.systemBar))
        var question = app.waitPopupNamed("infoDialog")
        app.verifyShown(question)
        verify(question.text.indexOf("Do you want to save file?") >= 0, question.text)
        compare(app.quits, 0)
        app.click(app.byText("Yes", question.footer))
        typeInFileDialog(mainFiles.path("Site.ktc"))
        tryCompare(app, "quits", 1, app.timeout)
        verify(!sideMenu.dataChanged)
        compare(sideMenu.facilityUrl, String(mainFiles.url("Site.ktc")))
        compare(mainFiles.list(), ["Hospital.ktc", "Site.ktc", "Site.xlsx"])
        verify(mainFiles.read("Site.ktc").length > 100)
        compare(mainFiles.read("Site.xlsx"), book)
        compare(mainFiles.read("Hospital.ktc"), project)
    }

    // What the import leaves out is counted as what it is, and every row, block and maneuver
    // is named in the result's list, which scrolls where the window is too small for it.
    function test_leftOutRowsAreNamed_data() {
        var faults = [
            'Sheet "Devices", row 2: the group number "300" is not a number from 1 to 250',
            'Sheet "Devices", row 2: the group number "x" is not a number from 1 to 250',
            'Sheet "Devices", row 3: header 0 "33" is not a number from 1 to 32',
            'Sheet "Devices", row 4: header 2 "251" is not a number from 1 to 250',
            'Sheet "Devices", row 5: header 2 "abc" is not a number from 1 to 250',
            'Sheet "Devices", row 6: header 6 "1001" is not a number from 1 to 1000',
            'Sheet "Devices", row 8: the hidden cell header 8 "99,1" cannot be read',
            'Sheet "Devices", row 9: the hidden cell header 8 "3" cannot be read',
            'Sheet "Devices", row 10: a new device, which the open installation does not hold: it takes a new device\'s composite module, model and switches',
            'Sheet "Areas", row 2: header 0 "0" is not a number from 1 to 250',
            newZone,
            'Sheet "Devices", row 2: area 1, which this row names, has no row of its own that could be read: it takes no description and a new area\'s switches',
            'Sheet "Devices", row 2: group 1, which this row names, has no row of its own that could be read: it takes no description and a new group\'s switches',
            'Sheet "Maneuvers", row 2: a cause\'s counter "0" is not a number from 1 to 250',
            'Sheet "Maneuvers", row 2: an effect\'s delay "601" is not a number from 0 to 600',
            'Sheet "Maneuvers", row 2: an effect\'s target "Nowhere 3" cannot be read as an element',
            'Sheet "Maneuvers", row 3: a cause\'s event "" is not one the program knows',
            'Sheet "Maneuvers", row 3: the maneuver is kept with no cause and no effect: none of its blocks was kept'
        ]
        var faultCounts = ["Rows that could not be read and were left out: 7", "Cause and effect blocks left out: 4",
                           "Group memberships left out: 2", "Maneuvers kept with no cause and no effect: 1",
                           "New elements, which the open installation did not hold, given a new element's values: 1",
                           rowlessCount + 3]
        var many = [newZone]
        for (var row = 4; row < 64; ++row)
            many.push('Sheet "Devices", row ' + row + ': header 1 "20" is not a number from 1 to 16')
        return [
            { tag: "1280x800", scenario: "faults", width: 1280, height: 800, entries: faults, counts: faultCounts },
            { tag: "1024x600", scenario: "faults", width: 1024, height: 600, entries: faults, counts: faultCounts },
            { tag: "more than the window shows, 1024x600", scenario: "manyfaults", width: 1024, height: 600,
              entries: many, counts: ["Rows that could not be read and were left out: 60", rowlessCount + 1] }
        ]
    }

    function test_leftOutRowsAreNamed(data) {
        verify(mainFiles.makeWorkbook(data.scenario, "Site.xlsx"))
        openProject({ width: data.width, height: data.height })
        importWorkbook("Site.xlsx")
        var dialog = app.waitPopupNamed("infoDialog")
        app.verifyShown(dialog)
        verify(dialog.title.indexOf("Workbook imported") >= 0, dialog.title)
        for (var c = 0; c < data.counts.length; ++c)
            verify(dialog.text.indexOf(data.counts[c]) >= 0, dialog.text)
        verify(dialog.text.indexOf("duplicates") < 0 && dialog.text.indexOf("earlier row") < 0, dialog.text)

        // Scrolled through with the wheel, as an installer reads it: each entry shows in turn.
        var list = app.byName("entryList", app.popupItem(dialog))
        verify(list && app.shownOnScreen(list), "the list is shown")
        if (data.scenario === "manyfaults")
            verify(list.contentHeight > list.height, "the list scrolls: " + list.contentHeight + " in " + list.height)
        var seen = []
        for (var step = 0; step < 200; ++step) {
            var shown = app.items(function (item) { return item.objectName === "entry" && app.shownOnScreen(item) }, list)
            for (var i = 0; i < shown.length; ++i) {
                if (seen.indexOf(shown[i].text) < 0)
                    seen.push(shown[i].text)
            }
            if (list.atYEnd)
                break
            var before = list.contentY
            mouseWheel(list, list.width / 2, list.height / 2, 0, -120)
            tryVerify(function () { return !list.moving && list.contentY > before }, app.timeout, "the list scrolls on")
        }
        verify(list.atYEnd, "the end of the list is reached")
        seen.sort()
        compare(seen, data.entries.slice().sort())
        app.verifyShown(dialog)

        app.clickText("OK", dialog.footer)
        app.waitNoPopup()
        compare(app.window.sideMenu.facilityUrl, "Site.ktc")
        verify(app.window.sideMenu.dataChanged)
    }

    // A module member whose Type was changed in a spreadsheet program comes in as a device of
    // its new type alone: the note names the change, and the Loop view shows no module for it.
    function test_typeChangedLeavesTheModule() {
        verify(mainFiles.makeWorkbook("typechanged", "Site.xlsx"))
        openProject()
        importWorkbook("Site.xlsx")
        var dialog = app.waitPopupNamed("infoDialog")
        app.verifyShown(dialog)
        verify(dialog.text.indexOf("Devices whose changed Type gave them a new device's values: 1") >= 0, dialog.text)
        app.clickText("OK", dialog.footer)
        app.waitNoPopup()

        app.clickText("Devices", app.window.flickMenu)
        tryVerify(function () { return app.window.mainView.loader.status === Loader.Ready && app.window.mainView.screen },
                  app.timeout, "the Devices screen loads")
        if (app.window.flickSubMenu.currentIndex < 0
                || app.window.flickSubMenu.getRoles(app.window.flickSubMenu.currentIndex).name !== "Loop")
            app.clickText("Loop", app.window.flickSubMenu)
        var tree = null
        var shown = []
        tryVerify(function () {
            var screen = app.window.mainView.screen
            tree = screen ? screen.tree : null
            if (!tree || app.window.mainView.loader.status !== Loader.Ready)
                return false
            tree.treeView.forceLayout()
            shown = []
            for (var r = 0; r < tree.treeView.rows; ++r)
                shown.push(tree.sourceOfRow(r))
            return shown.indexOf("1,0,0,6") >= 0
        }, app.timeout, "the Loop view shows the device")
        for (var row = 0; row < tree.treeView.rows; ++row) {
            var kind = Number(tree.model.data(tree.indexOfRow(row), DynamicTreeModel.ENTITY_TYPE_ROLE))
            verify(kind !== Defines.COMPOSITE_DEVICE, "a module row is shown: " + shown.join(" "))
        }
    }

    // A workbook whose rows were deleted in a spreadsheet program is read; one that lost its
    // column map row is refused, saying why, and the open project stays as it was.
    function test_workbookMapRow_data() {
        return [
            { tag: "rows deleted", scenario: "deletedrows", reason: "" },
            { tag: "no map row", scenario: "nomaneuvers",
              reason: "The workbook has no sheet Maneuvers with its hidden column map row below the rows" }
        ]
    }

    function test_workbookMapRow(data) {
        verify(mainFiles.makeWorkbook(data.scenario, "Site.xlsx"))
        openProject()
        importWorkbook("Site.xlsx")
        var sideMenu = app.window.sideMenu
        if (data.reason === "") {
            // It says what it kept from the open facility, the access code named but not shown,
            // below what it left out.
            var note = app.waitPopupNamed("infoDialog")
            app.verifyShown(note)
            compare(note.title, "Workbook imported")
            compare(note.text, rowlessCount + '1<br>Kept from the open installation, as a workbook does not carry '
                    + 'them: the installation\'s name, "Hospital.ktc"; panel 1, "Panel 1": its name, link, access '
                    + 'code, installer, contact, number of loops and other settings.')
            app.clickText("OK", note.footer)
            app.waitNoPopup()
            compare(sideMenu.facilityUrl, "Site.ktc")
            verify(sideMenu.dataChanged)
            return
        }
        var dialog = app.waitPopupNamed("infoDialog")
        app.verifyShown(dialog)
        verify(dialog.title.indexOf("Error!") >= 0, dialog.title)
        verify(dialog.text.indexOf("The workbook could not be imported.") >= 0, dialog.text)
        verify(dialog.text.indexOf(data.reason) >= 0, dialog.text)
        app.clickText("OK", dialog.footer)
        app.waitNoPopup()
        compare(sideMenu.facilityUrl, String(mainFiles.url("Hospital.ktc")))
        verify(!sideMenu.dataChanged)
    }
}
