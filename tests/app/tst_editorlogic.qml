import QtQuick
import QtTest
import Defines 1.0
import "qrc:/sources/EditorLogic.js" as Logic

// The decisions the installation screens take, on plain data.
TestCase {
    name: "EditorLogic"

    function test_chooser_data() {
        return [
            { tag: "zones w/o devices drops zones", start: [7, 2], value: 9, on: true, list: [7, 9] },
            { tag: "zones drops zones w/o devices", start: [7, 9], value: 2, on: true, list: [7, 2] },
            { tag: "groups drops groups w/o items", start: [10], value: 4, on: true, list: [4] },
            { tag: "groups w/o items drops groups", start: [4], value: 10, on: true, list: [10] },
            { tag: "unchecking keeps the rest", start: [7, 6, 3], value: 6, on: false, list: [7, 3] },
            { tag: "fixed order", start: [5, 9, 8, 10], value: 3, on: true, list: [8, 3, 5, 10, 9] }
        ]
    }
    function test_chooser(d) {
        var flags = Logic.chooserToggle(Logic.chooserFlags(d.start), d.value, d.on)
        compare(Logic.chooserList(flags), d.list)
    }

    function test_chooserEnabled() {
        var none = Logic.chooserFlags([3])
        verify(!Logic.chooserEnabled(none, Logic.LoopVisible))
        verify(!Logic.chooserEnabled(none, Logic.ZoneNoItemsVisible))
        verify(Logic.chooserEnabled(none, Logic.ZoneVisible))
        verify(!Logic.chooserEnabled(Logic.chooserFlags([]), Logic.ZoneVisible))
        verify(Logic.chooserEnabled(Logic.chooserFlags([7]), Logic.LoopVisible))
    }

    function test_inOut_data() {
        return [
            { tag: "both", i: true, o: true, r: [false, ""] },
            { tag: "inputs", i: true, o: false, r: [true, "in"] },
            { tag: "outputs", i: false, o: true, r: [true, "out"] },
            { tag: "neither", i: false, o: false, r: [true, "in&out"] }
        ]
    }
    function test_inOut(d) { compare(Logic.inOutFilter(d.i, d.o), d.r) }

    function test_rowsToReexpand() {
        var rows = [ { depth: 0, modelRow: 0, expanded: true }, { depth: 1, modelRow: 0, expanded: true },
                     { depth: 0, modelRow: 1, expanded: false }, { depth: 0, modelRow: 2, expanded: true },
                     { depth: 0, modelRow: 3, expanded: false } ]
        compare(Logic.rowsToReexpand(rows, 3), [3, 2, 0])
        compare(Logic.rowsToReexpand(rows, undefined), [2, 0])
    }

    function test_compositeWarning_data() {
        return [
            { tag: "member under a zone", rows: [ { kind: 1, isComposite: true, parentKind: 2 } ], warn: true },
            { tag: "mixed with plain rows", rows: [ { kind: 1, isComposite: false, parentKind: 2 },
                                                   { kind: 1, isComposite: true, parentKind: 2 } ], warn: true },
            { tag: "address under its composite", rows: [ { kind: 1, isComposite: true, parentKind: 9 } ], warn: false },
            { tag: "composite row", rows: [ { kind: 9, isComposite: true, parentKind: 6 } ], warn: false }
        ]
    }
    function test_compositeWarning(d) { compare(Logic.needsCompositeWarning(d.rows), d.warn) }

    function test_deletionPlan() {
        var rows = [
            { source: "1,0,0,3", kind: 1, isComposite: true, parentKind: 9, compositeSources: ["1,0,0,3", "1,0,0,4"] },
            { source: "1,0,0,4", kind: 1, isComposite: true, parentKind: 9, compositeSources: ["1,0,0,3", "1,0,0,4"] },
            { source: "", kind: 9, isComposite: true, parentKind: 6, compositeSources: ["1,0,0,4", "1,0,0,3"] },
            { source: "1,0,0,7", kind: 1, isComposite: false, parentKind: 4, parentId: "3" },
            { source: "2,0,5", kind: 2, isComposite: false, parentKind: 3 },
            { source: "", kind: 2, isComposite: false, parentKind: 7 }
        ]
        compare(Logic.deletionPlan(rows), [
            { action: "composite", sources: ["1,0,0,3", "1,0,0,4"] },
            { action: "member", groupId: 2, source: "1,0,0,7" },
            { action: "entity", source: "2,0,5" }
        ])
        // A member taken out of its group keeps its element, and the rules naming it.
        compare(Logic.removedSources(Logic.deletionPlan(rows)), ["1,0,0,3", "1,0,0,4", "2,0,5"])
    }

    // Members are taken out one by one; every element goes in one step, once.
    function test_runDeletionPlan() {
        var calls = []
        var bridge = {
            removeEntities: function (s) { calls.push("rm " + s.join(" ")); return true },
            removeEntityInGroup: function (g, s) { calls.push("grp " + g + " " + s); return 4 }
        }
        var done = Logic.runDeletionPlan([ { action: "entity", source: "e" },
                                           { action: "member", groupId: 1, source: "x" },
                                           { action: "composite", sources: ["a", "b"] } ], bridge)
        compare(calls, ["grp 1 x", "rm e a b"])
        compare(done, 2)
    }

    function test_drop_data() {
        return [
            { tag: "row of another tree", src: { draggedList: [ { source: "1,0,0,1" } ] }, own: false, row: "4,0", ok: true },
            { tag: "text from another program", src: null, own: false, row: "4,0", ok: false },
            { tag: "object without list", src: { foo: 1 }, own: false, row: "4,0", ok: false },
            { tag: "empty list", src: { draggedList: [] }, own: false, row: "4,0", ok: false },
            { tag: "same tree", src: { draggedList: [ { source: "1" } ] }, own: true, row: "4,0", ok: false },
            { tag: "heading row", src: { draggedList: [ { source: "1" } ] }, own: false, row: "", ok: false }
        ]
    }
    function test_drop(d) { compare(Logic.acceptsDrop(d.src, d.own, d.row), d.ok) }

    function test_contextual_data() {
        var dev = { kind: 1, parentKind: 2 }, zone = { kind: 2, parentKind: 3 }
        var loop = { kind: 6, parentKind: 7 }, member = { kind: 1, parentKind: 4 }
        return [
            { tag: "nothing", rows: [], all: 5, panels: false,
              s: { add: false, del: true, clear: true, counter: 0, selectAll: false, edit: true, copy: true } },
            { tag: "one device", rows: [dev], all: 5, panels: false,
              s: { add: false, del: false, clear: false, counter: 1, selectAll: false, edit: false, copy: true } },
            { tag: "one loop", rows: [loop], all: 5, panels: false,
              s: { add: false, del: false, clear: false, counter: 1, selectAll: false, edit: true, copy: false } },
            { tag: "group member", rows: [member], all: 5, panels: false,
              s: { add: false, del: false, clear: false, counter: 1, selectAll: false, edit: true, copy: true } },
            { tag: "two devices", rows: [dev, dev], all: 5, panels: false,
              s: { add: false, del: false, clear: false, counter: 2, selectAll: false, edit: false, copy: true } },
            { tag: "device and zone", rows: [dev, zone], all: 2, panels: false,
              s: { add: false, del: false, clear: false, counter: 2, selectAll: true, edit: true, copy: true } },
            { tag: "panels only", rows: [], all: 1, panels: true,
              s: { add: true, del: true, clear: true, counter: 0, selectAll: false, edit: true, copy: true } }
        ]
    }
    function test_contextual(d) { compare(Logic.contextualState(d.rows, d.all, d.panels), d.s) }

    function test_freeRun_data() {
        return [
            { tag: "free at start", taken: [], from: 0, len: 4, limit: 250, start: 0 },
            { tag: "member would overwrite", taken: [2], from: 0, len: 4, limit: 250, start: 3 },
            { tag: "after the last written", taken: [0, 1, 2, 3, 5], from: 4, len: 2, limit: 250, start: 6 },
            { tag: "taken past the run", taken: [247], from: 240, len: 4, limit: 250, start: 240 },
            { tag: "taken inside the run", taken: [242], from: 240, len: 4, limit: 250, start: 243 },
            { tag: "loop full", taken: [247], from: 244, len: 4, limit: 250, start: -1 }
        ]
    }
    function test_freeRun(d) {
        var isFree = function (id) { return d.taken.indexOf(id) < 0 }
        compare(Logic.firstFreeRun(isFree, d.from, d.len, d.limit), d.start)
        if (d.start >= 0)
            verify(Logic.runIsFree(isFree, d.start, d.len, d.limit))
        verify(!Logic.runIsFree(isFree, d.limit - 1, d.len, d.limit))
    }

    // A batch is planned whole: null when any part of it does not fit, so nothing is written.
    function test_planBatch_data() {
        return [
            { tag: "plain devices in a row", taken: [], first: 0, items: 3, len: 1, limit: 250, starts: [0, 1, 2] },
            { tag: "plain devices skip taken ids", taken: [1, 2], first: 0, items: 3, len: 1, limit: 250, starts: [0, 3, 4] },
            { tag: "modules skip a run with a taken id", taken: [5], first: 0, items: 3, len: 2, limit: 250, starts: [0, 2, 6] },
            { tag: "first run taken", taken: [1], first: 0, items: 1, len: 2, limit: 250, starts: null },
            { tag: "runs out of ids half way", taken: [], first: 240, items: 12, len: 1, limit: 250, starts: null },
            { tag: "fragmented loop cannot hold the modules", taken: [4, 7], first: 0, items: 3, len: 3, limit: 11, starts: null },
            { tag: "fits exactly", taken: [], first: 244, items: 3, len: 2, limit: 250, starts: [244, 246, 248] },
            { tag: "no items", taken: [], first: 0, items: 0, len: 1, limit: 250, starts: null }
        ]
    }
    function test_planBatch(d) {
        var isFree = function (id) { return d.taken.indexOf(id) < 0 }
        compare(Logic.planBatch(isFree, d.first, d.items, d.len, d.limit), d.starts)
    }

    function test_sourcesAndPanels() {
        compare(Logic.sourcesOfKind(["1,0,0,1", "2,0,3", "1,1,0,2"], 1), ["1,0,0,1", "1,1,0,2"])
        compare(Logic.sourcesOfKind(["1,0,0,1", "2,0,3"], 2), ["2,0,3"])
        compare(Logic.sourcesOfKind(undefined, 2), [])
        // Device, zone, loop and panel rows name their panel; areas, groups and modules have none.
        var panels = { "1,2,0,5": 2, "2,1,4": 1, "6,3,1": 3, "7,2": 2, "3,4": -1, "4,1": -1, "5,0": -1, "": -1 }
        for (var source in panels)
            compare(Logic.panelOfSource(source), panels[source], source)
        compare(Logic.panelOfSource(undefined), -1)
    }

    // Devices edited together share one zone only when they share their panel.
    function test_sharedPanel_data() {
        return [
            { tag: "one panel", sources: ["1,1,0,1", "1,1,2,7"], panel: 1 },
            { tag: "panel 0", sources: ["1,0,0,1", "1,0,0,2"], panel: 0 },
            { tag: "two panels", sources: ["1,0,0,1", "1,1,0,1"], panel: -1 },
            { tag: "two panels, the other last", sources: ["1,1,0,1", "1,1,0,2", "1,0,0,2"], panel: -1 },
            { tag: "a source naming no panel", sources: ["1,0,0,1", "3,0"], panel: -1 },
            { tag: "none", sources: [], panel: -1 }
        ]
    }
    function test_sharedPanel(d) { compare(Logic.sharedPanel(d.sources), d.panel) }

    function test_moduleCount() {
        compare(Logic.moduleCountMax(250, 248, 2), 1)
        compare(Logic.moduleCountMax(250, 248, 3), 0)
        compare(Logic.compositeMembers(9), [5, 5, 5, 5, 6, 6, 6, 6])
        compare(Logic.compositeChoices(5).types, [1, 2, 3])
        compare(Logic.compositeChoices(1), null)
    }

    function test_storedConnectionType_data() {
        return [
            { tag: "number", v: 1, r: 1 },
            { tag: "text of a number", v: "1", r: 1 },
            { tag: "text of zero", v: "0", r: 0 },
            { tag: "absent", v: undefined, r: 7 },
            { tag: "null", v: null, r: 7 },
            { tag: "empty text", v: "", r: NaN },
            { tag: "word", v: "tcp", r: NaN },
            { tag: "fraction", v: "1.5", r: NaN },
            { tag: "signed", v: "-1", r: NaN }
        ]
    }
    function test_storedConnectionType(d) {
        var r = Logic.storedConnectionType(d.v, 7)
        if (isNaN(d.r))
            verify(isNaN(r), "no number: " + r)
        else
            compare(r, d.r)
    }

    function test_ipv4_data() {
        return [
            { tag: "plain", t: "192.168.1.10", ok: true },
            { tag: "999 first", t: "999.1.1.1", ok: false },
            { tag: "256 last", t: "1.1.1.256", ok: false },
            { tag: "three groups", t: "1.1.1", ok: false },
            { tag: "port name", t: "ttyACM0", ok: false },
            { tag: "zeros", t: "0.0.0.0", ok: true }
        ]
    }
    function test_ipv4(d) { compare(Logic.isIPv4(d.t), d.ok) }

    function test_panelFormValid_data() {
        function form(url, port, extra) {
            return [ { content: [ { key: "vyr.connectionUrl", type: 2, value: url, min: -1, max: -1 },
                                  { key: "vyr.connectionPort", type: 2, value: port, min: 0, max: 65535, hide: false } ] },
                     { hide: false, content: [ extra ] } ]
        }
        var okCount = { key: "delay.count", type: 2, value: "2", min: 1, max: 3 }
        return [
            { tag: "all good", rows: form("10.0.0.1", "6000", okCount), ok: true },
            { tag: "empty url", rows: form("", "6000", okCount), ok: false },
            { tag: "empty port", rows: form("10.0.0.1", "", okCount), ok: false },
            { tag: "out of range elsewhere", rows: form("x", "6000", { key: "delay.count", type: 2, value: "0", min: 1, max: 3 }), ok: false },
            { tag: "hidden out of range", rows: [ form("x", "1")[0], { hide: true, content: [ { key: "delay.count", type: 2, value: "9", min: 1, max: 3 } ] } ], ok: true },
            { tag: "bad address", rows: form("x", "1", { key: "ip.ip", type: 2, value: "999.1.1.1", min: -1, max: -1 }), ok: false },
            { tag: "good address", rows: form("x", "1", { key: "ip.ip", type: 2, value: "10.1.1.1", min: -1, max: -1 }), ok: true }
        ]
    }
    function test_panelFormValid(d) { compare(Logic.panelFormValid(d.rows, ["ip.ip"]), d.ok) }

    function test_parseObject_data() {
        return [
            { tag: "object", t: "{\"a\":1}", ok: true },
            { tag: "array", t: "[1]", ok: false },
            { tag: "number", t: "3", ok: false },
            { tag: "broken", t: "{\"a\":", ok: false },
            { tag: "null", t: "null", ok: false }
        ]
    }
    function test_parseObject(d) { compare(Logic.parseObject(d.t) !== null, d.ok) }

    // A form's switches go over the word it read; every other bit stays. Bits: enabled 1,
    // test 2 (zones, areas); a virtual module's not-reset-on-rearm 2, logs 4, start on
    // initialization 8, display 16; a device's sounder 4. No stored word: a new element's
    // defaults (enabled only).
    function test_formFlags_data() {
        var zoneShown = function (enabled, test) { return { enabled: enabled, test: test } }
        var vm = function (enabled, reset, logs, display, start) {
            return { enabled: enabled, resetOnRearm: reset, loggable: logs, display: display, startOnInit: start }
        }
        return [
            { tag: "zone renamed", kind: Defines.ZONE, stored: 513, shown: zoneShown(true, false), word: 513 },
            { tag: "zone put in test", kind: Defines.ZONE, stored: 513, shown: zoneShown(true, true), word: 515 },
            { tag: "zone disabled", kind: Defines.ZONE, stored: 513, shown: zoneShown(false, false), word: 512 },
            { tag: "zone with the top bit", kind: Defines.ZONE, stored: 2147484161, shown: zoneShown(true, false),
              word: 2147484161 },
            { tag: "every bit, test cleared", kind: Defines.ZONE, stored: 4294967295, shown: zoneShown(true, false),
              word: 4294967293 },
            { tag: "area renamed", kind: Defines.AREA, stored: 1025, shown: zoneShown(true, false), word: 1025 },
            { tag: "group renamed", kind: Defines.GROUP, stored: 3, shown: { enabled: true }, word: 3 },
            { tag: "group disabled", kind: Defines.GROUP, stored: 3, shown: { enabled: false }, word: 2 },
            { tag: "virtual module renamed", kind: Defines.VIRTUAL_MODULE, stored: 4129,
              shown: vm(true, true, false, false, false), word: 4129 },
            { tag: "virtual module logs, no reset", kind: Defines.VIRTUAL_MODULE, stored: 4129,
              shown: vm(true, false, true, false, false), word: 4135 },
            { tag: "virtual module every switch", kind: Defines.VIRTUAL_MODULE, stored: 4096,
              shown: vm(true, false, true, true, true), word: 4127 },
            { tag: "new zone", kind: Defines.ZONE, shown: zoneShown(true, true), word: 3 },
            { tag: "new area disabled", kind: Defines.AREA, shown: zoneShown(false, false), word: 0 },
            { tag: "new group", kind: Defines.GROUP, shown: { enabled: true }, word: 1 },
            { tag: "new virtual module", kind: Defines.VIRTUAL_MODULE, shown: vm(true, true, false, false, false), word: 1 }
        ]
    }
    function test_formFlags(d) { compare(Logic.formFlags(d.kind, d.stored, d.shown), d.word) }

    // A switch left out is one the installer did not touch: its bit stays as stored.
    function test_deviceFormFlags_data() {
        return [
            { tag: "renamed", stored: 1027, switches: { enabled: true, sounder: false }, word: 1027 },
            { tag: "disabled, sounder on", stored: 1027, switches: { enabled: false, sounder: true }, word: 1030 },
            { tag: "sounder off", stored: 1031, switches: { enabled: true, sounder: false }, word: 1027 },
            { tag: "top bit", stored: 2147483653, switches: { enabled: true, sounder: true }, word: 2147483653 },
            { tag: "only disabled", stored: 1031, switches: { enabled: false }, word: 1030 },
            { tag: "only sounder off", stored: 1030, switches: { sounder: false }, word: 1026 },
            { tag: "no switch touched", stored: 2147483655, switches: {}, word: 2147483655 },
            { tag: "new", switches: { enabled: true, sounder: false }, word: 1 },
            { tag: "new sounder", switches: { enabled: true, sounder: true }, word: 5 }
        ]
    }
    function test_deviceFormFlags(d) { compare(Logic.deviceFormFlags(d.stored, d.switches), d.word) }

    // Several elements edited together, each from its own record: only the fields the
    // installer edited go over it, whatever the first element holds.
    function test_editedRecord_data() {
        var fields = { zone: ["zone", 2], txt: ["description", "Hall"], "class": ["type", 6] }
        return [
            { tag: "nothing edited", stored: { zone: 4, txt: "Bell", "class": 6, flags: 5 }, edited: {},
              record: { zone: 4, txt: "Bell", "class": 6, flags: 5 } },
            { tag: "zone set", stored: { zone: 4, txt: "Bell", "class": 6, flags: 5 }, edited: { zone: true },
              record: { zone: 2, txt: "Bell", "class": 6, flags: 5 } },
            { tag: "zone set to the value it holds", stored: { zone: 2, txt: "", "class": 1 }, edited: { zone: true },
              record: { zone: 2, txt: "", "class": 1 } },
            { tag: "description and zone", stored: { zone: 0, txt: "Lobby", "class": 1, ctype: [2, 1] },
              edited: { zone: true, description: true }, record: { zone: 2, txt: "Hall", "class": 1, ctype: [2, 1] } },
            { tag: "an edited key of no field", stored: { zone: 0, txt: "" }, edited: { raw: true, area: true },
              record: { zone: 0, txt: "" } }
        ].map(function (row) { row.fields = fields; return row })
    }
    function test_editedRecord(d) {
        var stored = JSON.stringify(d.stored)
        compare(JSON.stringify(Logic.editedRecord(d.stored, d.fields, d.edited)), JSON.stringify(d.record))
        compare(JSON.stringify(d.stored), stored, "the stored record is not changed")
    }

    function test_withEdited() {
        var none = {}
        var one = Logic.withEdited(none, "zone")
        compare(Object.keys(none).length, 0, "a new set, the old one kept")
        var two = Logic.withEdited(one, "area")
        verify(two.zone && two.area)
        verify(Logic.anyEdited(two, ["description", "area"]))
        verify(!Logic.anyEdited(one, ["description", "area"]))
        compare(Object.keys(Logic.withEdited(two, "")).length, 2)
    }

    // The zone and area records a device's or zone's form writes. held: the installation
    // holds it; named: the form's elements take a zone it does not hold (or a new zone the area).
    function test_zoneAndAreaFields_data() {
        return [
            { tag: "untouched", edited: {}, zoneHeld: true, areaHeld: true, named: false, zone: null, area: null },
            { tag: "untouched, area not held", edited: {}, zoneHeld: true, areaHeld: false, named: false,
              zone: null, area: null },
            { tag: "devices moved to a held zone", edited: { zone: true }, zoneHeld: true, areaHeld: true, named: true,
              zone: null, area: null },
            { tag: "devices moved to a zone not held", edited: { zone: true }, zoneHeld: false, areaHeld: true, named: true,
              zone: ["area", "zoneDescription"], area: null },
            { tag: "new zone in an area not held", edited: {}, zoneHeld: false, areaHeld: false, named: true,
              zone: ["area", "zoneDescription"], area: ["areaDescription"] },
            { tag: "zone renamed", edited: { zone: true, zoneDescription: true }, zoneHeld: true, areaHeld: true,
              named: true, zone: ["zone", "zoneDescription"], area: null },
            { tag: "zone moved to another area", edited: { area: true }, zoneHeld: true, areaHeld: true, named: false,
              zone: ["area"], area: null },
            { tag: "zone moved to an area not held", edited: { area: true }, zoneHeld: true, areaHeld: false, named: false,
              zone: ["area"], area: ["areaDescription"] },
            { tag: "area renamed", edited: { areaDescription: true }, zoneHeld: true, areaHeld: true, named: false,
              zone: null, area: ["areaDescription"] }
        ]
    }
    function test_zoneAndAreaFields(d) {
        var keys = function (set) { return set === null ? null : Object.keys(set).sort() }
        var zone = Logic.zoneFields(d.edited, d.zoneHeld, d.named)
        compare(keys(zone), d.zone, "zone")
        compare(keys(Logic.areaFields(d.edited, d.areaHeld, zone !== null && !d.zoneHeld)), d.area, "area")
    }

    // The area a device's form shows once a zone is typed: a held zone's own, whatever was
    // typed; for one not held, the area typed, as typed, else area 1.
    function test_zoneArea_data() {
        var held = { zone: 6, area: 3, txt: "Kitchen", flags: 1 }
        return [
            { tag: "held zone, nothing typed", zone: held, typed: null, text: "4", description: null },
            { tag: "held zone, area typed", zone: held, typed: { text: "5", description: "Yard" }, text: "4", description: null },
            { tag: "held zone in area 1", zone: { zone: 0, area: 0 }, typed: { text: "5", description: null }, text: "1",
              description: null },
            { tag: "new zone, nothing typed", zone: {}, typed: null, text: "1", description: null },
            { tag: "new zone, area typed", zone: {}, typed: { text: "5", description: null }, text: "5", description: null },
            { tag: "new zone, area named", zone: {}, typed: { text: "9", description: "Garage" }, text: "9", description: "Garage" },
            { tag: "new zone, area past its limit", zone: {}, typed: { text: "9999", description: null }, text: "9999",
              description: null },
            { tag: "new zone, area emptied", zone: {}, typed: { text: "", description: null }, text: "", description: null }
        ]
    }
    function test_zoneArea(d) {
        var shown = Logic.zoneArea(d.zone, d.typed)
        compare(shown.text, d.text)
        compare(shown.description, d.description)
    }

    function test_recordOf() {
        var device = { address: [0, 1], zone: 0, txt: "x", id: 0, entityType: 1, panel: 0, isSounder: true, isOutput: false }
        compare(JSON.stringify(Logic.recordOf(device)), JSON.stringify({ address: [0, 1], zone: 0, txt: "x", panel: 0 }))
        compare(JSON.stringify(Logic.recordOf({ area: 3, txt: "a", id: 3, entityType: 3, panel: -1 })),
                JSON.stringify({ area: 3, txt: "a" }))
        // A raw record leaving keys out keeps the stored ones, as the store applies it.
        compare(JSON.stringify(Logic.rawOver({ zone: 1, txt: "a", flags: 515, id: 1, entityType: 2, panel: 0 },
                                             { txt: "b", area: 2 })),
                JSON.stringify({ zone: 1, txt: "b", flags: 515, panel: 0, area: 2 }))
        verify(!Logic.isHeld({}))
        verify(Logic.isHeld({ zone: 0 }))
    }

    function test_secrets() {
        var panel = { panel: 0, slots: { vyr: { userPsw: 1234, connectionUrl: "x" } } }
        var shown = Logic.maskSecrets(panel)
        compare(shown.slots.vyr.userPsw, "***")
        compare(panel.slots.vyr.userPsw, 1234)
        verify(Logic.maskedText(panel).indexOf("1234") < 0)
        shown.slots.vyr.connectionUrl = "y"
        var back = Logic.restoreSecrets(shown, panel)
        compare(back.slots.vyr.userPsw, 1234)
        compare(back.slots.vyr.connectionUrl, "y")
        shown.slots.vyr.userPsw = 4321
        compare(Logic.restoreSecrets(shown, panel).slots.vyr.userPsw, 4321)
    }
}
