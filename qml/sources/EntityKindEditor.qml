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
    // Entity written unchanged on save (the loaded one or the developer's raw text).
    property var rawObj: null
    // Why the last save() wrote nothing, for the dialog to show.
    property string saveError: ""
    // The members' kind of the group edited (0 for a new one): the store refuses a record of
    // another kind.
    property int groupType: 0
    // The flag word of the element edited (undefined for a new one, which takes its kind's
    // defaults).
    property var storedFlags: undefined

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

    onDataUpdated: function (index, value) { handleChange(getData(index, "key"), value) }
    onDataChanged: function (index, value) {
        var key = getData(index, "key")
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
        return modeRows().concat([
            F.row(qsTr("Number of items to create"), [F.edit("count", 1, limit, idChars, { value: "1" })], { key: "rowCount", hide: true }),
            F.row(qsTr("Raw"), [F.edit("raw", -1, -1, -1, { itemHeight: 60 })], { key: "rowRaw", hide: true, labelHeight: 70 })
        ])
    }

    function bool(key) { return String(getValue(key)) === "true" }

    function handleChange(key, value) {
        if (key === undefined) return
        if (key !== "raw") rawObj = null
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
            var parsed = Logic.parseObject(String(value))
            if (parsed !== null) rawObj = parsed
            return
        default:
            return
        }
        validation = entityId >= 0 && (!isZone || area >= 0) && count > 0 && count <= countMax
    }

    // The shown switches go over the word read: the bits the form does not show stay.
    function flagsJson() {
        switch (kind) {
        case Defines.GROUP:
            return Logic.formFlags(kind, storedFlags, { enabled: bool("enabled") })
        case Defines.VIRTUAL_MODULE:
            return Logic.formFlags(kind, storedFlags, { enabled: bool("enabled"), resetOnRearm: bool("reset"),
                                                        loggable: bool("logs"), display: bool("display"),
                                                        startOnInit: bool("startOnInit") })
        default:
            return Logic.formFlags(kind, storedFlags, { enabled: bool("enabled"), test: bool("test") })
        }
    }

    function entityJson() {
        var o = {}
        o[kindKey] = entityId
        o.txt = String(getValue("description"))
        o.flags = flagsJson()
        if (isZone) {
            o.area = area
            o.panel = panel
        }
        if (kind === Defines.GROUP) o.type = groupType
        return o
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
        var json = rawObj !== null ? rawObj : entityJson()
        var several = isZone && sources !== undefined && sources.length > 1
        // A raw record naming another number goes to the element edited, whose store says
        // why it cannot be renumbered: added at the number it names, it would leave a copy.
        if (mode === 1 && rawObj !== null && sources !== undefined && sources.length === 1
                && (Number(json[kindKey]) !== entityId || (isZone && json.panel !== undefined && Number(json.panel) !== panel))) {
            if (EntityMgrBridge.updateEntity(sources[0], json)) return true
            saveError = EntityMgrBridge.addRefusal()
            return false
        }
        // The whole batch must fit before anything is written.
        var ids = mode === 2 ? Logic.planBatch(idFree, Number(json[kindKey]), count, 1, limit) : [Number(json[kindKey])]
        if (!several && ids === null) {
            saveError = qsTr("There are not %1 free IDs from ID %2").arg(count).arg(Number(json[kindKey]) + 1)
            return false
        }
        // Everything the form writes goes as one change: all of it, or nothing.
        var records = []
        if (isZone) {
            var a = EntityMgrBridge.getEntity(Defines.AREA + "," + area)
            records.push({ area: area, txt: String(getValue("areaDescription")), flags: a.flags !== undefined ? a.flags : 1 })
            if (several) {
                for (var s = 0; s < sources.length; ++s) {
                    var z = EntityMgrBridge.getEntity(sources[s])
                    // Only zones take the area: another element of the list is left as it is.
                    if (z.entityType !== Defines.ZONE) continue
                    z.area = area
                    records.push(z)
                }
                return Logic.storeRecords(form, records)
            }
        }
        for (var n = 0; n < ids.length; ++n) {
            if (n > 0) {
                json = Logic.copyJson(json)
                json[kindKey] = ids[n]
            }
            records.push(json)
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
        storedFlags = Number(e.flags)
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
        rawObj = e
        setData("rowRaw", "hide", AppSettings.getVal("developerMode") !== "true")
        setValue("raw", JSON.stringify(e))
        validation = true
        updateModel()
    }
}
