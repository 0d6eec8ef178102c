import QtQuick
import QtTest
import "qrc:/sources/maneuvers.js" as Man

TestCase {
    name: "ManeuverLogic"

    function test_keyedListKeepsListOrder() {
        var list = []
        for (var i = 0; i < 12; ++i)
            list.push({ "source": "s" + i })
        var object = Man.keyedList(list)
        var keys = Object.keys(object).sort()
        compare(keys.length, 12)
        for (var k = 0; k < keys.length; ++k)
            compare(object[keys[k]].source, "s" + k)
        compare(Object.keys(Man.keyedList([])).length, 0)
    }

    function test_maneuverRequest_data() {
        var drag = [{ "source": "1,0,1,1" }, { "source": "1,0,1,2" }]
        var drop = [{ "source": "1,0,1,9" }]
        return [
            { tag: "causes onto effects", emitter: "effect", drag: drag, drop: drop, logic: "or",
              causes: ["1,0,1,1", "1,0,1,2"], effects: ["1,0,1,9"], type: 1 },
            { tag: "effects onto causes", emitter: "cause", drag: drop, drop: drag, logic: "or",
              causes: ["1,0,1,1", "1,0,1,2"], effects: ["1,0,1,9"], type: 1 },
            { tag: "and, no effects", emitter: "effect", drag: drag, drop: [], logic: "and",
              causes: ["1,0,1,1", "1,0,1,2"], effects: {}, type: 2 }
        ]
    }
    function test_maneuverRequest(data) {
        var request = Man.maneuverRequest({ "drag": data.drag, "drop": data.drop }, data.emitter,
                                          { "logic": data.logic }, 1, 2)
        compare(request.maneuver.flags, 1)
        compare(request.maneuver.type, data.type)
        compare(JSON.stringify(request.causes), JSON.stringify(data.causes))
        compare(JSON.stringify(request.effects), JSON.stringify(data.effects))
    }

    function test_onlyEntityDragsAct_data() {
        return [
            { tag: "cause tree", source: { "inOutType": "in", "draggedList": [{ "source": "1" }] }, ok: true },
            { tag: "effect tree, empty list", source: { "inOutType": "out", "draggedList": [] }, ok: true },
            { tag: "other program", source: null, ok: false },
            { tag: "row drag", source: { "deleteItem": {} }, ok: false },
            { tag: "wrong direction", source: { "inOutType": "in&out", "draggedList": [] }, ok: false },
            { tag: "list is text", source: { "inOutType": "in", "draggedList": "delete" }, ok: false },
            { tag: "no list", source: { "inOutType": "in" }, ok: false }
        ]
    }
    function test_onlyEntityDragsAct(data) {
        compare(Man.isEntityDrag(data.source), data.ok)
    }

    function test_selectionEntriesByIdAndManeuver() {
        var entries = Man.withEntry([], 4, 10, { "cause_id": 4 }, true)
        entries = Man.withEntry(entries, 7, 11, { "cause_id": 7 }, true)
        entries = Man.withEntry(entries, 4, 10, { "cause_id": 4 }, true)
        compare(entries.length, 2)
        verify(Man.isSelected(entries, 4))
        compare(entries[1][1], 10)
        entries = Man.withEntry(entries, 7, 11, null, false)
        verify(!Man.isSelected(entries, 7))
        compare(entries.length, 1)
    }

    function test_rowRange_data() {
        return [
            { tag: "downwards", anchor: 7, clicked: 4, rows: [7, 6, 5, 4] },
            { tag: "upwards", anchor: 0, clicked: 3, rows: [0, 1, 2, 3] },
            { tag: "same row", anchor: 2, clicked: 2, rows: [2] }
        ]
    }
    function test_rowRange(data) {
        compare(Man.rowRange(data.anchor, data.clicked), data.rows)
    }

    // Maneuvers selected at rows 5, 2, 3 go in row order; a vanished one is skipped.
    function test_removalOrder() {
        var rows = { 50: 5, 20: 2, 30: 3 }
        var rowOf = function (id) { return rows[id] === undefined ? -1 : rows[id] }
        compare(Man.removalOrder([50, 20, 30, 99], rowOf), [20, 30, 50])
    }

    function test_simulatedTime_data() {
        return [
            { tag: "5250 ms", ms: 5250, text: "00:00:05.250" },
            { tag: "zero", ms: 0, text: "00:00:00.000" },
            { tag: "over a day", ms: 90061001, text: "25:01:01.001" }
        ]
    }
    function test_simulatedTime(data) {
        compare(Man.simulatedTime(data.ms), data.text)
    }

    function test_activationText_data() {
        return [
            { tag: "with description", txt: "Hall", text: "Dev 1 (Hall) activated from Zone 2 in Maneuver 4; delayed: 30" },
            { tag: "no description", txt: "", text: "Dev 1  activated from Zone 2 in Maneuver 4; delayed: 30" }
        ]
    }
    function test_activationText(data) {
        var json = { "info": { "delay": 30 }, "maneuver": { "id": 3 },
                     "effect": { "extra": { "source": { "srcHuman": "Dev 1", "txt": data.txt } } },
                     "cause": { "extra": { "source": { "srcHuman": "Zone 2" } } } }
        compare(Man.activationText("%1 %4 activated from %3 in Maneuver %2; delayed: %5", json), data.text)
    }

    function test_commandFields() {
        var word = Man.withField(0, 1, Man.TYPE_BITS)
        word = Man.withField(word, 0x37, [16, 8])
        word = Man.withField(word, 1, Man.ADVANCED_BITS)
        word = Man.withSounder(word, { "tone": 5, "volume": 2, "flash": 1 })
        compare(word, 0x01371445)
        compare(Man.field(word, [16, 8]), 0x37)
        compare(Man.field(Man.withField(word, 99, Man.TONE_BITS), Man.TONE_BITS), 99 & 63)
        compare(Man.field(0xff000000, Man.TYPE_BITS), 255)
    }

    function test_sounderDefaults_data() {
        var panel = { "slots": { "general": { "sounder_default_tone": 5, "sounder_default_volume": 2,
                                              "sounder_default_flash": 1 } } }
        return [
            { tag: "own panel", panel: panel, first: {}, tone: 5, volume: 2, flash: 1 },
            { tag: "no panel: panel 0", panel: {}, first: panel, tone: 5, volume: 2, flash: 1 },
            { tag: "no panel at all", panel: {}, first: {}, tone: 0, volume: 2, flash: 0 }
        ]
    }
    function test_sounderDefaults(data) {
        var sounder = Man.sounderDefaults(data.panel, data.first)
        compare([sounder.tone, sounder.volume, sounder.flash], [data.tone, data.volume, data.flash])
    }

    function test_offeredTypes_data() {
        return [
            { tag: "cause on a zone", list: Man.causeTypesFor(2), stored: 1, text: "1,2,3" },
            { tag: "cause on a panel", list: Man.causeTypesFor(Man.PANEL), stored: 8, text: "1,2,3,7,8" },
            { tag: "new virtual-module cause keeps alarm", list: Man.causeTypesFor(Man.VIRTUAL_MODULE), stored: 1,
              text: "9,1" },
            { tag: "effect on a device", list: Man.effectTypesFor(Man.DEVICE), stored: 1, text: "1,4,5,6" },
            { tag: "sounders on a device", list: Man.effectTypesFor(Man.DEVICE), stored: 2, text: "1,4,5,6,2" },
            { tag: "effect on a module", list: Man.effectTypesFor(Man.VIRTUAL_MODULE), stored: 4, text: "1,4" },
            { tag: "effect on a zone", list: Man.effectTypesFor(2), stored: 1, text: "1,2,3,4,5,6" }
        ]
    }
    function test_offeredTypes(data) {
        compare(Man.offered(data.list, data.stored), data.text)
    }

    function test_causeSubTypes_data() {
        return [
            { tag: "alarm", type: 1, kind: 2, values: [1, 2, 3, 4, 5, 6], def: 1 },
            { tag: "fault on a device", type: 2, kind: Man.DEVICE, values: [0, 1], def: 0 },
            { tag: "fault on a zone", type: 2, kind: 2, values: [0], def: 0 },
            { tag: "tech", type: 3, kind: 2, values: [0, 1], def: 0 },
            { tag: "key", type: 8, kind: Man.PANEL, values: [], def: null }
        ]
    }
    function test_causeSubTypes(data) {
        var sub = Man.causeSubTypes(data.type, data.kind)
        compare(sub.values, data.values)
        compare(sub.defaultValue, data.def)
    }

    function test_indexOfValue() {
        var list = [{ "text": "Alarm", "value": 1 }, { "text": "Fault", "value": 2 }, { "text": "Any", "value": 0 }]
        compare(Man.indexOfValue(list, 2), 1)
        compare(Man.indexOfValue(list, 0), 2)
        compare(Man.indexOfValue(list, 7), -1)
        compare(Man.indexOfValue([], 1), -1)
        compare(Man.indexOfValue(undefined, 1), -1)
    }
}
