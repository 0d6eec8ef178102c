import QtQuick
import QtQuick.Controls
import QtTest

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

    // A facility saved to Hospital.ktc, shown as the open project.
    function openProject() {
        app.start()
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
        compare(app.popups().length, 0, "the import reports nothing")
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

    // Rows the import leaves out are named in its result: sheet, row and reason, the first
    // few and how many more.
    function test_leftOutRowsAreNamed() {
        verify(mainFiles.makeWorkbook("faults", "Site.xlsx"))
        openProject()
        importWorkbook("Site.xlsx")
        var dialog = app.waitPopupNamed("infoDialog")
        app.verifyShown(dialog)
        verify(dialog.title.indexOf("Workbook imported") >= 0, dialog.title)
        verify(dialog.text.indexOf("could not be read and were left out: 13") >= 0, dialog.text)
        verify(dialog.text.indexOf('Sheet "Devices", row 2: the group number "300" is not a number from 1 to 250') >= 0,
               dialog.text)
        verify(dialog.text.indexOf('Sheet "Devices", row 5: header 2 "abc" is not a number from 1 to 250') >= 0,
               dialog.text)
        // The list ends the result: it says itself where the rest are named.
        verify(/And 8 more, named in the log\.$/.test(dialog.text), dialog.text)
        app.clickText("OK", dialog.footer)
        app.waitNoPopup()
        compare(app.window.sideMenu.facilityUrl, "Site.ktc")
        verify(app.window.sideMenu.dataChanged)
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
            compare(app.popups().length, 0, "the import reports nothing")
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
