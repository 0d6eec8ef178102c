import QtQuick
import Defines 1.0
import EntityMgrBridge 1.0
import AppSettings 1.0
import tools
import widgets
import "EditorLogic.js" as Logic
import "FormItems.js" as F

// The shared form of the zone, area, group and virtual-module editors: create several
// at once or edit one (zones also several).
DynamicForm {
    id: form

    property int kind: Defines.AREA
    property bool validation: false
    property int entityId: -1
    property int count: 1
    property int countMax: limit
    property int mode: 0
    property int panel: 0
    property int area: -1
    property var sources: undefined
    // Why the last save() wrote nothing, for the dialog to show.
    property string saveError: ""
    // The members' kind of the group edited (0 for a new one): the store refuses a record of
    // another kind.
    property int groupType: 0
    // The fields the installer edited since load(): an edit writes only these.
    property var edited: ({})

    readonly property bool isZone: kind === Defines.ZONE
    readonly property int limit: kind === Defines.ZONE ? Defines.MAX_ZONES
                               : kind === Defines.AREA ? Defines.MAX_AREAS
                               : kind === Defines.GROUP ? Defines.MAX_GROUPS : Defines.MAX_VMODULES
    readonly property string kindKey: ({ 2: "zone", 3: "area", 4: "group", 5: "vmodule" })[kind]
    readonly property int idChars: isZone ? 4 : 3

    editMode: mode !== 0
    model: buildModel()

    onModeChanged: {
        setData("id", "disabled", mode === 1)
        setData("rowCount", "hide", mode !== 2)
        if (mode === 2) {
            // A new zone lies on the installation's panel unless its row names another.
            if (isZone) {
                panel = EntityMgrBridge.installationPanel()
                setValue("panel", String(panel + 1))
            }
            proposeFreeId()
            if (isZone) handleChange("area", getValue("area"))
        }
    }

    onDataUpdated: function (index, value) {
        var key = getData(index, "key")
        edited = Logic.withEdited(edited, key)
        handleChange(key, value)
    }
    onDataChanged: function (index, value) {
        var key = getData(index, "key")
        edited = Logic.withEdited(edited, key)
        if (["id", "count", "area"].indexOf(key) < 0) return
        setValue(key, value)
        handleChange(key, value)
    }

    function modeRows() {
        var desc = F.row(qsTr("Description"), [F.edit("description", -1, -1, Defines.MAX_DESCRIPTION_LENGTH,
                                                      { tip: qsTr("Enter item description") })], { key: "rowDescription" })
        var id = F.row(qsTr("ID"), [F.edit("id", 1, limit, idChars)], { key: "rowId" })
        var enabledTest = F.row(qsTr("Mode"), [F.label("labelEnabled", qsTr("Enabled")), F.toggle("enabled", true),
                                               F.label("labelTest", qsTr("Test")), F.toggle("test", false)], { key: "rowMode" })
        switch (kind) {
        case Defines.ZONE:
            return [desc,
                    F.row(qsTr("Panel"), [F.edit("panel", 1, Defines.MAX_PANELS, -1, { value: "1", disabled: true })], { key: "rowPanel" }),
                    id, enabledTest,
                    F.row(qsTr("Area"), [F.edit("area", 1, Defines.MAX_AREAS, 4, { value: "1" }),
                                         F.label("labelAreaDescription", qsTr("Description")),
                                         F.edit("areaDescription", -1, -1, Defines.MAX_DESCRIPTION_LENGTH)], { key: "rowArea" })]
        case Defines.AREA:
            return [desc, id, enabledTest]
        case Defines.GROUP:
            return [desc, id, F.row(qsTr("Enabled"), [F.toggle("enabled", true)], { key: "rowMode" })]
        default:
            return [desc, id,
                    F.row(qsTr("Mode"), [F.label("labelEnabled", qsTr("Enabled")), F.toggle("enabled", true),
                                         F.label("labelReset", qsTr("Reset on rearm")), F.toggle("reset", true)], { key: "rowMode" }),
                    F.row(qsTr("Settings"), [F.label("labelLogs", qsTr("Create logs")), F.toggle("logs", false),
                                             F.label("labelDisplay", qsTr("Display on main screen")), F.toggle("display", false),
                                             F.label("labelStartOnInit", qsTr("Activate on initialization")), F.toggle("startOnInit", false)],
                          { key: "rowSettings" })]
        }
    }

    function buildModel() {
        return Logic.keepRangesAsTyped(modeRows().concat([
            F.row(qsTr("Number of items to create"), [F.edit("count", 1, limit, idChars, { value: "1" })], { key: "rowCount", hide: true }),
            F.row(qsTr("Raw"), [F.edit("raw", -1, -1, -1, { itemHeight: 60 })], { key: "rowRaw", hide: true, labelHeight: 70 })
        ]))
    }

    function bool(key) { return String(getValue(key)) === "true" }

    function handleChange(key, value) {
        if (key === undefined) return
        switch (key) {
        case "id":
            var text = String(value)
            entityId = Number(text) - 1
            var tip = ""
            if (text === "") {
                tip = qsTr("Enter a valid ID")
                entityId = -1
            } else if (text === "0") {
                setValue("id", "")
                tip = isZone ? qsTr("Not available ID in this panel") : qsTr("Not available ID")
                entityId = -1
            } else if (entityId >= limit) {
                // Past the last one: the box says its range.
                entityId = -1
            } else if (!(isZone ? EntityMgrBridge.isIdFree(kind, entityId, panel)
                                : EntityMgrBridge.isIdFree(kind, entityId))) {
                tip = qsTr("ID already exists")
                entityId = -1
            }
            setData("id", "errorTip", tip)
            countMax = entityId >= 0 ? limit - EntityMgrBridge.getCounter(kind) : limit
            setData("count", "max", countMax)
            break
        case "count":
            count = Number(value)
            break
        case "area":
            area = Number(value) - 1
            var a = EntityMgrBridge.getEntity(Defines.AREA + "," + area)
            setValue("areaDescription", a.txt !== undefined ? a.txt : "")
            break
        case "raw":
            // Read when saved: an edited raw row is written with the fields changed over it.
            return
        default:
            return
        }
        // A number typed past its box's range stays red there, with its range, and OK waits for it.
        Logic.showRanges(form)
        validation = entityId >= 0 && (!isZone || area >= 0) && count > 0 && count <= countMax && Logic.shownItemsValid(form.model)
    }

    // The switches the form shows, by flag key: [form key, value].
    function switchFields() {
        switch (kind) {
        case Defines.GROUP:
            return { enabled: ["enabled", bool("enabled")] }
        case Defines.VIRTUAL_MODULE:
            return { enabled: ["enabled", bool("enabled")], resetOnRearm: ["reset", bool("reset")],
                     loggable: ["logs", bool("logs")], display: ["display", bool("display")],
                     startOnInit: ["startOnInit", bool("startOnInit")] }
        default:
            return { enabled: ["enabled", bool("enabled")], test: ["test", bool("test")] }
        }
    }

    // A new element's record, every field as shown.
    function entityJson() {
        var o = {}
        o[kindKey] = entityId
        o.txt = String(getValue("description"))
        o.flags = Logic.formFlags(kind, undefined, Logic.fieldValues(switchFields()))
        if (isZone) {
            o.area = area
            o.panel = panel
        }
        if (kind === Defines.GROUP) o.type = groupType
        return o
    }

    // An edited element's record: its own stored one (or the developer's raw record) with the
    // fields the installer changed put over it. The shown switches go over the word read, so
    // the bits the form does not show stay.
    function editedJson(base) {
        var fields = { txt: ["description", String(getValue("description"))] }
        if (isZone) fields.area = ["area", area]
        var o = Logic.editedRecord(Logic.recordOf(base), fields, edited)
        var switches = Logic.editedFields(switchFields(), edited)
        if (Object.keys(switches).length > 0)
            o.flags = Logic.formFlags(kind, Number(base.flags), switches)
        return o
    }

    // The area record the zone form writes: a rename of the area shown, or the area the
    // installer chose (or a new zone takes) when the installation does not hold it.
    function areaRecords() {
        if (!isZone) return []
        var a = EntityMgrBridge.getEntity(Defines.AREA + "," + area)
        var set = Logic.areaFields(edited, Logic.isHeld(a), mode === 2)
        if (set === null) return []
        var base = Logic.isHeld(a) ? Logic.recordOf(a) : { area: area, flags: 1 }
        return [Logic.editedRecord(base, { txt: ["areaDescription", String(getValue("areaDescription"))] }, set)]
    }

    function sourceOf(id) {
        return isZone ? Defines.ZONE + "," + panel + "," + id : kind + "," + id
    }

    function proposeFreeId() {
        var free = EntityMgrBridge.getFreeId(kind, 0, panel)
        setValue("id", String(free + 1))
        handleChange("id", String(free + 1))
    }

    function idFree(id) {
        return isZone ? EntityMgrBridge.isIdFree(kind, id, panel) : EntityMgrBridge.isIdFree(kind, id)
    }

    function save() {
        saveError = ""
        if (mode !== 2 && sources !== undefined)
            return saveEdit()
        var json = entityJson()
        // The whole batch must fit before anything is written.
        var ids = Logic.planBatch(idFree, entityId, count, 1, limit)
        if (ids === null) {
            saveError = qsTr("There are not %1 free IDs from ID %2").arg(count).arg(entityId + 1)
            return false
        }
        // Everything the form writes goes as one change: all of it, or nothing.
        var records = areaRecords()
        for (var n = 0; n < ids.length; ++n) {
            if (n > 0) {
                json = Logic.copyJson(json)
                json[kindKey] = ids[n]
            }
            records.push(json)
        }
        return Logic.storeRecords(form, records)
    }

    // An edit of one element or several zones: the fields the installer changed, over each
    // element's own record, with the area, as one change.
    function saveEdit() {
        var raw = null
        if (edited.raw === true) {
            raw = Logic.parseObject(String(getValue("raw")))
            if (raw === null) {
                saveError = Logic.rawRowFault()
                return false
            }
        }
        var records = areaRecords()
        if (raw !== null) {
            // The element edited takes the record, whose store says why it cannot be
            // renumbered: added at the number it names, it would leave a copy.
            var record = editedJson(Logic.rawOver(EntityMgrBridge.getEntity(sources[0]), raw))
            if (EntityMgrBridge.updateEntity(sources[0], record, records)) return true
            saveError = EntityMgrBridge.addRefusal()
            return false
        }
        for (var s = 0; s < sources.length; ++s) {
            var e = EntityMgrBridge.getEntity(sources[s])
            // Only elements of the form's kind are edited: another of the list is left as it is.
            if (e.entityType !== kind) continue
            records.push(editedJson(e))
        }
        return Logic.storeRecords(form, records)
    }

    function setParent(source) {
        if (!isZone || source === undefined || source === "") return
        var parentPanel = Logic.panelOfSource(source)
        if (parentPanel >= 0 && parentPanel !== panel) {
            // A zone added from a row of another panel belongs to that panel, with its first free id.
            panel = parentPanel
            setValue("panel", String(panel + 1))
            proposeFreeId()
        }
        var e = EntityMgrBridge.getEntity(source)
        var areaId = -1
        if (e.entityType === Defines.AREA) areaId = Number(e.id)
        else if (e.entityType === Defines.ZONE) areaId = Number(e.area)
        else if (e.entityType === Defines.DEVICE) {
            var z = EntityMgrBridge.getEntity(Defines.ZONE + "," + e.panel + "," + e.zone)
            if (z.area !== undefined) areaId = Number(z.area)
        }
        if (areaId < 0) return
        setValue("area", String(areaId + 1))
        handleChange("area", String(areaId + 1))
    }

    function load(source) {
        var list = Array.isArray(source) ? source : [source]
        sources = list
        var e = EntityMgrBridge.getEntity(list[0])
        if (!isZone) console.log(kind === Defines.AREA ? "Edit area:" : kind === Defines.GROUP ? "Edit group:" : "Edit vmodule:", list[0])
        entityId = Number(e.id)
        setValue("id", String(entityId + 1))
        setValue("description", e.txt)
        setData("id", "disabled", true)
        if (kind === Defines.GROUP) {
            groupType = Number(e.type) || 0
            setValue("enabled", (Number(e.flags) & 1) ? "true" : "false")
        } else {
            var f = EntityMgrBridge.getFlags(kind, Number(e.flags))
            setValue("enabled", f.enabled ? "true" : "false")
            if (kind === Defines.VIRTUAL_MODULE) {
                setValue("reset", f.resetOnRearm ? "true" : "false")
                setValue("logs", f.loggable ? "true" : "false")
                setValue("display", f.display ? "true" : "false")
                setValue("startOnInit", f.startOnInit ? "true" : "false")
            } else {
                setValue("test", f.test ? "true" : "false")
            }
        }
        if (isZone) {
            panel = Number(String(list[0]).split(",")[1]) || 0
            setValue("panel", String(panel + 1))
            area = Number(e.area)
            setValue("area", String(area + 1))
            var a = EntityMgrBridge.getEntity(Defines.AREA + "," + area)
            setValue("areaDescription", a.txt !== undefined ? a.txt : "")
            if (list.length > 1) {
                var rows = ["rowDescription", "rowPanel", "rowId", "rowMode"]
                for (var i = 0; i < rows.length; ++i) setData(rows[i], "hide", true)
            }
        }
        // For several zones the raw row would show the first alone.
        setData("rowRaw", "hide", AppSettings.getVal("developerMode") !== "true" || list.length > 1)
        setValue("raw", JSON.stringify(e))
        validation = true
        edited = ({})
        updateModel()
    }
}
