import QtQuick
import QtTest
import Defines 1.0
import EntityMgrBridge 1.0
import EditorTest 1.0
import sources
import "editorfacility.js" as Facility

// The device editor on the real store: new devices and modules, single and multiple edit.
TestCase {
    id: testCase
    name: "EditorDevice"
    width: 900
    height: 700
    when: windowShown
    visible: true

    Component { id: deviceEditor; DeviceEditor { width: 800; height: 600 } }

    function init() { verify(EditorFixture.fill(Facility.small())) }

    function newEditor(parentSource) {
        var ed = createTemporaryObject(deviceEditor, testCase)
        verify(ed)
        ed.mode = 2
        if (parentSource !== undefined) ed.setParent(parentSource)
        return ed
    }

    function enter(ed, key, value) {
        ed.setValue(key, value)
        ed.dataUpdated(ed.getIndex("key", key), value)
    }

    // Typed into a box, key by key as a person types (the box reports each keystroke).
    function type(ed, key, value) {
        ed.dataChanged(ed.getIndex("key", key), value)
    }

    function loadedEditor(sources) {
        var ed = createTemporaryObject(deviceEditor, testCase)
        verify(ed)
        ed.mode = 1
        ed.load(sources)
        return ed
    }

    function entity(source) {
        var text = EditorFixture.entityText(source)
        return text === "" ? null : JSON.parse(text)
    }

    // New device from a row: loop, first free id, zone and its area follow the row.
    function test_newFromParent_data() {
        return [
            { tag: "device of loop 1 zone 2", source: "1,0,0,3", loop: "1", id: "6", zone: "2", zoneText: "Office", area: "2" },
            { tag: "zone 7", source: "2,0,6", loop: "1", id: "6", zone: "7", zoneText: "Kitchen", area: "4" },
            { tag: "loop 2", source: "6,0,1", loop: "2", id: "2", zone: "1", zoneText: "Entrance", area: "1" }
        ]
    }
    function test_newFromParent(d) {
        var ed = newEditor(d.source)
        compare(ed.getValue("loop"), d.loop)
        compare(ed.getValue("id"), d.id)
        compare(ed.getValue("zone"), d.zone)
        compare(ed.getValue("zoneDescription"), d.zoneText)
        compare(ed.getValue("area"), d.area)
        verify(ed.validation)
    }

    // A zone and area typed that do not exist yet are created with the typed descriptions.
    function test_newZoneAndArea() {
        var ed = newEditor()
        enter(ed, "zone", "12")
        compare(ed.getValue("zoneDescription"), "")
        compare(ed.getValue("area"), "1")
        enter(ed, "zoneDescription", "Garage")
        enter(ed, "area", "9")
        compare(ed.getValue("areaDescription"), "")
        enter(ed, "areaDescription", "Outbuildings")
        enter(ed, "description", "Garage door")
        verify(ed.validation)
        verify(ed.save())
        compare(entity("3,8").txt, "Outbuildings")
        var zone = entity("2,0,11")
        compare(zone.txt, "Garage")
        compare(zone.area, 8)
        var dev = entity("1,0,0,6")
        compare(dev.txt, "Garage door")
        compare(dev.zone, 11)
        compare(dev["class"], Defines.ELEMENTARY_TYPE_MCP)
    }

    function test_moduleChoices_data() {
        return [
            { tag: "input", cls: Defines.ELEMENTARY_TYPE_INPUT, offered: "0,1,2", proposed: "0", sounder: false },
            { tag: "output", cls: Defines.ELEMENTARY_TYPE_OUTPUT, offered: "3,4,5", proposed: "3", sounder: true },
            { tag: "input/output", cls: Defines.ELEMENTARY_TYPE_INPUT_OUTPUT, offered: "6,7,8", proposed: "6", sounder: true },
            { tag: "conventional zone", cls: Defines.ELEMENTARY_TYPE_CONVENTIONAL_ZONE, offered: "9,10,11", proposed: "9", sounder: true },
            { tag: "smoke", cls: Defines.ELEMENTARY_TYPE_OPTO, offered: "", proposed: "", sounder: false }
        ]
    }
    function test_moduleChoices(d) {
        var ed = newEditor()
        enter(ed, "type", String(d.cls - 1))
        compare(ed.getData("typeComposite", "hide"), d.offered === "")
        if (d.offered !== "") {
            compare(ed.getData("typeComposite", "visibleItems"), d.offered)
            compare(ed.getValue("typeComposite"), d.proposed)
        }
        compare(ed.getData("sounder", "hide"), !d.sounder)
    }

    // "4 Inputs" twice: eight inputs on consecutive ids, "ctype" [3, 0..3] twice.
    function test_modulesWithCtype() {
        var ed = newEditor("6,0,1")
        enter(ed, "type", String(Defines.ELEMENTARY_TYPE_INPUT - 1))
        enter(ed, "typeComposite", "2")
        enter(ed, "count", "2")
        verify(ed.validation)
        verify(ed.save())
        for (var i = 0; i < 8; ++i) {
            var dev = entity("1,0,1," + (2 + i))
            verify(dev !== null, "address " + (2 + i))
            compare(dev["class"], Defines.ELEMENTARY_TYPE_INPUT)
            compare(dev.ctype, [3, i % 4])
        }
    }

    // "1 Input 1 Output" with the sounder on: only the output member carries the bit.
    function test_sounderOnOutputMember() {
        var ed = newEditor("6,0,1")
        enter(ed, "type", String(Defines.ELEMENTARY_TYPE_INPUT_OUTPUT - 1))
        enter(ed, "sounder", "true")
        verify(ed.save())
        compare(entity("1,0,1,2").flags & 4, 0)
        compare(entity("1,0,1,3").flags & 4, 4)
        compare(entity("1,0,1,3")["class"], Defines.ELEMENTARY_TYPE_OUTPUT)
    }

    // A module never writes over a device: the first needs its whole run of ids free, each
    // later one takes the first free run after the last written device.
    function test_moduleNeedsFreeRun() {
        var doc = JSON.parse(Facility.small())
        doc.panels["0"].devices["0"]["7"] = { txt: "keep", flags: 1, zone: 0, "class": 2 }
        doc.panels["0"].devices["0"]["13"] = { txt: "keep too", flags: 1, zone: 0, "class": 2 }
        verify(EditorFixture.fill(JSON.stringify(doc)))
        var ed = newEditor("6,0,0")
        enter(ed, "type", String(Defines.ELEMENTARY_TYPE_INPUT - 1))
        enter(ed, "typeComposite", "1")
        enter(ed, "id", "6")
        compare(ed.getData("id", "errorTip"), "ID already exists")
        verify(!ed.validation)
        enter(ed, "id", "8")
        compare(ed.getData("id", "errorTip"), "")
        verify(ed.validation)
        enter(ed, "typeComposite", "2")
        enter(ed, "count", "2")
        verify(ed.validation)
        verify(ed.save())
        compare(entity("1,0,0,7").txt, "keep")
        compare(entity("1,0,0,13").txt, "keep too")
        compare(entity("1,0,0,13").ctype, undefined)
        for (var a = 8; a <= 11; ++a)
            compare(entity("1,0,0," + a).ctype, [3, a - 8])
        compare(entity("1,0,0,12"), null)
        for (var b = 14; b <= 17; ++b)
            compare(entity("1,0,0," + b).ctype, [3, b - 14])
    }

    // A device added from a row of the second panel goes there with its zone, not to panel 1.
    function test_parentRowOfSecondPanel() {
        var ed = newEditor("6,1,0")
        compare(ed.panel, 1)
        compare(ed.getValue("panel"), "2")
        enter(ed, "zone", "5")
        verify(ed.validation)
        verify(ed.save())
        var device = entity("1,1,0," + (ed.entityId + 1))
        verify(device !== null, "written in panel 2")
        compare(device.zone, 4)
        verify(entity("2,1,4") !== null, "the zone is written in panel 2")
        compare(entity("2,0,4"), null)
    }

    // No free run left for a later module: the save is refused with its reason and writes nothing,
    // not even the zone and area.
    function test_moduleRunsOut() {
        verify(EditorFixture.fill(Facility.fullLoop(244, 0)))
        var ed = newEditor("6,0,0")
        enter(ed, "type", String(Defines.ELEMENTARY_TYPE_INPUT - 1))
        enter(ed, "typeComposite", "2")
        compare(ed.getValue("id"), "245")
        enter(ed, "zone", "9")
        ed.count = 2
        var before = EditorFixture.storeText()
        verify(!ed.save())
        verify(ed.saveError !== "")
        compare(EditorFixture.count(Defines.DEVICE), 244)
        compare(EditorFixture.storeText(), before)
    }

    // With 248 devices in the loop "2 Inputs" allows one item, "4 Inputs" none.
    function test_limitsNearFullLoop_data() {
        return [
            { tag: "2 inputs", composite: "1", min: 1, max: 1 },
            { tag: "4 inputs", composite: "2", min: 0, max: 0 }
        ]
    }
    function test_limitsNearFullLoop(d) {
        verify(EditorFixture.fill(Facility.fullLoop(248, 0)))
        var ed = newEditor("6,0,0")
        compare(ed.getValue("id"), "249")
        enter(ed, "type", String(Defines.ELEMENTARY_TYPE_INPUT - 1))
        enter(ed, "typeComposite", d.composite)
        compare(ed.countMin, d.min)
        compare(ed.countMax, d.max)
        compare(ed.validation, d.max > 0)
    }

    // The batch limit counts the devices of the form's own panel: loop 1 of panel 1 full to 248
    // leaves loop 1 of panel 2 its whole room.
    function test_limitCountsOwnPanel() {
        verify(EditorFixture.fill(Facility.fullLoop(248, 0)))
        var ed = newEditor("6,1,0")
        compare(ed.panel, 1)
        compare(ed.getValue("id"), "1")
        compare(ed.countMax, Defines.MAX_DEVICES)
    }

    function test_fullLoopProposesNoId() {
        verify(EditorFixture.fill(Facility.fullLoop(250, 0)))
        var ed = newEditor("6,0,0")
        compare(ed.getValue("id"), "")
        compare(ed.getData("id", "errorTip"), "Not available ID in this loop")
        verify(!ed.validation)
    }

    // Three devices: only zone and area show; saving moves them and nothing else.
    function test_multipleEdit() {
        var before = entity("1,0,0,1")
        var ed = createTemporaryObject(deviceEditor, testCase)
        ed.mode = 1
        ed.load(["1,0,0,1", "1,0,0,2", "1,0,1,1"])
        var hidden = ["rowDescription", "rowPanel", "rowId", "rowLoop", "rowType", "rowMode"]
        for (var i = 0; i < hidden.length; ++i) verify(ed.getData(hidden[i], "hide"), hidden[i])
        enter(ed, "zone", "7")
        verify(ed.save())
        compare(entity("1,0,0,1").zone, 6)
        compare(entity("1,0,0,2").zone, 6)
        compare(entity("1,0,1,1").zone, 6)
        compare(entity("1,0,0,1").txt, before.txt)
        compare(entity("1,0,0,1")["class"], before["class"])
        compare(entity("1,0,0,1").flags, before.flags)
    }

    // Editing a module member's description keeps it a member of its module.
    function test_editMemberKeepsModule() {
        var ed = createTemporaryObject(deviceEditor, testCase)
        ed.mode = 1
        ed.load(["1,0,0,4"])
        verify(ed.getData("id", "disabled"))
        verify(ed.getData("typeComposite", "hide"))
        enter(ed, "description", "Door B2")
        verify(ed.save())
        var dev = entity("1,0,0,4")
        compare(dev.txt, "Door B2")
        compare(dev.ctype, [2, 1])
    }

    // A device's zone moved to another area moves the zone, and so its devices.
    function test_zoneMovesToArea() {
        var ed = createTemporaryObject(deviceEditor, testCase)
        ed.mode = 1
        ed.load(["1,0,0,1"])
        compare(ed.getValue("area"), "1")
        enter(ed, "area", "4")
        verify(ed.save())
        compare(entity("2,0,0").area, 3)
        compare(entity("1,0,0,2").zone, 0)
    }

    // A zone or area typed past its limit holds OK back, as zone 0 does, for a new device, one
    // device or several; the box keeps it as typed (red) until it is mended. The last zone and
    // area are taken.
    function test_numberPastItsLimit_data() {
        var rows = []
        var forms = [["new device", null], ["one device", ["1,0,0,1"]], ["several devices", ["1,0,0,1", "1,0,1,1"]]]
        var values = [["zone", "0", false], ["zone", "9999", false], ["zone", String(Defines.MAX_ZONES + 1), false],
                      ["zone", String(Defines.MAX_ZONES), true], ["area", "9999", false],
                      ["area", String(Defines.MAX_AREAS + 1), false], ["area", String(Defines.MAX_AREAS), true]]
        for (var f = 0; f < forms.length; ++f)
            for (var v = 0; v < values.length; ++v)
                rows.push({ tag: forms[f][0] + ", " + values[v][0] + " " + values[v][1], sources: forms[f][1],
                            key: values[v][0], value: values[v][1], valid: values[v][2] })
        return rows
    }
    function test_numberPastItsLimit(d) {
        var ed = d.sources === null ? newEditor() : loadedEditor(d.sources)
        verify(ed.validation)
        if (d.sources === null || d.sources.length === 1)
            type(ed, "description", "Typed with it")
        type(ed, d.key, d.value)
        compare(ed.validation, d.valid)
        compare(ed.getData(d.key, "keepOutOfRange"), true, "the box keeps a number out of range as typed")
        type(ed, d.key, "3")
        verify(ed.validation, "mended, OK is offered again")
    }

    // Devices of zones 3, 2 and 4 given an area together: each keeps its zone, and every one of
    // those zones moves to the area, keeping its description; one given a zone as well moves
    // there, and only that zone takes the area. An untouched OK writes nothing.
    function test_jointAreaReachesEveryZone_data() {
        return [
            { tag: "a held area", edits: [["area", "4"]], zones: [2, 1, 3], areas: [3, 3, 3] },
            { tag: "an area not held yet", edits: [["area", "9"]], zones: [2, 1, 3], areas: [8, 8, 8] },
            { tag: "the area the first shows", edits: [["area", "2"]], zones: [2, 1, 3], areas: [1, 1, 1] },
            { tag: "a zone and an area", edits: [["zone", "7"], ["area", "1"]], zones: [6, 6, 6], areas: [1, 1, 0, 0] },
            { tag: "nothing", edits: [], zones: [2, 1, 3], areas: [1, 1, 0] }
        ]
    }
    function test_jointAreaReachesEveryZone(d) {
        verify(EditorFixture.fill(Facility.smallWithStairs()))
        var sources = ["1,0,1,1", "1,0,0,5", "1,0,0,2"]
        var zones = ["2,0,2", "2,0,1", "2,0,3", "2,0,6"]
        var texts = zones.map(function (z) { return entity(z).txt })
        var before = EditorFixture.storeText()
        var ed = loadedEditor(sources)
        for (var i = 0; i < d.edits.length; ++i)
            enter(ed, d.edits[i][0], d.edits[i][1])
        verify(ed.validation)
        verify(ed.save())
        if (d.edits.length === 0)
            compare(EditorFixture.storeText(), before, "nothing is written")
        for (var s = 0; s < sources.length; ++s)
            compare(entity(sources[s]).zone, d.zones[s], sources[s])
        for (var z = 0; z < d.areas.length; ++z) {
            compare(entity(zones[z]).area, d.areas[z], zones[z] + " area")
            compare(entity(zones[z]).txt, texts[z], zones[z] + " keeps its description")
        }
    }
}
