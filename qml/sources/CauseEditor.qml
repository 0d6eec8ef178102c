import QtQuick
import AppSettings 1.0
import Defines 1.0
import EntityMgrBridge 1.0
import Maneuver 1.0
import Tools 1.0
import widgets
import "qrc:/sources/maneuvers.js" as Man

// The cause form: event type and sub-type offered by the kind of the source, logic not and
// the number of events.
DynamicForm {
    id: causeForm

    property var cause: ({})
    property int entityType: 0
    property bool validation: false
    property var entityMgr: null
    property int mode: 0

    editMode: mode !== 0

    Tools { id: tools }

    function text(type, subType) {
        if (!entityMgr || type === undefined || type === null)
            return ""
        var raw = subType === undefined ? entityMgr.causeEvtToString(type) : entityMgr.causeEvtToString(type, subType)
        return tools.toUppercase(raw, 0, 1)
    }
    function entries(type, values) {
        return values.map(function (value) { return { "text": type === undefined ? text(value) : text(type, value),
                                                      "value": String(value) } })
    }

    model: [
        { "label": qsTr("ID"), "rowSpacing": 5, "content": [{ "type": Defines.DynamicForm.Label, "key": "id", "value": "0" }] },
        { "label": qsTr("Source"), "rowSpacing": 5,
          "content": [{ "type": Defines.DynamicForm.Icon, "key": "entityIcon", "iconSize": 20 },
                      { "type": Defines.DynamicForm.Label, "key": "entityTxt" }] },
        { "label": qsTr("Event"), "rowSpacing": 5,
          "content": [{ "type": Defines.DynamicForm.ComboBox, "key": "type", "itemWidth": 300, "value": "0",
                        "list": entries(undefined, Man.CAUSE_TYPES) },
                      { "type": Defines.DynamicForm.Label, "key": "subTypeTxt", "value": qsTr("Type") },
                      { "type": Defines.DynamicForm.ComboBox, "key": "subType", "itemWidth": 300, "value": "0", "list": [] }] },
        { "label": qsTr("Logic"), "rowSpacing": 5,
          "content": [{ "type": Defines.DynamicForm.Label, "value": qsTr("Not") },
                      { "type": Defines.DynamicForm.CheckBox, "key": "logic", "value": "false" }] },
        { "label": qsTr("Number events"), "key": "cntCol", "rowSpacing": 5,
          "content": [{ "type": Defines.DynamicForm.EditBox, "key": "cnt", "itemWidth": 70, "min": 1,
                        "max": Defines.MAX_CAUSES_CNT, "keepOutOfRange": true },
                      { "type": Defines.DynamicForm.Label, "key": "cntError", "value": "", "hide": true,
                        "textColor": "red" }] },
        { "label": qsTr("Raw"), "key": "rawCol", "hide": true, "labelHeight": 60, "rowSpacing": 5,
          "content": [{ "type": Defines.DynamicForm.EditBox, "key": "raw", "itemHeight": 60 }] }
    ]

    // Offers the subtypes of type. storedSub: the subtype the cause holds, offered too when the
    // type's list lacks it, so the form shows what OK keeps (a type that takes no subtype shows
    // none). Writes nothing to the cause.
    function showSubTypes(type, storedSub) {
        var sub = Man.causeSubTypes(type, entityType)
        var list = entries(type, type === ManeuverModel.Fault ? [0, 1, 2] : sub.values)
        var visible = sub.values.join(",")
        var storedText = storedSub === undefined || storedSub === null || storedSub === -1 ? "" : text(type, storedSub)
        if (storedText !== "") {
            list = Man.withStored(list, storedSub, storedText)
            visible = Man.offered(sub.values, storedSub)
        }
        var shown = visible !== ""
        setData("subTypeTxt", "hide", !shown)
        setData("subType", "hide", !shown)
        setData("subType", "list", list)
        setData("subType", "visibleItems", "")
        setData("subType", "visibleItems", visible)
        setValue("subType", -1)
        setValue("subType", sub.defaultValue)
        return sub
    }
    // The installer chose a type: the cause takes it with the type's default subtype, or alone
    // when the type takes none (an event of the type only reads as no subtype). The type it
    // already holds changes nothing.
    function typeChosen(type) {
        if (cause.evt && Number(cause.evt[0]) === type)
            return
        var sub = showSubTypes(type)
        cause.evt = sub.defaultValue === null ? [type] : [type, sub.defaultValue]
    }

    // Fills the form from the cause; writes nothing to it, so an untouched OK hands back the
    // cause as stored.
    function set(item, row) {
        entityType = EntityMgrBridge.getTypeFromJson(item)
        cause = item
        var stored = cause.evt || []
        var source = item.extra && item.extra.source ? item.extra.source : {}
        var evt = item.extra && item.extra.evt ? item.extra.evt : {}
        setValue("id", item.cause_id + 1)
        setValue("entityTxt", String(source.srcHuman || "") + ": " + String(source.txt || "")
                              + (evt.remoteTxt ? " " + evt.remoteTxt : ""))
        setData("type", "list", Man.withStored(entries(undefined, Man.CAUSE_TYPES), stored[0], text(stored[0])))
        setValue("type", stored[0])
        setValue("cnt", item.cnt)
        setData("cntCol", "hide", entityType === Defines.DEVICE || entityType === Defines.VIRTUAL_MODULE)
        setValue("entityIcon", source.icon || "")
        // A stored type outside the kind's list is offered too, so the form shows what Ok keeps.
        setData("type", "visibleItems", Man.offered(Man.causeTypesFor(entityType), stored[0]))
        showSubTypes(Number(stored[0]), stored[1])
        if (stored[1] !== undefined && stored[1] !== null)
            setValue("subType", stored[1])
        setValue("logic", (item.flags & 1) ? "true" : "false")
        setData("rawCol", "hide", AppSettings.getVal("developerMode") === "false")
        setValue("raw", JSON.stringify(cause))
        checkCount(item.cnt)
    }

    // The form's one count rule, for the count box and for a cause put in whole (the Raw box):
    // a count outside 1 to the panel's limit stays as given, the form says why and OK waits.
    // Kinds whose form shows no count have none to check.
    function checkCount(value) {
        var counted = !getData("cntCol", "hide")
        var count = Number(value)
        validation = !counted || (value !== undefined && String(value) !== "" && count >= 1
                                  && count <= Defines.MAX_CAUSES_CNT)
        setValue("cntError", validation ? "" : qsTr("Enter a number of events from 1 to %1.").arg(Defines.MAX_CAUSES_CNT))
        setData("cntError", "hide", validation)
    }
    function get() { return cause }
    function getValue(role) { return getData(role, "value") }

    function checkData(index, value) {
        var key = typeof index === "string" ? index : getData(index, "key")
        switch (key) {
        case "type": typeChosen(Number(value)); break
        case "subType": cause.evt[1] = Number(value); break
        case "logic": cause.flags = String(value) === "true" ? 1 : 0; break
        case "cnt":
            cause.cnt = Number(value)
            checkCount(value)
            break
        case "raw":
            try { set(JSON.parse(value)) } catch (e) { }
            break
        }
    }
    onDataUpdated: function (index, value) { checkData(index, value) }
    onDataChanged: function (index, value) { checkData(index, value) }
}
