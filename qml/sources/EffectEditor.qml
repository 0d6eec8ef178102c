import QtQuick
import AppSettings 1.0
import Defines 1.0
import EntityMgrBridge 1.0
import Tools 1.0
import widgets
import "qrc:/tools/common.js" as Common
import "qrc:/sources/maneuvers.js" as Man

// The effect form: effect type, delay and the sounder settings, all but the delay held in
// the effect's command word.
DynamicForm {
    id: effectForm

    enum AdvancedActivation { Generic, Sounders, Estinguishing, Conventional }

    property var effect: ({})
    property var panelConfig: ({})
    property var sounderDefaults: Man.sounderDefaults(null, null)
    property bool validation: false
    property var entityMgr: null
    property int mode: 0

    editMode: mode !== 0

    Tools { id: tools }

    function typeEntries() {
        return Man.EFFECT_TYPES.map(function (type) {
            return { "text": entityMgr ? tools.toUppercase(entityMgr.effectEvtToString(type), 0, 1) : "",
                     "value": String(type) }
        })
    }
    function numbered(count, name) {
        var list = []
        for (var i = 0; i < count; ++i)
            list.push({ "text": name.arg(i + 1), "value": String(i) })
        return list
    }
    function named(texts) {
        return texts.map(function (text, i) { return { "text": text, "value": String(i) } })
    }
    function advancedEntries() { return named([qsTr("Generic"), qsTr("Sounders")]) }
    function toneEntries() { return numbered(32, qsTr("Tone %1")) }
    function volumeEntries() { return named([qsTr("Off"), qsTr("Low"), qsTr("Normal"), qsTr("High")]) }
    function flashEntries() { return named([qsTr("Off"), qsTr("Slow"), qsTr("Fast")]) }
    // A stored value the combo does not list, named by its number where it has no name, so the
    // form shows what OK keeps.
    function stored(key, entries, value, textOf) {
        var text = entityMgr ? tools.toUppercase(textOf(value), 0, 1) : String(value)
        setData(key, "list", Man.withStored(entries, value, text))
    }

    model: [
        { "label": qsTr("ID"), "rowSpacing": 5, "content": [{ "type": Defines.DynamicForm.Label, "key": "id", "value": "0" }] },
        { "label": qsTr("Destination"), "rowSpacing": 5,
          "content": [{ "type": Defines.DynamicForm.Icon, "key": "entityIcon", "iconSize": 20 },
                      { "type": Defines.DynamicForm.Label, "key": "entityTxt" }] },
        { "label": qsTr("Type"), "rowSpacing": 5,
          "content": [{ "type": Defines.DynamicForm.ComboBox, "key": "type", "itemWidth": 400, "value": "1",
                        "list": typeEntries() }] },
        { "label": qsTr("Delay (s)"), "rowSpacing": 5,
          "content": [{ "type": Defines.DynamicForm.EditBox, "key": "delay", "itemWidth": 70, "value": "0", "maxLength": 3,
                        "min": 0, "max": Defines.MAX_EFFECT_DELAY, "keepOutOfRange": true },
                      { "type": Defines.DynamicForm.Label, "key": "delayError", "value": "", "hide": true,
                        "textColor": "red" }] },
        { "label": qsTr("Advanced activation"), "rowSpacing": 5,
          "content": [{ "type": Defines.DynamicForm.ComboBox, "key": "advancedActivation", "itemWidth": 150, "value": "0",
                        "list": advancedEntries() }] },
        { "label": qsTr("Sounder settings"), "key": "sounderSettings", "hide": true, "rowSpacing": 5,
          "content": [{ "type": Defines.DynamicForm.Label, "value": qsTr("Tone") },
                      { "type": Defines.DynamicForm.ComboBox, "key": "sounder_default_tone", "itemWidth": 150, "value": "0",
                        "list": toneEntries() },
                      { "type": Defines.DynamicForm.Label, "value": qsTr("Volume") },
                      { "type": Defines.DynamicForm.ComboBox, "key": "sounder_default_volume", "itemWidth": 150, "value": "0",
                        "list": volumeEntries() },
                      { "type": Defines.DynamicForm.Label, "value": qsTr("Flash") },
                      { "type": Defines.DynamicForm.ComboBox, "key": "sounder_default_flash", "itemWidth": 150, "value": "0",
                        "list": flashEntries() }] },
        { "label": qsTr("Raw"), "key": "rawCol", "hide": true, "labelHeight": 60, "rowSpacing": 5,
          "content": [{ "type": Defines.DynamicForm.EditBox, "key": "raw", "itemHeight": 60 }] }
    ]

    // The form's one delay rule, for the delay box and for an effect put in whole (the Raw
    // box): a delay outside 0 to the panel's limit stays as given, the form says why and
    // keeps OK disabled.
    function checkDelay(value) {
        var seconds = Number(value)
        validation = String(value) !== "" && seconds >= 0 && seconds <= Defines.MAX_EFFECT_DELAY
        showDelayLimit(!validation)
    }

    // Why OK cannot be pressed: the delay stays as typed, beside the panel's limit.
    function showDelayLimit(shown) {
        setValue("delayError", shown ? qsTr("Enter a delay from 0 to %1 seconds.").arg(Defines.MAX_EFFECT_DELAY) : "")
        setData("delayError", "hide", !shown)
    }

    function showSounder(sounder) {
        // A value past the lists (read from a panel or a file) gets an entry of its own.
        stored("sounder_default_tone", toneEntries(), sounder.tone, function (v) { return entityMgr.toneToString(v) })
        stored("sounder_default_volume", volumeEntries(), sounder.volume, function (v) { return entityMgr.volumeToString(v) })
        stored("sounder_default_flash", flashEntries(), sounder.flash, function (v) { return entityMgr.flashToString(v) })
        setValue("sounder_default_tone", sounder.tone)
        setValue("sounder_default_volume", sounder.volume)
        setValue("sounder_default_flash", sounder.flash)
    }

    // A target with no panel (area, group, virtual module) or one that is gone takes panel 0's
    // defaults, or a new panel's when there is none, so the form always loads.
    function set(item, row) {
        var kind = EntityMgrBridge.getTypeFromJson(item)
        var source = item.extra && item.extra.source ? item.extra.source : {}
        var address = Array.isArray(source.src) ? source.src.join(",") : String(source.src || "")
        var target = address !== "" ? EntityMgrBridge.getEntity(address) : {}
        var panelNumber = target && target.panel !== undefined ? target.panel : -1
        panelConfig = panelNumber >= 0
                ? EntityMgrBridge.getEntity(Common.entityToSrc({ "type": Defines.PANEL, "panel": 0, "loop": 0, "id": panelNumber }))
                : {}
        var firstPanel = EntityMgrBridge.getEntity(Common.entityToSrc({ "type": Defines.PANEL, "panel": 0, "loop": 0, "id": 0 }))
        sounderDefaults = Man.sounderDefaults(panelConfig, firstPanel)
        showSounder(sounderDefaults)

        effect = item
        var cmd = Number(effect.cmd) >>> 0
        setValue("id", item.effect_id + 1)
        stored("type", typeEntries(), Man.field(cmd, Man.TYPE_BITS), function (v) { return entityMgr.effectEvtToString(v) })
        setValue("type", Man.field(cmd, Man.TYPE_BITS))
        setValue("entityTxt", String(source.srcHuman || "") + ": " + String(source.txt || ""))
        setValue("delay", item.dly)
        setValue("entityIcon", source.icon || "")
        var advanced = Man.field(cmd, Man.ADVANCED_BITS)
        setData("advancedActivation", "list", Man.withStored(advancedEntries(), advanced, qsTr("Activation %1").arg(advanced)))
        setValue("advancedActivation", advanced)
        setData("sounderSettings", "hide", advanced !== 1)
        if (advanced === 1)
            showSounder({ "tone": Man.field(cmd, Man.TONE_BITS), "volume": Man.field(cmd, Man.VOLUME_BITS),
                          "flash": Man.field(cmd, Man.FLASH_BITS) })
        // A stored type outside the kind's list is offered too, so the form shows what Ok keeps.
        setData("type", "visibleItems", Man.offered(Man.effectTypesFor(kind), Man.field(cmd, Man.TYPE_BITS)))
        setData("rawCol", "hide", AppSettings.getVal("developerMode") === "false")
        setValue("raw", JSON.stringify(effect))
        // An effect stored without a delay has none to check.
        checkDelay(item.dly === undefined ? 0 : item.dly)
    }
    function get() { return effect }
    function getValue(role) { return getData(role, "value") }

    function checkData(index, value) {
        var key = typeof index === "string" ? index : getData(index, "key")
        var cmd = Number(effect.cmd) >>> 0
        switch (key) {
        case "type": effect.cmd = Man.withField(cmd, Number(value), Man.TYPE_BITS); break
        case "delay":
            effect.dly = Number(value)
            checkDelay(value)
            break
        case "advancedActivation":
            cmd = Man.withField(cmd, Number(value), Man.ADVANCED_BITS)
            setData("sounderSettings", "hide", Number(value) !== 1)
            if (Man.field(cmd, Man.ADVANCED_BITS) === 1) {
                cmd = Man.withSounder(cmd, sounderDefaults)
                // The combos show what was written.
                showSounder(sounderDefaults)
            }
            effect.cmd = cmd
            break
        case "sounder_default_tone": effect.cmd = Man.withField(cmd, Number(value), Man.TONE_BITS); break
        case "sounder_default_volume": effect.cmd = Man.withField(cmd, Number(value), Man.VOLUME_BITS); break
        case "sounder_default_flash": effect.cmd = Man.withField(cmd, Number(value), Man.FLASH_BITS); break
        case "raw":
            try { set(JSON.parse(value)) } catch (e) { }
            break
        }
    }
    onDataUpdated: function (index, value) { checkData(index, value) }
    onDataChanged: function (index, value) { checkData(index, value) }
}
