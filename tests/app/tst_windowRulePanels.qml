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

// Rules in installations of two panels, or of the second panel alone: made, refused, saved,
// reopened and uploaded as the panel they belong to.
WindowEditorCase {
    name: "WindowRulePanels"

    function createFromTrees(screen, cause, effect) {
        clickRow(screen.causeTree, cause)
        clickRow(screen.effectTree, effect)
        tryVerify(function () { return screen.createButton.enabled }, app.timeout, "Create maneuver is offered")
        app.click(screen.createButton)
    }

    function causesOfFirstManeuver() {
        rules.updateModel()
        return rules.rowCount() === 0 ? [] : rules.data(rules.index(0, 0), ManeuverModel.CAUSES_ROLE).causes
    }

    // In a two-panel project, a device of the second panel becomes a remote cause of that
    // panel, its zone is refused as an effect with the reason shown, and the rule reopens
    // naming the same device.
    function test_ruleOnTheSecondPanel() {
        mainFiles.clear()
        verify(mainFiles.write("Two.ktc", Facility.twoPanelProject(Defines.SW_VERSION)))
        app.start({ width: 1280, height: 800 })
        openProject("Two.ktc")
        var screen = openScreen("Maneuvers", "Edit")

        createFromTrees(screen, "1,0,0,1", "2,1,0")
        var error = app.waitPopupNamed("infoDialog")
        app.verifyShown(error)
        verify(app.byText(rules.errorToString(ManeuverModel.EffectOnOtherPanel), error.contentItem) !== null,
               "the dialog says why")
        shoot("effect on the other panel refused")
        app.clickText("Close", error.footer)
        app.waitNoPopup()
        rules.updateModel()
        compare(rules.rowCount(), 0)
        compare(rules.effectsCounter, 0)

        createFromTrees(screen, "1,1,0,1", "2,0,0")
        tryVerify(function () { return causesOfFirstManeuver().length === 1 }, app.timeout, "the maneuver is made")
        var shown = causesOfFirstManeuver()[0]
        compare(shown.remote, 1)
        verify(shown.extra.source.srcHuman.indexOf("Panel 2") >= 0, shown.extra.source.srcHuman)
        app.waitByText(shown.extra.source.srcHuman, screen)

        app.clickMenu("Save")
        tryCompare(app.window.sideMenu, "dataChanged", false)
        app.clickSideAction("Close")
        tryCompare(app.window.sideMenu, "facilityUrl", "")
        openProject("Two.ktc")
        screen = openScreen("Maneuvers", "Edit")
        tryVerify(function () { return causesOfFirstManeuver().length === 1 }, app.timeout, "the rule is read back")
        var cause = causesOfFirstManeuver()[0]
        compare(cause.remote, 1)
        compare(cause.dev, [0, 1])
        compare(cause.extra.source.txt, "MCP B 1")
        compare(rules.data(rules.index(0, 0), ManeuverModel.EFFECTS_ROLE).effects[0].extra.source.txt, "Zone Panel A")
    }

    // Elements appended as effects to a maneuver, one of them on the other panel: the refusal
    // says why and none of them is stored.
    function test_appendedEffectsAllOrNone() {
        mainFiles.clear()
        verify(mainFiles.write("Two.ktc", Facility.twoPanelProject(Defines.SW_VERSION)))
        app.start({ width: 1280, height: 800 })
        openProject("Two.ktc")
        var screen = openScreen("Maneuvers", "Edit")
        createFromTrees(screen, "1,0,0,1", "2,0,0")
        var row = null
        tryVerify(function () {
            rules.updateModel()
            row = app.byName("maneuverRow0", screen)
            return rules.rowCount() === 1 && row !== null && app.shownOnScreen(row)
        }, app.timeout, "the maneuver is made and shown")
        compare(rules.effectsCounter, 1)
        mouseClick(row, row.width / 2, 10)
        tryCompare(screen.viewer, "selectedRows", 1, app.timeout, "the maneuver is selected")
        // The area and panel A's zone can be its effects, panel B's zone cannot.
        clickRow(screen.effectTree, "3,0")
        clickRow(screen.effectTree, "2,1,0", Qt.ControlModifier)
        clickRow(screen.effectTree, "2,0,0", Qt.ControlModifier)
        tryCompare(screen.effectTree.entitiesSelected, "length", 3, app.timeout, "three elements are chosen")
        tryVerify(function () { return screen.appendEffectsButton.enabled }, app.timeout, "appending effects is offered")
        app.click(screen.appendEffectsButton)
        var error = app.waitPopupNamed("infoDialog")
        app.verifyShown(error)
        verify(app.byText(rules.errorToString(ManeuverModel.EffectOnOtherPanel), error.contentItem) !== null,
               "the dialog says why")
        shoot("appended effects refused")
        app.clickText("Close", error.footer)
        app.waitNoPopup()
        rules.updateModel()
        compare(rules.effectsCounter, 1, "none of the three is stored")
        compare(rules.data(rules.index(0, 0), ManeuverModel.EFFECTS_ROLE).effects.length, 1)
    }

    // Two panels with devices at the same addresses: panel 1's own rule and a rule of panel 2's
    // causes acting on panel 1. Deleting panel 1 takes the causes and effects naming its
    // elements, as many as the question says; panel 2's causes stay on its devices, now as
    // its own, and so they are saved, reopened and uploaded.
    function test_deletedPanelTakesItsRules() {
        var panel = fakePanels.create()
        var doc = JSON.parse(Facility.twoPanelProject(Defines.SW_VERSION))
        doc.panels["1"].settings.slots = { "vyr": { "connectionType": Defines.TCP_IP, "connectionUrl": "127.0.0.1",
                                                    "connectionPort": panel.port, "userName": "", "userPsw": "8052",
                                                    "syncDateTime": false } }
        doc.panels["0"].maneuvers = {
            "maneuvers": { "0": { "txt": "P1 local", "flags": 1, "type": 1, "panel": 0 },
                           "1": { "txt": "From panel 2", "flags": 1, "type": 1, "panel": 0 } },
            "causes": { "0": { "man_id": 0, "cnt": 1, "evt": [1, 2], "remote": 0, "flags": 0, "dev": [0, 1] },
                        "1": { "man_id": 1, "cnt": 1, "evt": [1, 2], "remote": 1, "flags": 0, "dev": [0, 1] },
                        "2": { "man_id": 1, "cnt": 1, "evt": [1, 2], "remote": 1, "flags": 0, "dev": [0, 2] } },
            "effects": { "0": { "man_id": 0, "dly": 0, "cmd": 16777216, "dev": [0, 2] },
                         "1": { "man_id": 1, "dly": 0, "cmd": 16777216, "dev": [0, 2] },
                         "2": { "man_id": 1, "dly": 0, "cmd": 16777216, "area": 0 } } }
        mainFiles.clear()
        verify(mainFiles.write("Two.ktc", JSON.stringify(doc)))
        app.start({ width: 1280, height: 800 })
        openProject("Two.ktc")

        var screen = openScreen("Devices", "Loop")
        clickRow(screen.tree, "7,0")
        toolbar("Delete")
        var question = app.waitPopupNamed("infoDialog")
        app.verifyShown(question)
        var line = "The rules that name them are removed as well: 1 cause and 2 effects."
        verify(app.items(function (item) {
            return item instanceof Text && String(item.text).indexOf(line) >= 0 && app.shownOnScreen(item)
        }, app.popupItem(question)).length === 1, "the question counts the rules that go")
        shoot("deleting a panel named by rules")
        app.clickText("Yes", question.footer)
        app.waitNoPopup()
        compare(EditorFixture.sources(Defines.PANEL), ["7,1"])
        verifyRulesOfPanelTwoAfterDeletion()

        app.clickMenu("Save")
        tryCompare(app.window.sideMenu, "dataChanged", false)
        app.clickSideAction("Close")
        tryCompare(app.window.sideMenu, "facilityUrl", "")
        openProject("Two.ktc")
        verifyRulesOfPanelTwoAfterDeletion()

        app.clickMenu("Upload")
        var status = app.waitPopupNamed("transferStatusDialog")
        tryCompare(status, "text", "Upload completed", app.timeout)
        app.click(app.byName("closeButton", app.popupItem(status)))
        app.waitNoPopup()
        compare(panel.requestsOf("append_man").length, 2)
        var sent = panel.requestsOf("append_cause")
        compare(sent.length, 2)
        for (var i = 0; i < sent.length; ++i) {
            compare(sent[i].cause.remote, 0, "panel 2's cause goes as its own")
            compare(sent[i].cause.dev, [0, i + 1])
        }
        var effects = panel.requestsOf("append_effect")
        compare(effects.length, 1)
        compare(effects[0].effect.area, 0)
        panel.destroy()
    }

    function verifyRulesOfPanelTwoAfterDeletion() {
        tryVerify(function () { rules.updateModel(); return rules.rowCount() === 2 }, app.timeout, "both maneuvers are shown")
        var emptied = rules.index(0, 0)
        compare(rules.data(emptied, ManeuverModel.MANEUVER_ROLE).txt, "P1 local")
        compare(rules.data(emptied, ManeuverModel.CAUSES_ROLE).causes.length, 0)
        compare(rules.data(emptied, ManeuverModel.EFFECTS_ROLE).effects.length, 0)
        var kept = rules.index(1, 0)
        compare(rules.data(kept, ManeuverModel.MANEUVER_ROLE).txt, "From panel 2")
        compare(rules.data(kept, ManeuverModel.PANEL_ROLE), 1)
        var causes = rules.data(kept, ManeuverModel.CAUSES_ROLE).causes
        compare(causes.length, 2)
        for (var i = 0; i < causes.length; ++i) {
            compare(causes[i].remote, 0)
            compare(causes[i].dev, [0, i + 1])
            compare(causes[i].extra.source.txt, "MCP B " + (i + 1))
        }
        var effects = rules.data(kept, ManeuverModel.EFFECTS_ROLE).effects
        compare(effects.length, 1)
        compare(effects[0].extra.source.txt, "Ground")
    }

    // In a project of panel 2 alone, the rules are that panel's own: a cause on its device is
    // local and an effect on its zone is made, both shown on panel 2, and so they reopen.
    function test_rulesOfPanelTwoAlone() {
        mainFiles.clear()
        verify(mainFiles.write("Annex.ktc", Facility.secondPanelProject(Defines.SW_VERSION)))
        app.start({ width: 1280, height: 800 })
        openProject("Annex.ktc")
        var screen = openScreen("Maneuvers", "Edit")

        createFromTrees(screen, "1,1,0,1", "2,1,0")
        tryVerify(function () { return causesOfFirstManeuver().length === 1 }, app.timeout, "the maneuver is made")
        compare(app.popups().length, 0, "no refusal is shown")
        var shown = causesOfFirstManeuver()[0]
        compare(shown.remote, 0)
        compare(shown.extra.source.txt, "Annex MCP")
        compare(rules.data(rules.index(0, 0), ManeuverModel.PANEL_ROLE), 1)
        app.waitByText("Panel: 2", screen)

        app.clickMenu("Save")
        tryCompare(app.window.sideMenu, "dataChanged", false)
        app.clickSideAction("Close")
        tryCompare(app.window.sideMenu, "facilityUrl", "")
        openProject("Annex.ktc")
        screen = openScreen("Maneuvers", "Edit")
        tryVerify(function () { return causesOfFirstManeuver().length === 1 }, app.timeout, "the rule is read back")
        var cause = causesOfFirstManeuver()[0]
        compare(cause.remote, 0)
        compare(cause.extra.source.txt, "Annex MCP")
        var effects = rules.data(rules.index(0, 0), ManeuverModel.EFFECTS_ROLE).effects
        compare(effects.length, 1)
        compare(effects[0].extra.source.txt, "Annex hall")
    }
}
