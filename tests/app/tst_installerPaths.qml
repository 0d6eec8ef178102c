import QtQuick
import QtQuick.Controls
import QtTest

// An installer's main paths through the program's own window, driven by clicks and keys.
TestCase {
    id: testCase
    name: "InstallerPaths"
    when: windowShown

    MainWindowFixture {
        id: app
        test: testCase
    }

    property var panel: null

    function init() {
        mainFiles.clear()
    }

    function cleanup() {
        app.stop()
        if (panel)
            panel.destroy()
        panel = null
    }

    function newFacility(name) {
        app.clickSideAction("New")
        var dialog = app.waitPopupNamed("facilityNameDialog")
        app.verifyShown(dialog)
        app.verifyCentred(dialog)
        app.typeText(name)
        app.click(app.waitByText("OK", dialog.footer))
        app.waitNoPopup()
        tryCompare(app.window.sideMenu, "facilityUrl", name)
    }

    // --- the facility's name --------------------------------------------------------

    function test_facilityName_data() {
        return [
            { tag: "plain", typed: "Hospital.ktc", offered: true },
            { tag: "accented letters", typed: "Clínica Sur.ktc", offered: true },
            { tag: "no extension", typed: "Hospital", offered: false }
        ]
    }

    function test_facilityName(data) {
        app.start()
        app.clickSideAction("New")
        var dialog = app.waitPopupNamed("facilityNameDialog")
        app.verifyShown(dialog)
        verify(app.byText("Name and extension, such as Hospital.ktc", dialog.contentItem), "the field shows what is expected")
        app.typeText(data.typed)
        compare(dialog.field.text, data.typed)
        compare(app.byText("OK", dialog.footer) !== null, data.offered)
        if (!data.offered) {
            app.click(app.byText("Cancel", dialog.footer))
            app.waitNoPopup()
            compare(app.window.sideMenu.facilityUrl, "")
            return
        }
        app.click(app.waitByText("OK", dialog.footer))
        app.waitNoPopup()
        tryCompare(app.window.sideMenu, "facilityUrl", data.typed)
    }

    // --- files --------------------------------------------------------------------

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

    function test_saveByTypedPathThenSaveWithoutAsking() {
        app.start()
        newFacility("Hospital.ktc")
        var sideMenu = app.window.sideMenu
        verify(sideMenu.dataChanged)
        app.clickMenu("Save")
        var dialog = app.waitFileDialog()
        app.verifyShown(dialog)
        verify(app.byText("Save", app.popupItem(dialog)), "the accept button reads Save")
        typeInFileDialog(mainFiles.path("Hospital.ktc"))
        tryCompare(sideMenu, "dataChanged", false)
        compare(sideMenu.facilityUrl, String(mainFiles.url("Hospital.ktc")))
        verify(mainFiles.exists("Hospital.ktc"))
        compare(app.window.systemBar.facilityName, "Hospital")

        // The next save writes to the same file without a dialog.
        verify(mainFiles.write("Hospital.ktc", "old"))
        sideMenu.markChanged()
        app.clickMenu("Save")
        tryCompare(sideMenu, "dataChanged", false)
        compare(app.popups().length, 0)
        verify(mainFiles.read("Hospital.ktc") !== "old")

        // Closed, and opened again from the folder the open dialog starts in.
        app.clickSideAction("Close")
        tryCompare(sideMenu, "facilityUrl", "")
        app.clickSideAction("Open...")
        dialog = app.waitFileDialog()
        app.verifyShown(dialog)
        compare(String(dialog.currentFolder), String(mainFiles.folderUrl()))
        app.clickText("Hospital.ktc", app.popupItem(dialog))
        app.clickText("Open", app.popupItem(dialog))
        app.waitNoPopup()
        tryCompare(sideMenu, "facilityUrl", String(mainFiles.url("Hospital.ktc")))
        compare(app.window.systemBar.facilityName, "Hospital")
        verify(!sideMenu.dataChanged)
    }

    // --- transfers ------------------------------------------------------------------

    function test_uploadWithoutStoredConnectionAsksForIt() {
        app.start()
        newFacility("Hospital.ktc")
        app.clickMenu("Upload")
        var form = app.waitPopupNamed("connectionFormDialog")
        app.verifyShown(form, app.window.width / 1.3 - 1, app.window.height / 2 - 1)
        app.verifyCentred(form)
        app.click(app.waitByText("Cancel", form.footer))
        app.waitNoPopup()
        compare(app.window.transferInProgress, false)
        compare(app.window.systemBar.facilityStatus, "")
        compare(app.window.sideMenu.facilityUrl, "Hospital.ktc")
    }
}
