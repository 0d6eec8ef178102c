import QtQuick
import AppSettings 1.0
import Defines 1.0
import widgets

// The maneuver form: description, enabled and logic.
DynamicForm {
    id: manForm

    property var man: ({})
    property bool validation: false
    property var entityMgr: null
    property int mode: 0

    editMode: mode !== 0
    model: [
        { "label": qsTr("ID"), "rowSpacing": 5, "content": [{ "type": Defines.DynamicForm.Label, "key": "manId", "value": "0" }] },
        { "label": qsTr("Description"), "rowSpacing": 5,
          "content": [{ "type": Defines.DynamicForm.EditBox, "key": "description", "maxLength": Defines.MAX_DESCRIPTION_LENGTH,
                        "tip": qsTr("Enter maneuver description") }] },
        { "label": qsTr("Mode"), "rowSpacing": 5,
          "content": [{ "type": Defines.DynamicForm.ToggleText, "key": "enabled", "value": "true",
                        "offText": qsTr("disabled"), "onText": qsTr("enabled") }] },
        { "label": qsTr("Logic"), "rowSpacing": 5,
          "content": [{ "type": Defines.DynamicForm.SwitchText, "key": "logic", "value": "true",
                        "leftText": qsTr("or"), "rightText": qsTr("and") }] },
        { "label": qsTr("Raw"), "key": "rawCol", "hide": true, "rowSpacing": 5,
          "content": [{ "type": Defines.DynamicForm.EditBox, "key": "raw", "value": "" }] }
    ]

    function set(item, row) {
        man = item
        if (row !== undefined)
            setValue("manId", row + 1)
        setValue("description", item.txt)
        setValue("enabled", (item.flags & 1) ? "true" : "false")
        setValue("logic", item.type === 1 ? "false" : "true")
        setData("rawCol", "hide", AppSettings.getVal("developerMode") === "false")
        setValue("raw", JSON.stringify(man))
        validation = true
    }
    function get() { return man }
    function getValue(role) { return getData(role, "value") }

    function keyOf(index) {
        return typeof index === "string" ? index : getData(index, "key")
    }
    function checkData(index, value) {
        switch (keyOf(index)) {
        case "description": man.txt = value; break
        case "enabled": man.flags = String(value) === "true" ? 1 : 0; break
        case "logic": man.type = String(value) === "true" ? 2 : 1; break
        case "raw":
            try { set(JSON.parse(value)) } catch (e) { }
            break
        }
    }
    onDataUpdated: function (index, value) { checkData(index, value) }
    onDataChanged: function (index, value) { checkData(index, value) }
}
