import QtQuick
import QtTest
import Defines 1.0
import EntityMgrBridge 1.0
import EditorTest 1.0
import sources
import "editorfacility.js" as Facility
import "waits.js" as Waits

// The panel form on the real store.
TestCase {
    id: testCase
    name: "EditorPanel"
    width: 900
    height: 700
    when: windowShown
    visible: true

    Component { id: panelEditor; PanelEditor { width: 800; height: 600 } }

    readonly property var slots: ({
        vyr: { connectionType: 1, connectionUrl: "10.0.0.5", connectionPort: 6001, userName: "",
               userPsw: 1234, syncDateTime: "true" },
        info: { panel: "Main panel", ver: "1.2", install: "Shop", contact: "555" },
        general: { enc_type: 0, enc_lvl: 60, test_timeout: 24, flags: 1 | 1024, sounder_default_tone: 3,
                   sounder_default_volume: 2, sounder_default_flash: 1, ver: "g1" },
        gui: { timeout: 120, flags: 4, ver: "u1" },
        delay: { flags: 2, delay1: 10, delay2: 100, inc: 5, mode: 1, timestamp_init: 0, timestamp_end: 0,
                 type: 1, range: 5, count: 2, ver: "d1" },
        net: { node: 1, mode: 0, cmd_filt: 0, evt_filt: 0, key_filt: 0, ver: "n1" },
        ip: { mode: 1, ip: "192.168.1.9", msk: "255.255.255.0", gw: "192.168.1.1", dns: "8.8.8.8",
              dns2: "1.1.1.1", ver: "i1" }
    })

    function init() {
        var doc = JSON.parse(Facility.small())
        doc.panels["0"].settings.slots = slots
        verify(EditorFixture.fill(JSON.stringify(doc)))
    }

    function cleanup() {
        serialPorts.useSystemPorts()
    }

    function loaded(props) {
        var ed = createTemporaryObject(panelEditor, testCase, props || {})
        verify(ed)
        ed.mode = 1
        ed.load("7,0")
        return ed
    }

    function enter(ed, key, value) {
        ed.setValue(key, value)
        ed.dataUpdated(ed.getIndex("key", key), value)
    }

    function type(ed, key, value) {
        ed.dataChanged(ed.getIndex("key", key), value)
    }

    // The small facility, its panel's link differing from `slots` by the members of `link`.
    function fillWithLink(link) {
        var doc = JSON.parse(Facility.small())
        var s = JSON.parse(JSON.stringify(slots))
        for (var key in link)
            s.vyr[key] = link[key]
        doc.panels["0"].settings.slots = s
        verify(EditorFixture.fill(JSON.stringify(doc)))
    }

    function storedPanel(n) { return JSON.parse(EditorFixture.entityText("7," + (n || 0))) }

    function test_loadValues_data() {
        return [
            { tag: "url", key: "vyr.connectionUrl", value: "10.0.0.5" },
            { tag: "port", key: "vyr.connectionPort", value: "6001" },
            { tag: "password", key: "vyr.userPsw", value: "1234" },
            { tag: "name", key: "info.panel", value: "Main panel" },
            { tag: "buzzer bit", key: "general.flags:0", value: "true" },
            { tag: "open loop bit", key: "general.flags:10", value: "true" },
            { tag: "fault relay bit", key: "general.flags:7", value: "false" },
            { tag: "gui bit 2", key: "gui.flags:2", value: "true" },
            { tag: "gui bit 0", key: "gui.flags:0", value: "false" },
            { tag: "confirmation bit", key: "delay.flags:1", value: "true" },
            { tag: "combo", key: "delay.type", value: "1" },
            { tag: "address", key: "ip.gw", value: "192.168.1.1" }
        ]
    }
    function test_loadValues(d) {
        var ed = loaded()
        compare(ed.getValue(d.key), d.value)
        verify(ed.validation)
    }

    function test_visibility_data() {
        return [
            { tag: "threshold with event type none", key: "rowEncLvl", hidden: true },
            { tag: "delay rows without delay mode", key: "rowDelay1", hidden: true },
            { tag: "confirmation rows", key: "rowConfirmCount", hidden: false },
            { tag: "static address", key: "rowIp", hidden: false },
            { tag: "port for TCP", key: "vyr.connectionPort", hidden: false },
            { tag: "refresh only for USB", key: "commRefresh", hidden: true },
            { tag: "raw outside developer mode", key: "rowRaw", hidden: true }
        ]
    }
    function test_visibility(d) {
        var ed = loaded()
        compare(ed.getData(d.key, "hide"), d.hidden)
    }

    function test_visibilityFollowsChanges() {
        var ed = loaded()
        enter(ed, "general.enc_type", "2")
        verify(!ed.getData("rowEncLvl", "hide"))
        enter(ed, "delay.flags:0", "true")
        verify(!ed.getData("rowDelay1", "hide"))
        enter(ed, "ip.mode", "3")
        verify(ed.getData("rowIp", "hide"))
        verify(!ed.getData("rowDns", "hide"))
        enter(ed, "ip.mode", "0")
        verify(ed.getData("rowDns2", "hide"))
    }

    function test_complianceWarnings_data() {
        return [
            { tag: "buzzer off loaded", key: null, warn: 0, shown: true },
            { tag: "open loop fault on loaded", key: null, warn: 10, shown: false },
            { tag: "open loop fault cleared", key: "general.flags:10", value: "false", warn: 10, shown: true },
            { tag: "fault relay ticked", key: "general.flags:7", value: "true", warn: 7, shown: true },
            { tag: "buzzer cleared", key: "general.flags:0", value: "false", warn: 0, shown: false }
        ]
    }
    function test_complianceWarnings(d) {
        var ed = loaded()
        if (d.key) enter(ed, d.key, d.value)
        compare(ed.getData("warnIcon" + d.warn, "hide"), !d.shown)
        compare(ed.getData("warnText" + d.warn, "hide"), !d.shown)
    }

    function test_flagBitsSaved() {
        var ed = loaded()
        enter(ed, "general.flags:7", "true")
        enter(ed, "general.flags:0", "false")
        enter(ed, "gui.flags:0", "true")
        compare(ed.getValue("general.flags"), String(1024 | 128))
        verify(ed.save())
        var p = storedPanel()
        compare(p.slots.general.flags, 1024 | 128)
        compare(p.slots.gui.flags, 5)
    }

    function test_onlyConnection() {
        var ed = loaded({ onlyConnection: true })
        var shown = []
        for (var r = 0; r < ed.model.length; ++r)
            if (!ed.model[r].hide) shown.push(ed.model[r].key)
        compare(shown, ["rowConnectionSection", "rowConnection", "rowUser", "rowDateTime"])
    }

    function test_savedObject() {
        var ed = loaded()
        enter(ed, "info.panel", "North")
        enter(ed, "gui.timeout", "300")
        verify(ed.save())
        var p = storedPanel()
        compare(p.txt, "North")
        compare(p.slots.info.panel, "North")
        compare(p.slots.gui.timeout, 300)
        compare(p.slots.vyr.connectionType, 1)
        compare(p.slots.vyr.userPsw, 1234)
    }

    // A panel's name takes its own 32 characters; a longer one (put in past the box) is refused
    // and the stored panel keeps its name.
    function test_panelNameLength_data() {
        return [
            { tag: "31 characters", length: 31, saved: true },
            { tag: "at the limit", length: Defines.MAX_PANEL_NAME_LENGTH, saved: true },
            { tag: "past the limit", length: Defines.MAX_PANEL_NAME_LENGTH + 1, saved: false }
        ]
    }
    function test_panelNameLength(data) {
        compare(Defines.MAX_PANEL_NAME_LENGTH, 32)
        var ed = loaded()
        var name = "N".repeat(data.length)
        enter(ed, "info.panel", name)
        compare(ed.save(), data.saved)
        compare(storedPanel().txt, data.saved ? name : "Main panel")
    }

    // A panel whose file holds a partial delay block, a block the form does not show and none
    // of the general, GUI and network blocks: an untouched OK writes nothing; a changed field
    // is written alone over the stored blocks, which keep everything else (a flags word the bits
    // the form does not show); Restore Defaults writes the fields the form shows, no more.
    readonly property var partialSlots: ({
        vyr: slots.vyr,
        info: { panel: "Main panel", ver: "1.2" },
        delay: { flags: 2 | 64, delay1: 10 },
        bios: { ver: 7, mark: 1, loops: 4 }
    })
    function test_writesOnlyWhatChanged_data() {
        return [
            { tag: "nothing changed", edits: [], written: {} },
            { tag: "a field missing from its block", edits: [["delay.count", "3"]], written: { delay: { count: 3 } } },
            { tag: "a field of a missing block", edits: [["gui.timeout", "30"]], written: { gui: { timeout: 30 } } },
            { tag: "a bit of a missing word", edits: [["general.flags:7", "true"]], written: { general: { flags: 128 } } },
            { tag: "a bit of a stored word", edits: [["delay.flags:0", "true"]], written: { delay: { flags: 2 | 64 | 1 } } },
            { tag: "a changed field put back", edits: [["delay.delay1", "20"], ["delay.delay1", "10"]], written: {} },
            { tag: "a default typed as shown", edits: [["net.node", "0"], ["general.flags:4", "false"]], written: {} },
            { tag: "the name", edits: [["info.panel", "North"]], written: { info: { panel: "North" } }, txt: "North" },
            { tag: "nothing changed, no delay block", slots: slotsWithoutDelay, edits: [], written: {} },
            { tag: "another block, no delay block", slots: slotsWithoutDelay, edits: [["gui.timeout", "30"]],
              written: { gui: { timeout: 30 } } }
        ]
    }
    // A panel that holds no delay block: the form shows the defaults, and writes none of them
    // unless the installer changes one.
    readonly property var slotsWithoutDelay: ({
        vyr: slots.vyr,
        info: { panel: "Main panel", ver: "1.2" },
        bios: { ver: 7, mark: 1, loops: 4 }
    })
    function test_writesOnlyWhatChanged(data) {
        var doc = JSON.parse(Facility.small())
        doc.panels["0"].settings.slots = data.slots || partialSlots
        verify(EditorFixture.fill(JSON.stringify(doc)))
        var before = EditorFixture.storeText()
        var expected = JSON.parse(JSON.stringify(storedPanel()))
        for (var block in data.written) {
            if (!expected.slots[block]) expected.slots[block] = {}
            for (var field in data.written[block])
                expected.slots[block][field] = data.written[block][field]
        }
        if (data.txt) expected.txt = data.txt
        var ed = loaded()
        for (var i = 0; i < data.edits.length; ++i)
            enter(ed, data.edits[i][0], data.edits[i][1])
        verify(ed.validation)
        verify(ed.save())
        compare(storedPanel(), expected)
        if (Object.keys(data.written).length === 0)
            compare(EditorFixture.storeText(), before, "nothing is written")
    }

    function test_restoreDefaultsWritesTheShownFields() {
        var doc = JSON.parse(Facility.small())
        doc.panels["0"].settings.slots = partialSlots
        verify(EditorFixture.fill(JSON.stringify(doc)))
        var defaults = EntityMgrBridge.getDefaultPanel().slots
        var ed = loaded()
        ed.restoreDefaults()
        verify(ed.save())
        var p = storedPanel()
        compare(p.slots.bios, partialSlots.bios, "the panel's own block stays")
        compare(p.slots.info.ver, "1.2", "versions stay")
        compare(p.slots.gui.ver, undefined, "no version is made up")
        compare(p.slots.gui.timeout, defaults.gui.timeout)
        compare(p.slots.delay.flags, defaults.delay.flags)
        compare(p.slots.general.flags, defaults.general.flags)
    }

    // A panel that sent no texts (a download of empty settings): they show empty and OK keeps
    // them absent.
    function test_absentTextsStayAbsent() {
        var doc = JSON.parse(Facility.small())
        doc.panels["0"].settings.txt = ""
        doc.panels["0"].settings.slots = { vyr: slots.vyr, info: { ver: "1.2" } }
        verify(EditorFixture.fill(JSON.stringify(doc)))
        var ed = loaded()
        verify(ed.getValue("info.panel") !== "-1")
        var keys = ["info.install", "info.contact"]
        for (var i = 0; i < keys.length; ++i)
            compare(ed.getValue(keys[i]), "", keys[i])
        verify(ed.save())
        var p = storedPanel()
        for (var j = 0; j < keys.length; ++j)
            compare(p.slots.info[keys[j].split(".")[1]], undefined, keys[j])
        verify(p.txt !== "-1" && p.txt !== "undefined")
    }

    // Switching to TCP-IP with a port name in the URL clears it, so OK cannot be pressed.
    function test_connectionTypeSwitch() {
        var ed = loaded()
        enter(ed, "vyr.connectionType", String(Defines.SERIAL))
        // The ports are looked for on a worker: the form says so until they are known.
        compare(ed.getValue("vyr.connectionUrl"), "Looking for ports...")
        verify(!ed.validation)
        var ports = EntityMgrBridge.searchCommPorts()
        var port = ports.length > 0 ? ports[0] : "not found"
        tryVerify(function () { return ed.getValue("vyr.connectionUrl") === port }, Waits.timeout, "the port found is shown")
        compare(ed.getValue("vyr.labelUrl"), "COMM port:")
        verify(ed.getData("vyr.connectionUrl", "disabled"))
        verify(ed.validation)
        enter(ed, "vyr.connectionType", String(Defines.TCP_IP))
        compare(ed.getValue("vyr.connectionUrl"), "")
        compare(ed.getValue("vyr.labelUrl"), "URL")
        verify(!ed.validation)
        enter(ed, "vyr.connectionUrl", "10.1.1.1")
        verify(ed.validation)
    }

    // A network link's address shows as stored; one the link cannot take, or none, holds OK
    // back with the reason next to the field.
    function test_storedAddressAndItsReason_data() {
        return [
            { tag: "bracketed IPv6", stored: "[::1]", tip: "Invalid address", valid: false },
            { tag: "none", stored: "", tip: "Address required", valid: false },
            { tag: "IPv6", stored: "::1", tip: "", valid: true },
            { tag: "host name", stored: "panel-3.local", tip: "", valid: true }
        ]
    }
    function test_storedAddressAndItsReason(d) {
        fillWithLink({ connectionUrl: d.stored })
        var ed = loaded()
        compare(ed.getValue("vyr.connectionUrl"), d.stored)
        compare(ed.getData("vyr.connectionUrl", "errorTip"), d.tip)
        compare(ed.validation, d.valid)
    }

    // A search that finds no port shows its placeholder, which is never saved as the port: a
    // stored serial link keeps its port, an address of another link is dropped.
    function test_noPortFoundIsNeverStored_data() {
        return [
            { tag: "stored serial link", type: Defines.SERIAL, url: "/dev/ttyUSB3", kept: "/dev/ttyUSB3" },
            { tag: "network link switched to USB", type: Defines.TCP_IP, url: "10.0.0.5", kept: "" }
        ]
    }
    function test_noPortFoundIsNeverStored(data) {
        serialPorts.plug([])
        fillWithLink({ connectionType: data.type, connectionUrl: data.url })
        var ed = loaded()
        if (data.type !== Defines.SERIAL)
            enter(ed, "vyr.connectionType", String(Defines.SERIAL))
        tryVerify(function () { return ed.getValue("vyr.connectionUrl") === "not found" }, Waits.timeout,
                  "the form says no port was found")
        verify(ed.validation)
        verify(ed.save())
        compare(storedPanel().slots.vyr.connectionType, Defines.SERIAL)
        compare(storedPanel().slots.vyr.connectionUrl, data.kept)
    }

    // Validation covers every shown field, whatever was handled last.
    function test_validationCoversEveryField_data() {
        return [
            { tag: "url emptied then valid count", first: ["vyr.connectionUrl", ""], then: ["delay.count", "2"] },
            { tag: "port emptied then valid timeout", first: ["vyr.connectionPort", ""], then: ["gui.timeout", "10"] },
            { tag: "count 0 then valid node", first: ["delay.count", "0"], then: ["net.node", "3"] },
            { tag: "address 999 then valid gateway", first: ["ip.ip", "999.1.1.1"], then: ["ip.gw", "10.0.0.1"] }
        ]
    }
    function test_validationCoversEveryField(d) {
        var ed = loaded()
        type(ed, d.first[0], d.first[1])
        verify(!ed.validation)
        enter(ed, d.then[0], d.then[1])
        verify(!ed.validation)
    }

    // An invalid value never enters the edited panel; a typed valid one does.
    function test_onlyValidValuesEnterPanel() {
        var ed = loaded()
        type(ed, "gui.timeout", "700")
        compare(ed.entity.slots.gui.timeout, 120)
        type(ed, "ip.ip", "999.1.1.1")
        compare(ed.entity.slots.ip.ip, "192.168.1.9")
        type(ed, "delay.count", "3")
        compare(ed.entity.slots.delay.count, 3)
        type(ed, "info.contact", "556")
        compare(ed.entity.slots.info.contact, "556")
        // The boxes put back their last accepted text.
        type(ed, "gui.timeout", "120")
        type(ed, "ip.ip", "192.168.1.9")
        verify(ed.validation)
        // Number of alarms: 0 clears validation, 2 sets it again.
        type(ed, "delay.count", "0")
        verify(!ed.validation)
        type(ed, "delay.count", "2")
        verify(ed.validation)
    }

    // The installer code never shows in clear; masked raw text keeps it.
    function test_passwordHidden() {
        var ed = loaded()
        verify(ed.getData("vyr.userPsw", "password"))
        compare(ed.getValue("vyr.userPsw"), "1234")
        var raw = ed.getValue("raw")
        verify(raw.indexOf("1234") < 0)
        verify(raw.indexOf("***") > 0)
        var edited = JSON.parse(raw)
        edited.slots.info.contact = "999"
        enter(ed, "raw", JSON.stringify(edited))
        compare(ed.entity.slots.info.contact, "999")
        compare(ed.entity.slots.vyr.userPsw, 1234)
        compare(ed.getValue("vyr.userPsw"), "1234")
    }

    function test_invalidRawIgnored() {
        var ed = loaded()
        enter(ed, "raw", "{\"panel\": ")
        compare(ed.entity.slots.info.panel, "Main panel")
        enter(ed, "raw", "[1, 2]")
        compare(ed.entity.slots.info.panel, "Main panel")
    }

    // Restore Defaults fills the form only; the store changes on save.
    function test_restoreDefaultsChangesFormOnly() {
        var ed = loaded()
        var defaults = EntityMgrBridge.getDefaultPanel()
        ed.restoreDefaults()
        compare(ed.getValue("gui.timeout"), String(defaults.slots.gui.timeout))
        compare(storedPanel().slots.gui.timeout, 120)
        verify(ed.save())
        compare(storedPanel().slots.gui.timeout, defaults.slots.gui.timeout)
    }

    // The form saves the panel it loaded.
    function test_savesLoadedPanel() {
        var second = EntityMgrBridge.getDefaultPanel()
        second.panel = 1
        second.txt = "Second"
        second.slots.info.panel = "Second"
        verify(EntityMgrBridge.addEntity(second))
        var ed = createTemporaryObject(panelEditor, testCase)
        ed.mode = 1
        ed.load("7,1")
        enter(ed, "info.panel", "Second B")
        verify(ed.save())
        compare(storedPanel(1).slots.info.panel, "Second B")
        compare(storedPanel(0).slots.info.panel, "Main panel")
        compare(storedPanel(0).txt, "Main panel")
    }

    // No panel behind the source: the default blocks show; saving adds panel 0.
    function test_defaultPanel() {
        EditorFixture.clear()
        var ed = createTemporaryObject(panelEditor, testCase)
        ed.mode = 1
        ed.load("7,0")
        tryVerify(function () { return ed.validation }, Waits.timeout, "the form is valid once its port is known")
        compare(ed.getValue("vyr.userPsw"), String(Defines.DefaultInstallerPsw))
        verify(ed.save())
        verify(EditorFixture.entityText("7,0") !== "")
    }

    // A stored type that the combo lacks counts as not serial.
    function test_unknownConnectionType() {
        fillWithLink({ connectionType: Defines.CLOUD })
        var ed = loaded()
        compare(ed.getValue("vyr.labelUrl"), "URL")
        verify(ed.getData("vyr.connectionPort", "hide"))
        verify(!ed.getData("vyr.connectionUrl", "disabled"))
    }
}
