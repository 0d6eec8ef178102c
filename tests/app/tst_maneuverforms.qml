import QtQuick
import QtTest
import AppSettings 1.0
import EntityMgrBridge 1.0
import Maneuver 1.0
import sources

TestCase {
    id: testCase
    name: "ManeuverForms"
    when: windowShown
    width: 900
    height: 600

    ManeuverModel { id: rules }
    Component { id: manComponent; ManEditor { width: 900; height: 500; entityMgr: rules; mode: 1 } }
    Component { id: causeComponent; CauseEditor { width: 900; height: 500; entityMgr: rules; mode: 1 } }
    Component { id: effectComponent; EffectEditor { width: 900; height: 500; entityMgr: rules; mode: 1 } }

    // Panel 0 with sounder defaults tone 5, volume 2, flash 1.
    function initTestCase() {
        var panel = EntityMgrBridge.getDefaultPanel()
        panel.panel = 0
        panel.slots = panel.slots || {}
        panel.slots.general = panel.slots.general || {}
        panel.slots.general.sounder_default_tone = 5
        panel.slots.general.sounder_default_volume = 2
        panel.slots.general.sounder_default_flash = 1
        verify(EntityMgrBridge.addEntity(panel))
        compare(EntityMgrBridge.getEntity("7,0").slots.general.sounder_default_tone, 5)
    }

    function effect(kindKey, kindValue, src, cmd) {
        var object = { "effect_id": 4, "man_id": 0, "cmd": cmd, "dly": 0,
                       "extra": { "source": { "src": src, "srcHuman": "Target", "txt": "", "icon": "" } } }
        object[kindKey] = kindValue
        return object
    }
    function cause(kindKey, kindValue, type, subType) {
        var object = { "cause_id": 0, "man_id": 0, "cnt": 1, "flags": 0, "remote": 0,
                       "evt": subType === undefined ? [type] : [type, subType],
                       "extra": { "source": { "srcHuman": "Source", "txt": "", "icon": "" }, "evt": { "remoteTxt": "" } } }
        object[kindKey] = kindValue
        return object
    }

    // A target with its panel, on no panel, or gone: the form loads and Sounders writes panel 0's
    // defaults; the sub-type bits survive.
    function test_sounders_data() {
        return [
            { tag: "device on panel 0", key: "dev", value: [1, 9], src: "[1,0,1,9]", cmd: 0x01000000, expected: 0x01001445 },
            { tag: "area, no panel", key: "area", value: 3, src: "[3,3]", cmd: 0x01000000, expected: 0x01001445 },
            { tag: "missing target, sub-type kept", key: "dev", value: [1, 9], src: "[1,0,7,99]", cmd: 0x01370000,
              expected: 0x01371445 }
        ]
    }
    function test_sounders(data) {
        var form = createTemporaryObject(effectComponent, testCase)
        form.set(effect(data.key, data.value, data.src, data.cmd), 0)
        verify(form.validation)
        compare(form.getData("sounderSettings", "hide"), true)
        form.checkData("advancedActivation", "1")
        compare(form.get().cmd, data.expected)
        compare(form.getData("sounderSettings", "hide"), false)
        form.checkData("sounder_default_tone", "31")
        form.checkData("sounder_default_volume", "3")
        form.checkData("sounder_default_flash", "2")
        compare(form.get().cmd & 0xffff, 0x1000 | (3 << 9) | (2 << 6) | 31)
        compare((form.get().cmd >>> 16) & 0xff, (data.expected >>> 16) & 0xff)
    }

    // Switched back from Generic, the combos show the defaults that Sounders wrote.
    function test_soundersShowWhatWasWritten() {
        var form = createTemporaryObject(effectComponent, testCase)
        form.set(effect("dev", [1, 9], "[1,0,1,9]", 0x01001009), 0)
        compare(form.getValue("sounder_default_tone"), "9")
        form.checkData("advancedActivation", "0")
        form.checkData("advancedActivation", "1")
        compare(form.get().cmd & 63, 5)
        compare(form.getValue("sounder_default_tone"), "5")
        compare(form.getValue("sounder_default_volume"), "2")
    }

    function test_offeredTypes_data() {
        return [
            { tag: "effect on a device", effect: true, key: "dev", value: [1, 9], type: 1, offered: "1,4,5,6" },
            { tag: "sounders kept on a device", effect: true, key: "dev", value: [1, 9], type: 2, offered: "1,4,5,6,2" },
            { tag: "effect on a module", effect: true, key: "vmodule", value: 1, type: 1, offered: "1,4" },
            { tag: "effect on a panel", effect: true, key: "panel", value: 0, type: 7, offered: "1,2,3,4,5,6,7" },
            { tag: "cause on a panel", effect: false, key: "panel", value: 0, type: 8, offered: "1,2,3,7,8" },
            { tag: "new cause on a module", effect: false, key: "vmodule", value: 1, type: 1, offered: "9,1" },
            { tag: "cause on a zone", effect: false, key: "zone", value: 2, type: 2, offered: "1,2,3" }
        ]
    }
    function test_offeredTypes(data) {
        var form = createTemporaryObject(data.effect ? effectComponent : causeComponent, testCase)
        form.set(data.effect ? effect(data.key, data.value, "", data.type << 24) : cause(data.key, data.value, data.type, 0), 0)
        compare(form.getData("type", "visibleItems"), data.offered)
        compare(form.getValue("type"), String(data.type))
    }

    function test_causeSubTypes_data() {
        return [
            { tag: "fault on a zone", key: "zone", value: 2, type: 2, sub: 0, visible: "0", hidden: false },
            { tag: "fault on a device", key: "dev", value: [1, 3], type: 2, sub: 1, visible: "0,1", hidden: false },
            { tag: "heat alarm kept", key: "zone", value: 2, type: 1, sub: 5, visible: "1,2,3,4,5,6", hidden: false },
            { tag: "key on a panel", key: "panel", value: 0, type: 8, sub: null, visible: "", hidden: true }
        ]
    }
    function test_causeSubTypes(data) {
        var form = createTemporaryObject(causeComponent, testCase)
        form.set(cause(data.key, data.value, data.type, data.sub), 0)
        compare(form.getData("subType", "visibleItems"), data.visible)
        compare(form.getData("subType", "hide"), data.hidden)
        compare(form.get().evt[1], data.sub)
    }

    // A type chosen takes its default subtype, or none when it takes none: the event holds the
    // type alone, as the readers take it. The type already held changes nothing.
    function test_causeTypeChosen_data() {
        return [
            { tag: "alarm to technical", evt: [1, 5], chosen: "3", result: [3, 0] },
            { tag: "alarm to reset", evt: [1, 5], chosen: "7", result: [7] },
            { tag: "reset to alarm", evt: [7], chosen: "1", result: [1, 1] },
            { tag: "alarm chosen again", evt: [1, 5], chosen: "1", result: [1, 5] },
            { tag: "reset chosen again", evt: [7], chosen: "7", result: [7] }
        ]
    }
    function test_causeTypeChosen(data) {
        var form = createTemporaryObject(causeComponent, testCase)
        form.set(cause("panel", 0, data.evt[0], data.evt[1]), 0)
        form.checkData("type", data.chosen)
        compare(form.get().evt, data.result)
        compare(form.getData("subType", "hide"), data.result.length < 2)
    }

    function test_causeChanges() {
        var form = createTemporaryObject(causeComponent, testCase)
        form.set(cause("zone", 2, 1, 5), 0)
        form.checkData("cnt", "0")
        verify(!form.validation)
        form.checkData("cnt", "12")
        verify(form.validation)
        compare(form.get().cnt, 12)
        form.checkData("logic", "true")
        compare(form.get().flags, 1)
    }

    // Stored values without a name in the form's lists show by their numbers (the rule lists
    // leave them blank), and loading them writes nothing.
    function test_storedValuesShown_data() {
        return [
            { tag: "sounder tone 64, volume 5, flash 7", effect: true, cmd: 0x01000000 | (1 << 12) | (5 << 9) | (7 << 6) | 63,
              shown: { "type": "Activate all", "advancedActivation": "Sounders", "sounder_default_tone": "Tone 64",
                       "sounder_default_volume": "Volume 5", "sounder_default_flash": "Flash 7" } },
            { tag: "named sounder values", effect: true, cmd: 0x01000000 | (1 << 12) | (3 << 9) | (2 << 6) | 31,
              shown: { "sounder_default_tone": "Tone 32", "sounder_default_volume": "High", "sounder_default_flash": "Fast" } },
            { tag: "action 8", effect: true, cmd: 0x08000000, shown: { "type": "Action 8", "advancedActivation": "Generic" } },
            { tag: "advanced activation 3", effect: true, cmd: 0x01003000, shown: { "advancedActivation": "Activation 3" } },
            { tag: "alarm subtype 9", effect: false, evt: [1, 9], shown: { "type": "Alarm", "subType": "Subtype 9" } },
            { tag: "fault sounder on a zone", effect: false, evt: [2, 2], shown: { "type": "Fault", "subType": "Sounder" } },
            { tag: "event 12, subtype 3", effect: false, evt: [12, 3], shown: { "type": "Event 12", "subType": "Subtype 3" } },
            { tag: "reset, no subtype", effect: false, evt: [7], shown: { "type": "Reset" } }
        ]
    }
    function test_storedValuesShown(data) {
        // Shown, as the test case itself is not: the combos must be seen.
        var form = createTemporaryObject(data.effect ? effectComponent : causeComponent, testCase.parent)
        var item = data.effect ? effect("zone", 2, "[2,0,2]", data.cmd) : cause("zone", 2, data.evt[0], data.evt[1])
        form.set(item, 0)
        for (var key in data.shown) {
            var combo = findChild(form, "item_" + key).item
            tryCompare(combo, "displayText", data.shown[key], 5000, key)
            verify(combo.visible, key)
        }
        if (data.effect)
            compare(form.get().cmd, data.cmd)
        else
            compare(form.get().evt, data.evt)
    }

    function test_effectDelay() {
        var form = createTemporaryObject(effectComponent, testCase)
        form.set(effect("dev", [1, 9], "[1,0,1,9]", 0x01000000), 0)
        form.checkData("delay", "601")
        verify(!form.validation)
        form.checkData("delay", "30")
        verify(form.validation)
        compare(form.get().dly, 30)
    }

    // Typed into the delay box: the box keeps what was typed, a delay outside 0 to 600 comes
    // with its reason beside it and leaves the form without OK, one inside is what the effect holds.
    function test_effectDelayTyped_data() {
        return [
            { tag: "over the limit", typed: "700", valid: false },
            { tag: "one over", typed: "601", valid: false },
            { tag: "emptied", typed: "", valid: false },
            { tag: "the limit", typed: "600", valid: true },
            { tag: "none", typed: "0", valid: true }
        ]
    }
    function test_effectDelayTyped(data) {
        var form = createTemporaryObject(effectComponent, testCase)
        form.set(effect("dev", [1, 9], "[1,0,1,9]", 0x01000000), 0)
        var box = findChild(form, "item_delay").item
        var input = findChild(box, "input")
        input.forceActiveFocus()
        input.selectAll()
        keyClick(Qt.Key_Delete)
        for (var i = 0; i < data.typed.length; ++i)
            keyClick(data.typed[i])
        keyClick(Qt.Key_Return)
        compare(box.text, data.typed)
        compare(form.validation, data.valid)
        compare(form.getData("delayError", "hide"), data.valid)
        if (data.valid)
            compare(form.get().dly, Number(data.typed))
        else
            compare(form.getValue("delayError"), "Enter a delay from 0 to 600 seconds.")
    }

    function test_maneuverForm_data() {
        return [
            { tag: "or, flags kept", man: { "id": 6, "txt": "Hall", "flags": 5, "type": 1 }, change: null,
              logic: "false", result: { "flags": 5, "type": 1 } },
            { tag: "unconfigured shows and", man: { "id": 6, "txt": "", "flags": 1, "type": 0 }, change: null,
              logic: "true", result: { "flags": 1, "type": 0 } },
            { tag: "mode toggle replaces flags", man: { "id": 6, "txt": "", "flags": 5, "type": 1 },
              change: ["enabled", "false"], logic: "false", result: { "flags": 0, "type": 1 } },
            { tag: "logic to and", man: { "id": 6, "txt": "", "flags": 1, "type": 1 }, change: ["logic", "true"],
              logic: "false", result: { "flags": 1, "type": 2 } }
        ]
    }
    function test_maneuverForm(data) {
        var form = createTemporaryObject(manComponent, testCase)
        form.set(JSON.parse(JSON.stringify(data.man)), 2)
        compare(form.getValue("manId"), "3")
        compare(form.getValue("logic"), data.logic)
        if (data.change)
            form.checkData(data.change[0], data.change[1])
        compare(form.get().flags, data.result.flags)
        compare(form.get().type, data.result.type)
    }

    function test_rawRow_data() {
        return [
            { tag: "developer false", stored: "false", hidden: true },
            { tag: "developer true", stored: "true", hidden: false }
        ]
    }
    function test_rawRow(data) {
        AppSettings.setVal("developerMode", data.stored)
        var form = createTemporaryObject(manComponent, testCase)
        form.set({ "id": 1, "txt": "", "flags": 1, "type": 1 }, 0)
        compare(form.getData("rawCol", "hide"), data.hidden)
        form.checkData("raw", "{\"id\": 1, \"txt\": \"Raw\", \"flags\": 0, \"type\": 2}")
        compare(form.get().txt, "Raw")
        AppSettings.setVal("developerMode", "false")
    }

    function test_screenshots() {
        var form = createTemporaryObject(effectComponent, testCase)
        form.set(effect("dev", [1, 9], "[1,0,1,9]", 0x01001445), 0)
        waitForRendering(form)
        screenshots.save(form, "effect-form")
        var causeForm = createTemporaryObject(causeComponent, testCase)
        causeForm.set(cause("zone", 2, 1, 5), 0)
        waitForRendering(causeForm)
        screenshots.save(causeForm, "cause-form")
    }
}
