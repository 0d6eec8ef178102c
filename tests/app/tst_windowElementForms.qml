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

// The device, zone, area, group and virtual module forms: what OK writes, alone and for
// elements edited together, and what it keeps.
WindowEditorCase {
    name: "WindowElementForms"

    // Elements whose flag words hold bits beyond their forms' switches, in a project file:
    // device 1.1 1027 (bit 1 and bit 10 unshown), device 1.2 2053 (sounder and bit 11), zone 1
    // 513, area 1 1025, group 1 3, virtual module 1 4129.
    readonly property var flaggedWords: ({ "1,0,0,1": 1027, "1,0,0,2": 2053, "2,0,0": 513, "3,0": 1025, "4,0": 3,
                                           "5,0": 4129 })

    function openFlaggedProject() {
        var doc = JSON.parse(Facility.small())
        doc.settings = { txt: "site", flags: 0, autosave: 0, date: "", version: Defines.SW_VERSION }
        var panel = doc.panels["0"]
        panel.devices["0"]["1"].flags = flaggedWords["1,0,0,1"]
        panel.devices["0"]["2"].flags = flaggedWords["1,0,0,2"]
        panel.zones["0"].flags = flaggedWords["2,0,0"]
        doc.areas["0"].flags = flaggedWords["3,0"]
        doc.groups["0"].flags = flaggedWords["4,0"]
        doc.vmodules["0"].flags = flaggedWords["5,0"]
        panel.maneuvers = { maneuvers: {}, causes: {}, effects: {} }
        mainFiles.clear()
        verify(mainFiles.write("Flags.ktc", JSON.stringify(doc)))
        app.start({ width: 1280, height: 800 })
        openProject("Flags.ktc")
        var records = {}
        for (var source in flaggedWords) {
            records[source] = entity(source)
            compare(records[source].flags, flaggedWords[source], source + " is read with its whole word")
        }
        return records
    }

    // Each record as it was read, but for the fields `changed` gives.
    function verifyRecordsKept(before, changed) {
        for (var source in before) {
            var expected = JSON.parse(JSON.stringify(before[source]))
            var edits = changed[source] || {}
            for (var key in edits)
                expected[key] = edits[key]
            var after = entity(source)
            compare(after.flags, expected.flags, source + " keeps the bits its form does not show")
            compare(JSON.stringify(after), JSON.stringify(expected), source + " changes only what was edited")
        }
    }

    // Each kind renamed in its form keeps its whole flag word and every other field; so do the
    // zone and area a device's or zone's form writes along with it.
    function test_renameKeepsWhatTheFormDoesNotShow_data() {
        return [
            { tag: "device", menu: "Loop", source: "1,0,0,1", title: "Edit device" },
            { tag: "zone", menu: "Device", source: "2,0,0", title: "Edit zone" },
            { tag: "area", menu: "Device", source: "3,0", title: "Edit area" },
            { tag: "group", menu: "Group", source: "4,0", title: "Edit group" },
            { tag: "virtual module", menu: "Virtual", source: "5,0", title: "Edit virtual Module" }
        ]
    }
    function test_renameKeepsWhatTheFormDoesNotShow(data) {
        var before = openFlaggedProject()
        var screen = openScreen("Devices", data.menu)
        doubleClickRow(screen.tree, data.source)
        var dialog = waitDialog(data.title)
        typeInto(dialog, "description", "Renamed")
        accept(dialog)
        var changed = {}
        changed[data.source] = { txt: "Renamed" }
        verifyRecordsKept(before, changed)
    }

    // Two devices with different unshown bits moved to another zone at once: each keeps its own.
    function test_devicesEditedTogetherKeepTheirOwnBits() {
        var before = openFlaggedProject()
        var screen = openScreen("Devices", "Loop")
        clickRow(screen.tree, "1,0,0,1")
        clickRow(screen.tree, "1,0,0,2", Qt.ControlModifier)
        toolbar("Edit")
        var dialog = waitDialog("Edit device")
        typeInto(dialog, "zone", "3")
        accept(dialog)
        verifyRecordsKept(before, { "1,0,0,1": { zone: 2 }, "1,0,0,2": { zone: 2 } })
    }

    // A zone the store made for a device (no file lists it) stays when the device form moves
    // the device to another zone: its row stays in the tree and the store keeps it.
    function test_formMoveKeepsTheZoneLeft() {
        var doc = JSON.parse(Facility.small())
        doc.panels["0"].devices["0"]["1"].zone = 4
        start(JSON.stringify(doc))
        compare(doc.panels["0"].zones["4"], undefined, "no file entry names zone 5")
        verify(entity("2,0,4") !== null, "the store made zone 5 for the device")
        var screen = openScreen("Devices", "Device")
        treeRow(screen.tree, "2,0,4")
        doubleClickRow(screen.tree, "1,0,0,1")
        var dialog = waitDialog("Edit device")
        typeInto(dialog, "zone", "1")
        accept(dialog)
        compare(entity("1,0,0,1").zone, 0, "the device is moved")
        verify(entity("2,0,4") !== null, "the store keeps zone 5")
        treeRow(screen.tree, "2,0,4")
        shoot("zone left by a form move")
    }

    // Selected by click and Ctrl+click, opened by Edit: the devices' form.
    function editTogether(screen, sources) {
        clickRow(screen.tree, sources[0])
        for (var i = 1; i < sources.length; ++i)
            clickRow(screen.tree, sources[i], Qt.ControlModifier)
        toolbar("Edit")
        return waitDialog("Edit device")
    }

    function test_jointEditAcrossPanels_data() {
        return [
            { tag: "zone", key: "zone", value: "2", refused: true },
            { tag: "zone description", key: "zoneDescription", value: "Hall", refused: true },
            { tag: "area", key: "area", value: "2", refused: false }
        ]
    }

    // Devices of two panels edited together. A zone belongs to one panel: a zone, or the shown
    // zone's description, given to them together is refused, says why, and nothing is written.
    // An area is the installation's: each device's zone moves to it on its own panel.
    function test_jointEditAcrossPanels(data) {
        start(Facility.twoPanelProject(Defines.SW_VERSION))
        var before = EditorFixture.storeText()
        var dialog = editTogether(openScreen("Devices", "Loop"), ["1,0,0,1", "1,1,0,1"])
        typeInto(dialog, data.key, data.value)
        if (data.refused) {
            verifyRefused(dialog, "The devices lie on different panels, and a zone belongs to one panel. "
                                  + "Edit the devices of each panel apart.")
            compare(EditorFixture.storeText(), before, "nothing is written")
            return
        }
        accept(dialog)
        compare(entity("2,0,0").area, 1, "the zone of panel 1 takes the area")
        compare(entity("2,1,0").area, 1, "the zone of panel 2 takes the area")
        compare(entity("1,0,0,1").zone, 0, "the device of panel 1 stays in its zone")
        compare(entity("1,1,0,1").zone, 0, "the device of panel 2 stays in its zone")
        compare(entity("2,0,0").txt, "Zone Panel A", "each zone keeps its own description")
        compare(entity("2,1,0").txt, "Zone Panel B", "each zone keeps its own description")
    }

    // Devices given one zone together, one of them holding a record the store does not keep
    // (a description longer than an installation keeps): nothing is written, not even the
    // devices before it, and the store's reason shows.
    function test_jointZoneEditAllOrNone() {
        var doc = JSON.parse(Facility.small())
        var tooLong = "Smoke detector in the east hall"
        verify(tooLong.length > Defines.MAX_DESCRIPTION_LENGTH)
        doc.panels["0"].devices["0"]["2"].txt = tooLong
        start(JSON.stringify(doc))
        var before = EditorFixture.storeText()
        var dialog = editTogether(openScreen("Devices", "Loop"), ["1,0,0,1", "1,0,0,2"])
        typeInto(dialog, "zone", "3")
        typeInto(dialog, "zoneDescription", "Store room")
        verifyRefused(dialog, "Device 2 of loop 1 of panel 1: its description has 31 characters, "
                              + "more than the 30 an installation keeps.")
        compare(EditorFixture.storeText(), before, "no device, zone or area is written")
    }

    // OK on a form that was opened and changed nothing leaves the installation unchanged: Save
    // is not offered. A change in the same form is.
    function test_unchangedOkLeavesNothingToSave_data() {
        return [
            { tag: "device", menu: "Loop", sources: ["1,0,0,1"], title: "Edit device" },
            { tag: "devices together", menu: "Loop", sources: ["1,0,0,1", "1,0,0,2"], title: "Edit device",
              key: "zoneDescription" },
            { tag: "zone", menu: "Device", sources: ["2,0,0"], title: "Edit zone" },
            { tag: "zones together", menu: "Device", sources: ["2,0,1", "2,0,2"], title: "Edit zone",
              key: "areaDescription" },
            { tag: "area", menu: "Device", sources: ["3,0"], title: "Edit area" },
            { tag: "group", menu: "Group", sources: ["4,0"], title: "Edit group" },
            { tag: "virtual module", menu: "Virtual", sources: ["5,0"], title: "Edit virtual Module" },
            { tag: "cause", rule: "cause_id", title: "Edit cause", key: "cnt", value: "3" },
            { tag: "reset cause, no subtype", rule: "cause_id", title: "Edit cause", key: "cnt", value: "3",
              cause: { man_id: 0, cnt: 1, evt: [7], remote: 0, flags: 0, panel: 0 } },
            { tag: "effect", rule: "effect_id", title: "Edit effect", key: "delay", value: "25" },
            { tag: "maneuver", rule: "maneuver", title: "Edit maneuver" }
        ]
    }
    function test_unchangedOkLeavesNothingToSave(data) {
        var doc = JSON.parse(Facility.small())
        doc.settings = { txt: "site", flags: 0, autosave: 0, date: "", version: Defines.SW_VERSION }
        doc.panels["0"].maneuvers = {
            maneuvers: { "0": { txt: "Evacuation", flags: 1, type: 1, panel: 0 } },
            causes: { "0": data.cause || { man_id: 0, cnt: 1, evt: [1, 0], remote: 0, flags: 0, zone: 0 } },
            effects: { "0": { man_id: 0, dly: 0, cmd: 16777216, dev: [0, 5] } } }
        mainFiles.clear()
        verify(mainFiles.write("Plain.ktc", JSON.stringify(doc)))
        app.start({ width: 1280, height: 800 })
        openProject("Plain.ktc")
        var sideMenu = app.window.sideMenu
        tryCompare(sideMenu, "dataChanged", false)
        var before = EditorFixture.storeText()
        var screen = data.rule ? openScreen("Maneuvers", "Edit") : openScreen("Devices", data.menu)
        var open = function () {
            if (data.rule === "maneuver") {
                var row = app.byName("maneuverRow0", screen)
                mouseDoubleClickSequence(row, row.width / 2, 10)
            } else if (data.rule) {
                mouseDoubleClickSequence(ruleItem(screen, data.rule))
            } else if (data.sources.length > 1) {
                clickRow(screen.tree, data.sources[0])
                for (var i = 1; i < data.sources.length; ++i)
                    clickRow(screen.tree, data.sources[i], Qt.ControlModifier)
                toolbar("Edit")
            } else {
                doubleClickRow(screen.tree, data.sources[0])
            }
            return waitDialog(data.title)
        }
        accept(open())
        app.nextFrame(screen)
        compare(EditorFixture.storeText(), before)
        compare(sideMenu.dataChanged, false, "Save is not offered after an unchanged OK")

        var dialog = open()
        typeInto(dialog, data.key || "description", data.value || "Changed")
        accept(dialog)
        tryCompare(sideMenu, "dataChanged", true, app.timeout, "a change is offered for saving")
    }

    // Elements of different zones or areas (and kinds) edited together, from the rows ticked
    // and Edit: an untouched OK keeps each where it was and leaves nothing to save; a zone or
    // area the installer sets goes to all of them, even the value the first already holds.
    function test_jointEditWritesOnlyWhatChanged_data() {
        return [
            { tag: "devices of two loops and zones", menu: "Loop", title: "Edit device",
              sources: ["1,0,0,1", "1,0,1,1"], key: "zone", field: "zone", value: "3", set: 2, first: 0 },
            { tag: "detector and sounder", menu: "Loop", title: "Edit device",
              sources: ["1,0,0,2", "1,0,0,5"], key: "zone", field: "zone", value: "3", set: 2, first: 0 },
            { tag: "zones of areas 1 and 4", menu: "Device", title: "Edit zone",
              sources: ["2,0,0", "2,0,6"], key: "area", field: "area", value: "2", set: 1, first: 0 }
        ]
    }
    function test_jointEditWritesOnlyWhatChanged(data) {
        var doc = JSON.parse(Facility.small())
        doc.settings = { txt: "site", flags: 0, autosave: 0, date: "", version: Defines.SW_VERSION }
        doc.panels["0"].maneuvers = { maneuvers: {}, causes: {}, effects: {} }
        mainFiles.clear()
        verify(mainFiles.write("Joint.ktc", JSON.stringify(doc)))
        app.start({ width: 1280, height: 800 })
        openProject("Joint.ktc")
        var sideMenu = app.window.sideMenu
        tryCompare(sideMenu, "dataChanged", false)
        var before = EditorFixture.storeText()
        var screen = openScreen("Devices", data.menu)
        var open = function () {
            clickRow(screen.tree, data.sources[0])
            for (var i = 1; i < data.sources.length; ++i)
                clickRow(screen.tree, data.sources[i], Qt.ControlModifier)
            toolbar("Edit")
            return waitDialog(data.title)
        }
        var dialog = open()
        compare(field(dialog, data.key).text, String(data.first + 1), "the form shows the first element's")
        accept(dialog)
        app.nextFrame(screen)
        compare(EditorFixture.storeText(), before, "each element keeps its own " + data.field)
        compare(sideMenu.dataChanged, false, "Save is not offered after an untouched OK")

        // Set to the value the first element holds and shows, then to another: all take it.
        var values = [String(data.first + 1), data.value]
        var expected = [data.first, data.set]
        for (var v = 0; v < values.length; ++v) {
            dialog = open()
            typeInto(dialog, data.key, values[v])
            accept(dialog)
            for (var s = 0; s < data.sources.length; ++s)
                compare(entity(data.sources[s])[data.field], expected[v], data.sources[s] + " takes the " + data.field + " set")
        }
        tryCompare(sideMenu, "dataChanged", true, app.timeout, "the change is offered for saving")
    }

    // Four-input modules in a loop whose free addresses are enough in number but not in runs:
    // the save is refused whole, the form stays open and says why.
    function test_moduleBatchThatDoesNotFit() {
        var devices = {}
        for (var a = 1; a <= 250; ++a)
            if ((a <= 236 || a === 240 || a === 245))
                devices[String(a)] = { txt: "", flags: 1, zone: 0, "class": 1 }
        start(JSON.stringify({ settings: { txt: "site", flags: 1 },
                               panels: { "0": { settings: { txt: "P", flags: 1, slots: {} }, devices: { "0": devices },
                                                zones: { "0": { txt: "z", flags: 1, area: 0 } } } },
                               areas: { "0": { txt: "a", flags: 1 } }, groups: {}, vmodules: {} }))
        var screen = openScreen("Devices", "Loop")
        clickRow(screen.tree, "6,0,0")
        addFromMenu("Device")
        var dialog = waitDialog("New device")
        choose(dialog, "type", EntityMgrBridge.classToString(Defines.ELEMENTARY_TYPE_INPUT))
        choose(dialog, "typeComposite", EntityMgrBridge.compositeToString(3))
        typeInto(dialog, "id", "241")
        typeInto(dialog, "count", "3")
        var ok = app.waitByText("OK", dialog.footer)
        waitButtonsLaidOut(dialog.footer)
        app.click(ok)
        var error = app.waitPopupNamed("infoDialog")
        app.verifyShown(error)
        compare(EditorFixture.count(Defines.DEVICE), 238)
        compare(entity("1,0,0,241"), null)
        tryVerify(function () { return dialog.opened }, app.timeout, "the form stays open")
        app.clickText("OK", error.footer)
        app.clickText("Cancel", dialog.footer)
        app.waitNoPopup()
    }

    // The zone form keeps a number typed past its box's range red, says the range it must be
    // in, as the panel form does, and holds OK back; mended, the range goes.
    function test_zoneFormShowsTheRange_data() {
        return [
            { tag: "a zone's area", title: "Edit zone", key: "area", wrong: "9999", range: "1 to 250", right: "2" },
            { tag: "a new zone's ID", title: "New zone", key: "id", wrong: "2000", range: "1 to 1000", right: "9" }
        ]
    }
    function test_zoneFormShowsTheRange(data) {
        start(Facility.small())
        var screen = openScreen("Devices", "Device")
        if (data.title === "Edit zone")
            doubleClickRow(screen.tree, "2,0,0")
        else
            addFromMenu("Zone")
        var dialog = waitDialog(data.title)
        var before = EditorFixture.storeText()
        typeInto(dialog, data.key, data.wrong)
        var box = field(dialog, data.key)
        compare(box.text, data.wrong, "the number stays as typed")
        verify(!box.valid, "the box shows the number out of range")
        compare(box.errorTip, data.range, "the box says its range")
        app.verifyInside(app.byName("errorTip", box))
        verify(!okButton(dialog).enabled, "OK is not offered")
        shoot(data.title + " number past its range")
        typeInto(dialog, data.key, data.right)
        compare(box.errorTip, "", "the range goes once the number is mended")
        tryVerify(function () { return okButton(dialog).enabled }, app.timeout, "OK is offered")
        cancel(dialog)
        compare(EditorFixture.storeText(), before, "nothing is written")
    }
}
