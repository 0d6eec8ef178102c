import QtQuick
import QtQuick.Controls
import QtTest
import Defines 1.0
import "editorfacility.js" as Facility

// Rules a file holds that the maneuver screens cannot show, for they belong to a maneuver the
// file does not hold: the file opens with them kept as written, a note names them, and the
// maneuver screen counts only the rules it shows.
TestCase {
    id: testCase
    name: "WindowRuleNotes"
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

    function sideEntryEnabled(name) {
        var entry = app.sideEntry(app.valueOfName(name))
        return entry !== null && entry.model.itemEnabled
    }

    // Three maneuvers with three causes each, and cause 10 of maneuver 8, which the file lacks.
    function test_rulesOfAManeuverNotHeldAreNamedAndNotCounted() {
        var doc = JSON.parse(Facility.smallWithManeuvers(Defines.SW_VERSION))
        doc.panels["0"].maneuvers.causes["9"] = { man_id: 7, dev: [1, 1], evt: [1, 0], cnt: 1, flags: 0, remote: 0 }
        verify(mainFiles.write("Orphan.ktc", JSON.stringify(doc)))
        app.start()
        app.clickSideAction("Open...")
        app.pickFile("Orphan.ktc")
        var note = app.waitPopupNamed("infoDialog")
        app.verifyShown(note)
        compare(note.title, "The facility file was opened.")
        compare(note.text, "A rule belongs to a maneuver the installation does not hold, and the maneuver screens do "
                + "not show it: a maneuver not held, the cause on Device 1, Loop 2 (ID 10).")
        app.clickText("OK", note.footer)
        app.waitNoPopup()
        // Kept as written: the installation is its file, nothing to save.
        var sideMenu = app.window.sideMenu
        compare(sideMenu.facilityUrl, String(mainFiles.url("Orphan.ktc")))
        compare(sideMenu.dataChanged, false)
        verify(!sideEntryEnabled("Save"), "nothing to save")

        app.selectScreen(1, 0)
        app.waitByText("Causes: 9", app.window.mainView)
        app.waitByText("Effects: 6", app.window.mainView)
    }
}
