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

// The raw records of developer mode, in the tree's pane and in the forms: what the store
// would not keep is refused with its reason, and nothing changes.
WindowEditorCase {
    name: "WindowRawRecords"

    // The Raw box of the rule forms (developer mode) puts in a record the store would write and
    // the next open refuse, or that would overwrite another rule: OK stores nothing, the form
    // says why and stays open.
    function test_rawRuleRecordRefused_data() {
        return [
            { tag: "cause of maneuver 4097", title: "Edit cause", idKey: "cause_id", key: "man_id", value: 4096,
              reason: "Cause 1 cannot be kept: maneuver 4097 is outside 1 to 4096." },
            { tag: "cause of a maneuver not held", title: "Edit cause", idKey: "cause_id", key: "man_id", value: 7,
              reason: "Cause 1 cannot be kept: maneuver 8 is not one the installation holds." },
            { tag: "cause numbered as another", title: "Edit cause", idKey: "cause_id", key: "cause_id", value: 1,
              reason: "Cause 1 cannot be kept: the record numbers it 2, and a rule keeps its number." },
            { tag: "cause on a device and a zone", title: "Edit cause", idKey: "cause_id", key: "dev", value: [0, 5],
              reason: "Cause 1 cannot be kept: it names two elements, a device and a zone." },
            { tag: "effect command no number", title: "Edit effect", idKey: "effect_id", key: "cmd", value: "abc",
              reason: "Effect 1 cannot be kept: its command is no whole number from -2147483648 to 4294967295." },
            { tag: "effect of maneuver 0", title: "Edit effect", idKey: "effect_id", key: "man_id", value: -1,
              reason: "Effect 1 cannot be kept: maneuver 0 is outside 1 to 4096." }
        ]
    }
    function test_rawRuleRecordRefused(data) {
        start(Facility.small(), { width: 1280, height: 800, developerMode: "true" })
        rules.updateModel()
        verify(rules.addManeuver({ "maneuver": { "flags": 1, "type": 1 }, "causes": ["2,0,0", "1,0,0,5"],
                                   "effects": ["1,0,0,5"] }) >= 0)
        var before = JSON.stringify([rules.data(rules.index(0, 0), ManeuverModel.CAUSES_ROLE),
                                     rules.data(rules.index(0, 0), ManeuverModel.EFFECTS_ROLE)])
        var screen = openScreen("Maneuvers", "Edit")
        mouseDoubleClickSequence(ruleItem(screen, data.idKey))
        var dialog = waitDialog(data.title)
        var raw = JSON.parse(field(dialog, "raw").text)
        raw[data.key] = data.value
        typeInto(dialog, "raw", JSON.stringify(raw))
        verifyRuleRefused(dialog, data.reason)
        app.waitNoPopup()
        rules.updateModel()
        compare(JSON.stringify([rules.data(rules.index(0, 0), ManeuverModel.CAUSES_ROLE),
                                rules.data(rules.index(0, 0), ManeuverModel.EFFECTS_ROLE)]), before, "nothing changes")
    }

    // The maneuver form's Raw box gives a type the panel does not know: refused, nothing changes.
    function test_rawManeuverTypeRefused_data() {
        return [{ tag: "type 3", value: 3 }, { tag: "type -1", value: -1 }]
    }
    function test_rawManeuverTypeRefused(data) {
        start(Facility.small(), { width: 1280, height: 800, developerMode: "true" })
        rules.updateModel()
        verify(rules.addManeuver({ "maneuver": { "flags": 1, "type": 1 }, "causes": ["2,0,0"], "effects": ["1,0,0,5"] }) >= 0)
        var screen = openScreen("Maneuvers", "Edit")
        var row = null
        tryVerify(function () {
            var list = app.items(function (item) {
                return item.maneuver !== undefined && item.manId !== undefined && app.shownOnScreen(item)
            }, screen)
            row = list.length > 0 ? list[0] : null
            return row !== null
        }, app.timeout, "the maneuver shows")
        mouseDoubleClickSequence(row, 15, row.height - 5)
        var dialog = waitDialog("Edit maneuver")
        var raw = JSON.parse(field(dialog, "raw").text)
        raw.type = data.value
        typeInto(dialog, "raw", JSON.stringify(raw))
        verifyRuleRefused(dialog, "Maneuver 1 cannot be kept: its type %1 is not one of those an installation knows."
                                  .arg(data.value))
        app.waitNoPopup()
        rules.updateModel()
        compare(rules.data(rules.index(0, 0), ManeuverModel.MANEUVER_ROLE).type, 1, "the maneuver keeps its type")
    }

    // The developer's raw row is checked as the forms are: a record the store would not keep
    // is refused with its reason, and the device stays as it was.
    function test_rawRowRefusalSaysWhy() {
        start(Facility.small(), { width: 1280, height: 800, developerMode: "true" })
        var screen = openScreen("Devices", "Loop")
        var before = EditorFixture.entityText("1,0,0,1")
        clickRow(screen.tree, "1,0,0,1")
        // The pane opens as the developer opens it: its split handle dragged to the left, as
        // far as the tree lets it.
        var tree = screen.tree
        var handle = tree.mapToItem(screen, tree.width + 2, tree.height / 2)
        mouseDrag(screen, handle.x, handle.y, -screen.width / 2, 0)
        var input = null
        tryVerify(function () {
            input = app.byName("jsonInput", screen)
            return input !== null && app.partlyShown(input) && input.text.indexOf("Lobby MCP") >= 0
        }, app.timeout, "the raw row shows the device")
        verify(app.shownOnScreen(app.byName("updateButton", screen)), "Update is in reach")
        mouseClick(input, 20, 20)
        keySequence(StandardKey.SelectAll)
        app.typeText("{\"class\":99}")
        compare(input.text, "{\"class\":99}")
        app.click(app.byName("updateButton", screen))
        var dialog = app.waitPopupNamed("infoDialog")
        app.verifyShown(dialog)
        verifyReasonShown(dialog,
                          "Device 1 of loop 1 of panel 1 cannot be kept: its class 99 is not one of the device classes.")
        shoot("raw row refused")
        app.clickText("OK", dialog.footer)
        app.waitNoPopup()
        compare(EditorFixture.entityText("1,0,0,1"), before)
        compare(input.text, "{\"class\":99}", "the text stays to be mended")
    }

    // The device form's raw row (developer mode) rewrites the edited device itself: an address
    // another device holds is refused with the reason shown, and nothing changes; a free one
    // moves the device there with its rules and its group memberships.
    function test_deviceFormRawRowMovesTheDevice_data() {
        return [
            { tag: "taken address", address: [0, 2], moved: "",
              reason: "Device 1 of loop 1 of panel 1 cannot move to Device 2 of loop 1 of panel 1: another element is there." },
            { tag: "free address on another loop", address: [1, 7], moved: "1,0,1,7", reason: "" }
        ]
    }
    function test_deviceFormRawRowMovesTheDevice(data) {
        // Causes on 1.1, 1.3 and 2.1 in each of three maneuvers; 1.1 and 1.5 in group 1.
        var doc = JSON.parse(Facility.smallWithManeuvers(Defines.SW_VERSION))
        doc.groups["0"].ent = [[0, 5], [0, 1]]
        mainFiles.clear()
        verify(mainFiles.write("Raw.ktc", JSON.stringify(doc)))
        app.start({ width: 1280, height: 800, developerMode: "true" })
        openProject("Raw.ktc")
        var causeDevices = function () {
            rules.updateModel()
            var out = []
            for (var m = 0; m < rules.rowCount(); ++m) {
                var causes = rules.data(rules.index(m, 0), ManeuverModel.CAUSES_ROLE).causes
                for (var c = 0; c < causes.length; ++c)
                    out.push(JSON.stringify(causes[c].dev))
            }
            return out.join(" ")
        }
        var causesBefore = "[0,1] [0,3] [1,1] [0,1] [0,3] [1,1] [0,1] [0,3] [1,1]"
        compare(causeDevices(), causesBefore)
        var before = EditorFixture.storeText()
        var screen = openScreen("Devices", "Loop")
        clickRow(screen.tree, "1,0,0,1")
        toolbar("Edit")
        var dialog = waitDialog("Edit device")
        var record = JSON.parse(field(dialog, "raw").text)
        compare(record.address, [0, 1])
        record.address = data.address
        typeInto(dialog, "raw", JSON.stringify(record))
        app.click(okButton(dialog))
        if (data.moved === "") {
            var error = app.waitPopupNamed("infoDialog")
            app.verifyShown(error)
            verifyReasonShown(error, data.reason)
            shoot("device form raw row refused")
            app.clickText("OK", error.footer)
            var again = waitDialog("Edit device")
            app.clickText("Cancel", again.footer)
            waitGone(again)
            compare(EditorFixture.storeText(), before, "neither device changed")
            compare(causeDevices(), causesBefore)
            return
        }
        waitGone(dialog)
        compare(EditorFixture.entityText("1,0,0,1"), "", "no copy is left at 1.1")
        compare(entity(data.moved).txt, "Manual call point, main entry")
        compare(EditorFixture.count(Defines.DEVICE), 6)
        compare(causeDevices(), "[1,7] [0,3] [1,1] [1,7] [0,3] [1,1] [1,7] [0,3] [1,1]")
        compare(entity("4,0").ent, [[0, 5], [1, 7]])
        treeRow(screen.tree, data.moved)
        shoot("device moved by the form's raw row")
    }

    // The raw row of a zone, area, group or virtual module that names another number is
    // refused with the store's reason: added at that number it would leave a copy beside the
    // element edited.
    function test_kindFormRawRowRenumberRefused_data() {
        return [
            { tag: "zone", menu: "Device", source: "2,0,0", title: "Edit zone", key: "zone", to: 9,
              reason: "Zone 1 of panel 1 cannot become Zone 10 of panel 1 through its record: what names it would go on naming the old number." },
            { tag: "group", menu: "Group", source: "4,0", title: "Edit group", key: "group", to: 9,
              reason: "Group 1 cannot become Group 10 through its record: what names it would go on naming the old number." }
        ]
    }
    function test_kindFormRawRowRenumberRefused(data) {
        start(Facility.small(), { width: 1280, height: 800, developerMode: "true" })
        var before = EditorFixture.storeText()
        var screen = openScreen("Devices", data.menu)
        doubleClickRow(screen.tree, data.source)
        var dialog = waitDialog(data.title)
        var record = JSON.parse(field(dialog, "raw").text)
        record[data.key] = data.to
        typeInto(dialog, "raw", JSON.stringify(record))
        app.click(okButton(dialog))
        var error = app.waitPopupNamed("infoDialog")
        app.verifyShown(error)
        verifyReasonShown(error, data.reason)
        app.clickText("OK", error.footer)
        var again = waitDialog(data.title)
        app.clickText("Cancel", again.footer)
        waitGone(again)
        compare(EditorFixture.storeText(), before, "nothing changed, no copy added")
    }

    // Developer mode, the device form's raw row together with its fields: a move to a taken
    // address refused with a new zone typed writes neither the zone nor its area; a move to a
    // free address with the description changed applies both, whichever was typed first. A raw
    // text that is no record is refused, not passed over for the fields.
    function test_deviceFormRawRowWithFields_data() {
        return [
            { tag: "taken address, new zone", address: [0, 2], key: "zone", value: "9", rawFirst: true,
              reason: "Device 1 of loop 1 of panel 1 cannot move to Device 2 of loop 1 of panel 1: another element is there." },
            { tag: "free address, then description", address: [1, 7], key: "description", value: "Moved MCP", rawFirst: true },
            { tag: "description, then free address", address: [1, 7], key: "description", value: "Moved MCP", rawFirst: false },
            { tag: "free address, new zone", address: [1, 7], key: "zone", value: "9", rawFirst: true },
            { tag: "raw text no record, new zone", rawText: "{\"address\": [1, 7]", key: "zone", value: "9", rawFirst: true,
              reason: "The Raw row does not hold a record: its text is not a JSON object." }
        ]
    }
    function test_deviceFormRawRowWithFields(data) {
        var doc = JSON.parse(Facility.small())
        doc.settings = { txt: "site", flags: 0, autosave: 0, date: "", version: Defines.SW_VERSION }
        doc.panels["0"].maneuvers = { maneuvers: {}, causes: {}, effects: {} }
        mainFiles.clear()
        verify(mainFiles.write("RawFields.ktc", JSON.stringify(doc)))
        app.start({ width: 1280, height: 800, developerMode: "true" })
        openProject("RawFields.ktc")
        var sideMenu = app.window.sideMenu
        tryCompare(sideMenu, "dataChanged", false)
        verify(entity("2,0,8") === null, "zone 9 is not held")
        var before = EditorFixture.storeText()
        var screen = openScreen("Devices", "Loop")
        doubleClickRow(screen.tree, "1,0,0,1")
        var dialog = waitDialog("Edit device")
        var record = JSON.parse(field(dialog, "raw").text)
        record.address = data.address
        if (!data.rawFirst) typeInto(dialog, data.key, data.value)
        typeInto(dialog, "raw", data.rawText || JSON.stringify(record))
        if (data.rawFirst) typeInto(dialog, data.key, data.value)
        if (data.reason !== undefined) {
            verifyRefused(dialog, data.reason)
            compare(EditorFixture.storeText(), before, "neither the device, nor a zone or area, is written")
            compare(sideMenu.dataChanged, false, "Save is not offered")
            return
        }
        accept(dialog)
        var moved = "1,0,1,7"
        compare(EditorFixture.entityText("1,0,0,1"), "", "the device is moved")
        var after = entity(moved)
        compare(after.txt, data.key === "description" ? data.value : "Lobby MCP")
        compare(after.zone, data.key === "zone" ? Number(data.value) - 1 : 0)
        if (data.key === "zone")
            verify(entity("2,0,8") !== null, "the new zone is made with the move")
        treeRow(screen.tree, moved)
        tryCompare(sideMenu, "dataChanged", true, app.timeout, "the change is offered for saving")
    }
}
