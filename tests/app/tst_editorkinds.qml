import QtQuick
import QtTest
import Defines 1.0
import EntityMgrBridge 1.0
import EditorTest 1.0
import AppSettings 1.0
import sources
import "editorfacility.js" as Facility

// Zone, area, group, virtual-module and loop editors on the real store.
TestCase {
    id: testCase
    name: "EditorKinds"
    width: 900
    height: 700
    when: windowShown
    visible: true

    Component { id: zoneEditor; ZoneEditor { width: 800; height: 600 } }
    Component { id: areaEditor; AreaEditor { width: 800; height: 600 } }
    Component { id: groupEditor; GroupEditor { width: 800; height: 600 } }
    Component { id: vmEditor; VMEditor { width: 800; height: 600 } }
    Component { id: loopEditor; LoopEditor { width: 800; height: 600 } }

    function init() { verify(EditorFixture.fill(Facility.small())) }

    function editorOf(kind) {
        var comp = { 2: zoneEditor, 3: areaEditor, 4: groupEditor, 5: vmEditor, 6: loopEditor }[kind]
        var ed = createTemporaryObject(comp, testCase)
        verify(ed)
        return ed
    }

    // What the user does: a value takes effect in the form.
    function enter(ed, key, value) {
        ed.setValue(key, value)
        ed.dataUpdated(ed.getIndex("key", key), value)
    }

    function entity(source) {
        var text = EditorFixture.entityText(source)
        return text === "" ? null : JSON.parse(text)
    }

    function test_newProposesFirstFreeId_data() {
        return [
            { tag: "zone", kind: Defines.ZONE, id: "4" },
            { tag: "area", kind: Defines.AREA, id: "3" },
            { tag: "group", kind: Defines.GROUP, id: "3" },
            { tag: "virtual module", kind: Defines.VIRTUAL_MODULE, id: "2" }
        ]
    }
    function test_newProposesFirstFreeId(d) {
        var ed = editorOf(d.kind)
        ed.mode = 2
        compare(ed.getValue("id"), d.id)
        compare(ed.getData("id", "errorTip"), "")
        verify(ed.validation)
        verify(!ed.getData("rowCount", "hide"))
    }

    function test_idTips_data() {
        return [
            { tag: "zone empty", kind: Defines.ZONE, entry: "", tip: "Enter a valid ID" },
            { tag: "zone 0", kind: Defines.ZONE, entry: "0", tip: "Not available ID in this panel" },
            { tag: "zone taken", kind: Defines.ZONE, entry: "7", tip: "ID already exists" },
            { tag: "area 0", kind: Defines.AREA, entry: "0", tip: "Not available ID" },
            { tag: "area taken", kind: Defines.AREA, entry: "4", tip: "ID already exists" },
            { tag: "group taken", kind: Defines.GROUP, entry: "2", tip: "ID already exists" },
            { tag: "vm empty", kind: Defines.VIRTUAL_MODULE, entry: "", tip: "Enter a valid ID" },
            { tag: "loop empty", kind: Defines.LOOP, entry: "", tip: "Enter a valid loop" },
            { tag: "loop 0", kind: Defines.LOOP, entry: "0", tip: "Not available loop in this panel" },
            { tag: "loop taken", kind: Defines.LOOP, entry: "2", tip: "ID already exists" },
            // Past the last one, the box says the range, and the count keeps a range of its own.
            { tag: "zone past the last", kind: Defines.ZONE, entry: "1001", tip: "1 to 1000" },
            { tag: "loop past the last", kind: Defines.LOOP, entry: "17", tip: "1 to 16" }
        ]
    }
    function test_idTips(d) {
        var ed = editorOf(d.kind)
        if (d.kind === Defines.LOOP) ed.load("6,0,0")
        ed.mode = 2
        enter(ed, "id", d.entry)
        compare(ed.getData("id", "errorTip"), d.tip)
        verify(!ed.validation)
        compare(ed.entityId, -1)
        verify(ed.countMax >= 1, "the count's range is " + ed.countMax)
        if (d.entry === "0") compare(ed.getValue("id"), "")
    }

    // Five new areas from id 3 while area 4 exists: 3, 5, 6, 7 and 8.
    function test_batchOverGap() {
        var ed = editorOf(Defines.AREA)
        ed.mode = 2
        enter(ed, "id", "3")
        enter(ed, "description", "Wing")
        enter(ed, "count", "5")
        verify(ed.validation)
        verify(ed.save())
        var ids = [3, 5, 6, 7, 8]
        for (var i = 0; i < ids.length; ++i)
            compare(entity("3," + (ids[i] - 1)).txt, "Wing", "area " + ids[i])
        compare(entity("3,3").txt, "Annex")
        compare(EditorFixture.count(Defines.AREA), 8)
    }

    // A batch larger than the free ids left is refused whole: nothing is written.
    function test_batchStopsWhenIdsRunOut_data() {
        return [
            { tag: "zone", kind: Defines.ZONE, limit: 1000, key: "zones" },
            { tag: "area", kind: Defines.AREA, limit: 250, key: "areas" },
            { tag: "group", kind: Defines.GROUP, limit: 250, key: "groups" },
            { tag: "virtual module", kind: Defines.VIRTUAL_MODULE, limit: 250, key: "vmodules" }
        ]
    }
    function test_batchStopsWhenIdsRunOut(d) {
        var doc = JSON.parse(Facility.small())
        var block = {}
        for (var i = 0; i < d.limit - 2; ++i)
            block[String(i)] = d.kind === Defines.ZONE ? { txt: "", flags: 1, area: 0 } : { txt: "", flags: 1, type: 0 }
        if (d.kind === Defines.ZONE) doc.panels["0"].zones = block
        else doc[d.key] = block
        verify(EditorFixture.fill(JSON.stringify(doc)))
        var ed = editorOf(d.kind)
        ed.mode = 2
        compare(ed.getValue("id"), String(d.limit - 1))
        ed.count = 3
        failOnWarning(/./)
        verify(!ed.save())
        verify(ed.saveError !== "")
        compare(EditorFixture.count(d.kind), d.limit - 2)
    }

    function test_writtenJson_data() {
        return [
            { tag: "group", kind: Defines.GROUP, source: "4,2",
              check: function (e) { compare(e.type, 0); compare(e.flags & 1, 1) } },
            { tag: "virtual module", kind: Defines.VIRTUAL_MODULE, source: "5,1",
              check: function (e) {
                  var f = EntityMgrBridge.getFlags(Defines.VIRTUAL_MODULE, e.flags)
                  compare(f.enabled, true); compare(f.resetOnRearm, true); compare(f.loggable, true)
                  compare(f.display, false); compare(f.startOnInit, true)
              } },
            { tag: "zone", kind: Defines.ZONE, source: "2,0,3",
              check: function (e) {
                  compare(e.area, 3)
                  var f = EntityMgrBridge.getFlags(Defines.ZONE, e.flags)
                  compare(f.enabled, true); compare(f.test, true)
              } }
        ]
    }
    function test_writtenJson(d) {
        var ed = editorOf(d.kind)
        ed.mode = 2
        enter(ed, "description", "New one")
        if (d.kind === Defines.VIRTUAL_MODULE) {
            enter(ed, "logs", "true")
            enter(ed, "startOnInit", "true")
        }
        if (d.kind === Defines.ZONE) {
            enter(ed, "test", "true")
            enter(ed, "area", "4")
        }
        verify(ed.validation)
        verify(ed.save())
        var e = entity(d.source)
        verify(e !== null)
        compare(e.txt, "New one")
        d.check(e)
    }

    // New zone from a right click on area 4: the area box shows 4 with its description.
    function test_zoneParent_data() {
        return [
            { tag: "area", source: "3,3", area: "4", text: "Annex" },
            { tag: "zone", source: "2,0,1", area: "2", text: "First floor" },
            { tag: "device", source: "1,0,1,1", area: "2", text: "First floor" }
        ]
    }
    function test_zoneParent(d) {
        var ed = editorOf(Defines.ZONE)
        ed.mode = 2
        ed.setParent(d.source)
        compare(ed.getValue("area"), d.area)
        compare(ed.getValue("areaDescription"), d.text)
    }

    // Three zones edited together: only the area row shows; only their area changes.
    function test_multipleZoneEdit() {
        var before = entity("2,0,0")
        var ed = editorOf(Defines.ZONE)
        ed.mode = 1
        ed.load(["2,0,0", "2,0,1", "2,0,2"])
        verify(ed.getData("rowDescription", "hide"))
        verify(ed.getData("rowId", "hide"))
        verify(ed.getData("rowMode", "hide"))
        verify(!ed.getData("rowArea", "hide"))
        enter(ed, "area", "4")
        verify(ed.save())
        for (var z = 0; z < 3; ++z)
            compare(entity("2,0," + z).area, 3)
        compare(entity("2,0,0").txt, before.txt)
        compare(entity("2,0,0").flags, before.flags)
        compare(entity("2,0,2").txt, "warehouse")
    }

    // A zone's area typed past its limit holds OK back, as area 0 does, for a new zone, one or
    // several; the box keeps it as typed (red) until it is mended. The last area is taken.
    function test_zoneAreaPastItsLimit_data() {
        var rows = []
        var forms = [["new zone", null], ["one zone", ["2,0,0"]], ["several zones", ["2,0,0", "2,0,1"]]]
        var values = [["0", false], ["9999", false], [String(Defines.MAX_AREAS + 1), false], [String(Defines.MAX_AREAS), true]]
        for (var f = 0; f < forms.length; ++f)
            for (var v = 0; v < values.length; ++v)
                rows.push({ tag: forms[f][0] + ", area " + values[v][0], sources: forms[f][1], value: values[v][0], valid: values[v][1] })
        return rows
    }
    function test_zoneAreaPastItsLimit(d) {
        var ed = editorOf(Defines.ZONE)
        ed.mode = d.sources === null ? 2 : 1
        if (d.sources !== null) ed.load(d.sources)
        verify(ed.validation)
        // Typed key by key, as the box reports each keystroke.
        ed.dataChanged(ed.getIndex("key", "area"), d.value)
        compare(ed.validation, d.valid)
        compare(ed.getData("area", "keepOutOfRange"), true, "the box keeps a number out of range as typed")
        ed.dataChanged(ed.getIndex("key", "area"), "2")
        verify(ed.validation, "mended, OK is offered again")
    }

    function test_editKeepsLoadedEntity() {
        var ed = editorOf(Defines.AREA)
        ed.mode = 1
        ed.load("3,1")
        compare(ed.getValue("id"), "2")
        compare(ed.getValue("description"), "First floor")
        verify(ed.getData("id", "disabled"))
        verify(ed.validation)
        enter(ed, "description", "Upstairs")
        verify(ed.save())
        compare(entity("3,1").txt, "Upstairs")
        compare(EditorFixture.count(Defines.AREA), 3)
    }

    // The raw row is a developer's: shown only when the setting reads exactly "true".
    function test_rawRowOnlyInDeveloperMode_data() {
        return [ { tag: "true", value: "true", shown: true }, { tag: "false", value: "false", shown: false },
                 { tag: "TRUE", value: "TRUE", shown: false }, { tag: "yes", value: "yes", shown: false } ]
    }
    function test_rawRowOnlyInDeveloperMode(d) {
        AppSettings.setVal("developerMode", d.value)
        var ed = editorOf(Defines.AREA)
        ed.mode = 1
        ed.load("3,1")
        AppSettings.setVal("developerMode", "false")
        compare(ed.getData("rowRaw", "hide"), !d.shown)
    }

    // Copy of loop 1 with loops 1 and 2 present: destination 3, at most 14 loops.
    function test_loopCopyLimits() {
        var ed = editorOf(Defines.LOOP)
        ed.load("6,0,0")
        compare(ed.getValue("id"), "1")
        verify(ed.getData("id", "disabled"))
        ed.mode = 2
        compare(ed.getValue("id"), "3")
        compare(ed.countMax, 14)
        enter(ed, "count", "2")
        verify(ed.validation)
        verify(ed.duplicate())
        compare(EditorFixture.count(Defines.LOOP), 4)
        compare(EditorFixture.count(Defines.DEVICE), 6 + 2 * 5)
    }
}
