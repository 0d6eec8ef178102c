import QtQuick
import QtQuick.Controls
import QtTest
import Defines 1.0
import "editorfacility.js" as Facility

// Names an installer gives files are shown whole in the window's questions, however long,
// on the smallest window the program is used in.
TestCase {
    id: testCase
    name: "WindowLongNames"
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

    // Save as... onto a file already there whose name has no space to break at: the question
    // wraps the name inside itself, and its buttons stay within the window.
    function test_replaceQuestionWrapsALongName_data() {
        return [
            { tag: "underscores", name: "hospital_general_planta_baja_ala_norte_edificio_principal_revision_2026.ktc" },
            { tag: "one word", name: "HospitalGeneralPlantaBajaAlaNorteEdificioPrincipalRevision2026.ktc" }
        ]
    }

    function test_replaceQuestionWrapsALongName(data) {
        verify(mainFiles.write("Site.ktc", Facility.smallWithManeuvers(Defines.SW_VERSION)))
        verify(mainFiles.write(data.name, "kept by the installer"))
        app.start({ width: 1024, height: 600 })
        app.clickSideAction("Open...")
        app.pickFile("Site.ktc")
        tryCompare(app.window.sideMenu, "facilityUrl", String(mainFiles.url("Site.ktc")), app.timeout)

        app.clickSideAction("Save as...")
        var dialog = app.waitFileDialog()
        var field = app.fileNameField(dialog)
        app.click(field)
        field.selectAll()
        app.typeText(mainFiles.path(data.name))
        keyClick(Qt.Key_Return)

        var question = app.waitPopupNamed("infoDialog")
        app.verifyShown(question)
        var text = app.byName("mainText", app.popupItem(question))
        verify(text.text.indexOf(data.name) >= 0, "the question names the file")
        verify(text.contentWidth <= text.width + 0.5,
               "the text, " + text.contentWidth + " wide, is drawn within its " + text.width)
        compare(app.clippedTexts(app.popupItem(question)), [])
        app.click(app.byText("No", question.footer))
        app.waitFileDialog()
        keyClick(Qt.Key_Escape)
        app.waitNoPopup()
        compare(mainFiles.read(data.name), "kept by the installer")
    }
}
