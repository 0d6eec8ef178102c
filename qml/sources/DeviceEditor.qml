import QtQuick
import Defines 1.0
import EntityMgrBridge 1.0
import AppSettings 1.0
import tools
import widgets
import "EditorLogic.js" as Logic
import "FormItems.js" as F

// Loop devices: a new device or module (several at once), one device, or several devices
// together. Zone and area are created or renamed along with the device, in the same change.
DynamicForm {
    id: form

    property var devices: undefined
    property var loaded: null
    property bool validation: false
    property int panel: 0
    property int entityId: -1
    property int loop: -1
    property int zone: -1
    property int area: -1
    property int deviceClass: Defines.ELEMENTARY_TYPE_MCP
    property int compositeType: 0
    property int count: 1
    property int countMin: 1
    property int countMax: Defines.MAX_DEVICES
    property int mode: 0
    // Why the last save() wrote nothing, for the dialog to show.
    property string saveError: ""
    // The fields the installer edited since load(): an edit writes only these.
    property var edited: ({})
    // The area the installer typed, { text, description } (null: none, or no description
    // typed for it): a zone the installation does not hold takes it, though a held zone typed
    // on the way (zone 1 on the way to 12) showed its own area in its place.
    property var typedArea: null

    readonly property var classes: [Defines.ELEMENTARY_TYPE_MCP, Defines.ELEMENTARY_TYPE_OPTO, Defines.ELEMENTARY_TYPE_HEAT,
        Defines.ELEMENTARY_TYPE_OPTO_HEAT, Defines.ELEMENTARY_TYPE_SOUNDER, Defines.ELEMENTARY_TYPE_INPUT,
        Defines.ELEMENTARY_TYPE_OUTPUT, Defines.ELEMENTARY_TYPE_INPUT_OUTPUT, Defines.ELEMENTARY_TYPE_CONVENTIONAL_ZONE]
    function isNew() { return mode === 2 }
    // A new device of a module class is written as whole modules.
    function isModule() { return mode === 2 && Logic.compositeChoices(deviceClass) !== null }

    editMode: mode !== 0
    model: buildModel()

    onModeChanged: {
        setData("id", "disabled", mode === 1)
        setData("loop", "disabled", mode === 1)
        setData("rowCount", "hide", mode !== 2)
        setData("composite", "disabled", mode !== 2)
        setData("typeComposite", "disabled", mode !== 2)
        if (mode === 2) {
            // A new device lies on the installation's panel unless its row names another.
            panel = EntityMgrBridge.installationPanel()
            setValue("panel", String(panel + 1))
            if (loop < 0) setValue("loop", "1")
            handleChange("loop", getValue("loop"))
            handleChange("zone", getValue("zone"))
            handleChange("type", getValue("type"))
        }
    }

    onDataUpdated: function (index, value) {
        var key = getData(index, "key")
        noteEdited(key, value)
        handleChange(key, value)
    }
    onDataChanged: function (index, value) {
        var key = getData(index, "key")
        noteEdited(key, value)
        if (["id", "loop", "zone", "area", "count"].indexOf(key) < 0) return
        setValue(key, value)
        handleChange(key, value)
    }

    function noteEdited(key, value) {
        edited = Logic.withEdited(edited, key)
        var text = String(value !== undefined ? value : getValue(key))
        if (key === "area")
            typedArea = { text: text, description: null }
        else if (key === "areaDescription" && typedArea !== null && String(getValue("area")) === typedArea.text)
            typedArea = { text: typedArea.text, description: text }
    }

    function buildModel() {
        var classTexts = [], classValues = []
        for (var i = 0; i < classes.length; ++i) {
            classTexts.push(EntityMgrBridge.classToString(classes[i]))
            classValues.push(classes[i] - 1)
        }
        var compTexts = [], compValues = []
        for (var c = 1; c <= 12; ++c) {
            compTexts.push(EntityMgrBridge.compositeToString(c))
            compValues.push(c - 1)
        }
        return Logic.keepRangesAsTyped([
            F.row(qsTr("Description"), [F.edit("description", -1, -1, Defines.MAX_DESCRIPTION_LENGTH, { tip: qsTr("Enter item description") })],
                  { key: "rowDescription" }),
            F.row(qsTr("Panel"), [F.edit("panel", 1, Defines.MAX_PANELS, -1, { value: "1", disabled: true })], { key: "rowPanel" }),
            F.row(qsTr("ID"), [F.edit("id", 1, Defines.MAX_DEVICES, 3)], { key: "rowId" }),
            F.row(qsTr("Loop"), [F.edit("loop", 1, Defines.MAX_LOOPS, -1, { value: "1" })], { key: "rowLoop" }),
            F.row(qsTr("Type"), [
                F.icon("typeIcon", EntityMgrBridge.getDeviceIcon(Defines.ELEMENTARY_TYPE_MCP)),
                F.combo("type", classTexts, classValues, { itemWidth: 200 }),
                F.toggle("composite", false, { hide: true }),
                F.combo("typeComposite", compTexts, compValues, { itemWidth: 220, hide: true }),
                F.label("labelSounder", qsTr("Sounder"), { hide: true }),
                F.toggle("sounder", false, { hide: true })
            ], { key: "rowType" }),
            F.row(qsTr("Mode"), [F.label("labelEnabled", qsTr("Enabled")), F.toggle("enabled", true)], { key: "rowMode" }),
            F.row(qsTr("Zone"), [F.edit("zone", 1, Defines.MAX_ZONES, 4, { value: "1" }), F.label("labelZoneDescription", qsTr("Description")),
                                 F.edit("zoneDescription", -1, -1, Defines.MAX_DESCRIPTION_LENGTH)]),
            F.row(qsTr("Area"), [F.edit("area", 1, Defines.MAX_AREAS, 4, { value: "1" }), F.label("labelAreaDescription", qsTr("Description")),
                                 F.edit("areaDescription", -1, -1, Defines.MAX_DESCRIPTION_LENGTH)]),
            F.row(qsTr("Number of items to create"), [F.edit("count", 1, Defines.MAX_DEVICES, 3, { value: "1" })], { key: "rowCount", hide: true }),
            F.row(qsTr("Raw"), [F.edit("raw", -1, -1, -1, { itemHeight: 60 })], { key: "rowRaw", hide: true, labelHeight: 70 })
        ])
    }

    function idFree(id) { return EntityMgrBridge.isIdFree(Defines.DEVICE, id, panel, loop) }
    function usedInLoop() { return EntityMgrBridge.getDeviceCount(panel, loop) }
    function moduleSize() { return isModule() ? Math.max(1, Logic.compositeMembers(compositeType).length) : 1 }

    function setCountLimits(min, max) {
        countMin = min
        countMax = max
        setData("count", "min", min)
        setData("count", "max", max)
    }

    function handleId(value) {
        var text = String(value)
        entityId = Number(text) - 1
        var tip = ""
        if (text === "" || text === "0") {
            if (text === "0") setValue("id", "")
            tip = text === "" && loopHasFreeId() ? qsTr("Enter a valid ID") : qsTr("Not available ID in this loop")
            entityId = -1
        } else if (!Logic.runIsFree(idFree, entityId, moduleSize(), Defines.MAX_DEVICES)) {
            // A module needs its whole run of ids free: a member never lands on a device.
            tip = qsTr("ID already exists")
            entityId = -1
        }
        setData("id", "errorTip", tip)
        updateCountMax()
    }

    function loopHasFreeId() { return loop < 0 || EntityMgrBridge.getFreeId(Defines.DEVICE, 0, panel, loop) >= 0 }

    function updateCountMax() {
        if (isModule()) {
            var max = Logic.moduleCountMax(Defines.MAX_DEVICES, usedInLoop(), compositeType)
            setCountLimits(max === 0 ? 0 : 1, max)
        } else {
            setCountLimits(1, entityId >= 0 ? Defines.MAX_DEVICES - usedInLoop() : Defines.MAX_DEVICES)
        }
    }

    function describeZone(zoneId) {
        var z = EntityMgrBridge.getEntity(Defines.ZONE + "," + panel + "," + zoneId)
        return z
    }

    function handleChange(key, value) {
        if (key === undefined) return
        switch (key) {
        case "id":
            handleId(value)
            break
        case "loop":
            loop = Number(value) - 1
            if (loop >= 0) {
                var free = EntityMgrBridge.getFreeId(Defines.DEVICE, 0, panel, loop)
                setValue("id", String(free + 1))
                handleId(String(free + 1))
            }
            break
        case "zone":
            zone = Number(value) - 1
            var z = describeZone(zone)
            setValue("zoneDescription", z.txt !== undefined ? z.txt : "")
            var shown = Logic.zoneArea(z, typedArea)
            setValue("area", shown.text)
            handleChange("area", shown.text)
            if (shown.description !== null) setValue("areaDescription", shown.description)
            return
        case "area":
            area = Number(value) - 1
            var ar = EntityMgrBridge.getEntity(Defines.AREA + "," + area)
            setValue("areaDescription", ar.txt !== undefined ? ar.txt : "")
            break
        case "type":
            deviceClass = Number(value) + 1
            setValue("typeIcon", EntityMgrBridge.getDeviceIcon(deviceClass))
            var choices = Logic.compositeChoices(deviceClass)
            setValue("composite", choices !== null ? "true" : "false")
            setData("labelSounder", "hide", !(choices && choices.sounder) && !loadedIsOutput())
            setData("sounder", "hide", !(choices && choices.sounder) && !loadedIsOutput())
            if (isNew()) {
                setData("typeComposite", "hide", choices === null)
                if (choices) {
                    var visible = []
                    for (var i = 0; i < choices.types.length; ++i) visible.push(choices.types[i] - 1)
                    setData("typeComposite", "visibleItems", visible.join(","))
                    setValue("typeComposite", String(choices.proposed - 1))
                    compositeType = choices.proposed
                } else {
                    compositeType = 0
                }
                setValue("sounder", "false")
                if (entityId >= 0 || String(getValue("id")) !== "") handleId(getValue("id"))
                else updateCountMax()
            } else {
                setData("typeComposite", "hide", true)
            }
            break
        case "typeComposite":
            compositeType = Number(value) + 1
            if (isNew() && String(getValue("id")) !== "") handleId(getValue("id"))
            updateCountMax()
            break
        case "count":
            count = Number(value)
            break
        case "composite":
            applyComposite(String(value) === "true")
            break
        case "raw":
            // Read when saved: an edited raw row is written with the fields changed over it.
            return
        }
        if (["id", "loop", "zone", "area", "count", "typeComposite", "type"].indexOf(key) >= 0)
            updateValidation()
    }

    function loadedIsOutput() { return loaded !== null && loaded.isOutput === true }

    function applyComposite(on) {
        setData("typeIcon", "hide", on)
        setData("type", "disabled", on)
        if (on) {
            setData("typeComposite", "hide", false)
            setValue("typeComposite", "0")
            handleChange("typeComposite", "0")
        } else {
            setData("typeComposite", "hide", true)
            deviceClass = Defines.ELEMENTARY_TYPE_MCP
            setValue("typeIcon", EntityMgrBridge.getDeviceIcon(deviceClass))
            setCountLimits(1, Defines.MAX_DEVICES - usedInLoop())
        }
    }

    // A zone or area typed past its limit stays red in its box, with its range, and OK waits
    // for it as for zone 0.
    function updateValidation() {
        Logic.showRanges(form)
        validation = entityId >= 0 && loop >= 0 && zone >= 0 && area >= 0 && count > 0
                     && count >= countMin && count <= countMax && Logic.shownItemsValid(form.model)
    }

    function setParent(source) {
        if (source === undefined || source === "") return
        var parentPanel = Logic.panelOfSource(source)
        if (parentPanel >= 0 && parentPanel !== panel) {
            panel = parentPanel
            setValue("panel", String(panel + 1))
            handleChange("loop", getValue("loop"))
            handleChange("zone", getValue("zone"))
        }
        var e = EntityMgrBridge.getEntity(source)
        if (e.entityType === Defines.ZONE) {
            setValue("zone", String(Number(e.id) + 1))
            handleChange("zone", String(Number(e.id) + 1))
        } else if (e.entityType === Defines.DEVICE) {
            setValue("loop", String(Number(e.address[0]) + 1))
            handleChange("loop", String(Number(e.address[0]) + 1))
            setValue("zone", String(Number(e.zone) + 1))
            handleChange("zone", String(Number(e.zone) + 1))
        } else if (e.entityType === Defines.LOOP) {
            setValue("loop", String(Number(e.id) + 1))
            handleChange("loop", String(Number(e.id) + 1))
        }
    }

    function load(sources) {
        devices = sources
        var e = EntityMgrBridge.getEntity(sources[0])
        loaded = e
        panel = Number(String(sources[0]).split(",")[1]) || 0
        var member = e.ctype !== undefined && e.ctype.length > 0 && Number(e.ctype[0]) > 0
        loop = Number(e.address[0])
        entityId = Number(e.address[1]) - 1
        setValue("id", String(e.address[1]))
        setValue("loop", String(loop + 1))
        setValue("description", e.txt)
        setValue("enabled", (Number(e.flags) & 1) ? "true" : "false")
        setValue("sounder", e.isSounder === true ? "true" : "false")
        setValue("panel", String(panel + 1))
        setValue("type", String(Number(e["class"]) - 1))
        setData("id", "disabled", true)
        setData("loop", "disabled", true)
        handleChange("type", String(Number(e["class"]) - 1))
        deviceClass = Number(e["class"])
        if (member) {
            applyComposite(true)
            setValue("typeComposite", String(Number(e.ctype[0]) - 1))
            compositeType = Number(e.ctype[0])
        }
        setData("typeComposite", "hide", true)
        zone = Number(e.zone)
        setValue("zone", String(zone + 1))
        var z = describeZone(zone)
        setValue("zoneDescription", z.txt !== undefined ? z.txt : "")
        area = z.area !== undefined ? Number(z.area) : 0
        setValue("area", String(area + 1))
        var ar = EntityMgrBridge.getEntity(Defines.AREA + "," + area)
        setValue("areaDescription", ar.txt !== undefined ? ar.txt : "")
        setData("rowRaw", "hide", AppSettings.getVal("developerMode") !== "true")
        setValue("raw", JSON.stringify(e))
        if (sources.length > 1) {
            // The raw row would show the first device alone.
            var rows = ["rowDescription", "rowPanel", "rowId", "rowLoop", "rowType", "rowMode", "rowRaw"]
            for (var i = 0; i < rows.length; ++i) setData(rows[i], "hide", true)
        }
        count = 1
        validation = true
        edited = ({})
        typedArea = null
        updateModel()
    }

    // The zone and area records the form writes: the installer's changes over the stored
    // ones, and a zone or area the installation does not hold, made as shown when the
    // devices take it. An untouched zone or area is not written.
    function zoneAndAreaRecords() {
        var records = []
        var storedZone = describeZone(zone)
        var zoneSet = Logic.zoneFields(edited, Logic.isHeld(storedZone), isNew() || edited.zone === true)
        var storedArea = EntityMgrBridge.getEntity(Defines.AREA + "," + area)
        var areaSet = Logic.areaFields(edited, Logic.isHeld(storedArea), zoneSet !== null && !Logic.isHeld(storedZone))
        if (areaSet !== null) {
            var areaBase = Logic.isHeld(storedArea) ? Logic.recordOf(storedArea) : { area: area, flags: 1 }
            records.push(Logic.editedRecord(areaBase, { txt: ["areaDescription", String(getValue("areaDescription"))] }, areaSet))
        }
        if (zoneSet !== null) {
            var zoneBase = Logic.isHeld(storedZone) ? Logic.recordOf(storedZone) : { zone: zone, panel: panel, flags: 1 }
            records.push(Logic.editedRecord(zoneBase, { area: ["area", area], txt: ["zoneDescription", String(getValue("zoneDescription"))] },
                                            zoneSet))
        }
        return records.concat(otherZonesMoved())
    }

    // Devices edited together that stay in their zones reach the area chosen through them: each
    // one's zone, besides the one shown, moves to it. The description shown is the shown zone's
    // own and is not given to the others.
    function otherZonesMoved() {
        if (isNew() || devices === undefined || edited.zone === true || edited.area !== true) return []
        var records = []
        var done = [Defines.ZONE + "," + panel + "," + zone]
        for (var i = 0; i < devices.length; ++i) {
            var d = EntityMgrBridge.getEntity(devices[i])
            if (d.entityType !== Defines.DEVICE) continue
            var devicePanel = Logic.panelOfSource(devices[i])
            var source = Defines.ZONE + "," + devicePanel + "," + d.zone
            if (done.indexOf(source) >= 0) continue
            done.push(source)
            var stored = EntityMgrBridge.getEntity(source)
            var base = Logic.isHeld(stored) ? Logic.recordOf(stored) : { zone: Number(d.zone), panel: devicePanel, flags: 1 }
            records.push(Logic.editedRecord(base, { area: ["area", area] }, edited))
        }
        return records
    }

    // Each edited device's record: its own stored one (or the developer's raw record) with the
    // fields the installer changed put over it.
    function editedDevice(source, base) {
        var fields = { txt: ["description", String(getValue("description"))], "class": ["type", deviceClass],
                       zone: ["zone", zone] }
        var record = Logic.recordOf(Logic.editedRecord(base, fields, edited))
        var switches = Logic.editedFields({ enabled: ["enabled", String(getValue("enabled")) === "true"],
                                            sounder: ["sounder", String(getValue("sounder")) === "true"] }, edited)
        if (Object.keys(switches).length > 0)
            record.flags = Logic.deviceFormFlags(Number(base.flags), switches)
        // The panel places the record; a raw record's own stays, for the store to judge.
        if (record.panel === undefined) record.panel = Logic.panelOfSource(source)
        return record
    }

    // An edit of one device or several: the fields the installer changed, over each element's
    // own record, written with the zone and area as one change, or nothing.
    function saveEdit() {
        var raw = null
        if (edited.raw === true) {
            raw = Logic.parseObject(String(getValue("raw")))
            if (raw === null) {
                saveError = Logic.rawRowFault()
                return false
            }
        }
        var along = zoneAndAreaRecords()
        // The zone shown is one panel's: a device of another panel would take that panel's
        // zone of the same number, which the form never showed, and a new description would
        // reach the shown zone alone. An area is the installation's: each device's zone moves to
        // it on its own panel (otherZonesMoved).
        if (devices.length > 1 && (edited.zone === true || edited.zoneDescription === true)
                && Logic.sharedPanel(devices) < 0) {
            saveError = qsTr("The devices lie on different panels, and a zone belongs to one panel. Edit the devices of each panel apart.")
            return false
        }
        if (raw !== null) {
            // The edited device itself takes the record: a free address is a move that takes
            // its rules and groups along, a taken one is refused. Added at the address the
            // record names, it would overwrite the device there or leave a copy.
            var record = editedDevice(devices[0], Logic.rawOver(EntityMgrBridge.getEntity(devices[0]), raw))
            if (EntityMgrBridge.updateEntity(devices[0], record, along)) return true
            saveError = EntityMgrBridge.addRefusal()
            return false
        }
        var records = along
        for (var i = 0; i < devices.length; ++i) {
            var d = EntityMgrBridge.getEntity(devices[i])
            // Only devices are edited: another element of the list is left as it is.
            if (d.entityType !== Defines.DEVICE) continue
            records.push(editedDevice(devices[i], d))
        }
        return Logic.storeRecords(form, records)
    }

    function save() {
        saveError = ""
        if (!isNew() && devices !== undefined)
            return saveEdit()
        var length = moduleSize()
        // The whole batch must fit before anything is written.
        var starts = Logic.planBatch(idFree, entityId, count, length, Defines.MAX_DEVICES)
        if (starts === null) {
            saveError = qsTr("Loop %1 has no room for %2 item(s) from address %3").arg(loop + 1).arg(count).arg(entityId + 1)
            return false
        }
        // The zone, the area and every device go as one change: all of it, or nothing.
        var records = zoneAndAreaRecords()
        // A new device takes its kind's defaults under the switches shown.
        var flags = Logic.deviceFormFlags(undefined, { enabled: String(getValue("enabled")) === "true",
                                                       sounder: String(getValue("sounder")) === "true" })
        for (var n = 0; n < starts.length; ++n) {
            if (isModule()) {
                var members = Logic.compositeMembers(compositeType)
                for (var m = 0; m < members.length; ++m) {
                    var memberFlags = members[m] === Defines.ELEMENTARY_TYPE_INPUT ? (flags & ~Logic.DEVICE_SOUNDER_MASK) : flags
                    records.push(newDevice(starts[n] + m, members[m], memberFlags, [compositeType, m]))
                }
            } else {
                records.push(newDevice(starts[n], deviceClass, flags, undefined))
            }
        }
        return Logic.storeRecords(form, records)
    }

    function newDevice(id, eClass, flags, ctype) {
        var d = { address: [loop, id + Defines.DEVICE_ID_OFFSET], "class": eClass, zone: zone, panel: panel,
                  txt: String(getValue("description")), flags: flags }
        if (ctype !== undefined) d.ctype = ctype
        return d
    }
}
