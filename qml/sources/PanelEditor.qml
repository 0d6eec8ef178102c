import QtQuick
import Defines 1.0
import EntityMgrBridge 1.0
import AppSettings 1.0
import tools
import widgets
import "qrc:/tools/common.js" as Common
import "EditorLogic.js" as Logic
import "FormItems.js" as F

// The panel's settings and the tool's connection block, keyed by their path in "slots".
DynamicForm {
    id: form

    property var entity: ({})
    property bool validation: false
    property bool onlyConnection: false
    property var connectionType: undefined
    property bool developerMode: false
    property int mode: 0
    property int panel: 0
    // The panel number the form was loaded from; save writes that panel back.
    property int loadedPanel: -1
    // The panel as it was read: what differs from it in `entity` is what the installer changed.
    property var loadedEntity: ({})
    property string saveError: ""

    readonly property var addressKeys: ["ip.ip", "ip.msk", "ip.gw", "ip.dns", "ip.dns2"]
    readonly property var generalWarnWhenSet: [0, 7, 8, 1, 2, 3]
    readonly property var generalWarnWhenClear: [10]
    readonly property var developerRows: ["rowVersion", "rowGeneralDev", "rowGuiDev", "rowDelayDev", "rowNetDev",
                                          "rowIpDev", "rowDevelopers", "rowRaw"]

    editMode: mode !== 0
    model: buildModel()

    onDataUpdated: function (index, value) { handleChange(getData(index, "key"), value, true) }
    onDataChanged: function (index, value) {
        var key = getData(index, "key")
        if (key === "raw") return
        setValue(key, value)
        handleChange(key, value, false)
    }

    Component.onCompleted: developerMode = AppSettings.getVal("developerMode") === "true"

    // ---------------------------------------------------------------- model

    function generalFlag(label, bit) {
        var warnSet = generalWarnWhenSet.indexOf(bit) >= 0
        var warnClear = generalWarnWhenClear.indexOf(bit) >= 0
        var content = [F.check("general.flags:" + bit, false)]
        if (warnSet || warnClear) {
            content.push(F.icon("warnIcon" + bit, "qrc:/resources/icons/miscellaneous/warning.svg",
                                { color: "orange", iconSize: 20, hide: true }))
            content.push(F.label("warnText" + bit, qsTr("Non EN-54 compliant"), { hide: true, textColor: "orange" }))
        }
        return F.row(label, content, { key: "rowGeneralFlag" + bit })
    }

    function buildModel() {
        var tones = []
        for (var t = 1; t <= 32; ++t) tones.push(qsTr("Tone %1").arg(t))
        var rows = [
            F.section(qsTr("VYR Connection"), { key: "rowConnectionSection" }),
            F.row(qsTr("Type"), [
                F.combo("vyr.connectionType", [qsTr("USB"), qsTr("TCP-IP")], [Defines.SERIAL, Defines.TCP_IP], { itemWidth: 120 }),
                F.label("vyr.labelUrl", qsTr("COMM port:")),
                F.edit("vyr.connectionUrl", -1, -1, -1, { itemWidth: 200 }),
                F.button("commRefresh", qsTr("Refresh")),
                F.label("vyr.labelPort", qsTr("Port"), { hide: true }),
                F.edit("vyr.connectionPort", 0, 65535, 5, { hide: true, itemWidth: 150, value: String(Defines.DefaultTcpPort) })
            ], { key: "rowConnection" }),
            F.row(qsTr("User"), [F.label("labelPassword", qsTr("Password")),
                                 F.edit("vyr.userPsw", 0, 9999, 4, { password: true, itemWidth: 100,
                                                                     value: String(Defines.DefaultInstallerPsw) })],
                  { key: "rowUser", info: qsTr("Installer panel password") }),
            F.row(qsTr("Date & time"), [F.label("labelSync", qsTr("Synchronize")), F.check("vyr.syncDateTime", true)],
                  { key: "rowDateTime", info: qsTr("Synchronize panel's date/time with clock's computer") }),

            F.section(qsTr("Information")),
            F.row(qsTr("Panel"), [F.label("labelName", qsTr("Name")), F.edit("info.panel", -1, -1, Defines.MAX_PANEL_NAME_LENGTH)]),
            F.row(qsTr("Version"), [F.label("info.ver", "")], { key: "rowVersion" }),
            F.section(qsTr("Installer")),
            F.row(qsTr("Panel"), [F.label("labelInstall", qsTr("Panel description")), F.edit("info.install", -1, -1, 32, { itemWidth: 200 }),
                                  F.label("labelContact", qsTr("Contact information")), F.edit("info.contact", -1, -1, 32, { itemWidth: 200 })]),

            F.section(qsTr("General")),
            F.row(qsTr("Dirtiness event type"), [F.combo("general.enc_type", [qsTr("None"), qsTr("Fault"), qsTr("Tech"), qsTr("Info")])]),
            F.row(qsTr("Dirtiness threshold"), [F.edit("general.enc_lvl", 50, 100)], { key: "rowEncLvl" }),
            F.row(qsTr("Test safety timeout (h)"), [F.edit("general.test_timeout", 0, 72)]),
            generalFlag(qsTr("Disable buzzer"), 0),
            generalFlag(qsTr("Disable sounder 1"), 11),
            generalFlag(qsTr("Disable sounder 2"), 12),
            generalFlag(qsTr("Disable fault relay"), 7),
            generalFlag(qsTr("Disable alarm relay"), 8),
            generalFlag(qsTr("Enable auxiliary power supply"), 13),
            generalFlag(qsTr("Disable battery fault"), 1),
            generalFlag(qsTr("Disable mains fault"), 2),
            generalFlag(qsTr("Disable earth fault"), 3),
            generalFlag(qsTr("Enable open loop fault"), 10),
            generalFlag(qsTr("Log logging"), 4),
            generalFlag(qsTr("Log keys"), 5),
            generalFlag(qsTr("Log activations"), 6),
            F.row(qsTr("Default sounder settings"), [
                F.label("labelTone", qsTr("Tone")), F.combo("general.sounder_default_tone", tones, null, { itemWidth: 120 }),
                F.label("labelVolume", qsTr("Volume")),
                F.combo("general.sounder_default_volume", [qsTr("Off"), qsTr("Low"), qsTr("Normal"), qsTr("High")], null, { itemWidth: 120 }),
                F.label("labelFlash", qsTr("Flash")),
                F.combo("general.sounder_default_flash", [qsTr("Off"), qsTr("Slow"), qsTr("Fast")], null, { itemWidth: 120 })]),
            F.row(qsTr("Generate activation while in test"), [F.check("general.flags:9", false)]),
            F.row(qsTr("Flags"), [F.edit("general.flags", 0, 65535), F.label("labelGeneralVer", qsTr("Version")), F.label("general.ver", "")],
                  { key: "rowGeneralDev" }),

            F.section(qsTr("GUI")),
            F.row(qsTr("Timeout"), [F.edit("gui.timeout", 0, 600)]),
            F.row(qsTr("Hide areas"), [F.check("gui.flags:0", false)]),
            F.row(qsTr("Show event screen if incident occurs"), [F.check("gui.flags:2", false)]),
            F.row(qsTr("Flags"), [F.edit("gui.flags", 0, 65535), F.label("labelGuiVer", qsTr("Version")), F.label("gui.ver", "")],
                  { key: "rowGuiDev" }),

            F.section(qsTr("Delay")),
            F.row(qsTr("Delay mode ON"), [F.check("delay.flags:0", false)]),
            F.row(qsTr("Delay 1"), [F.edit("delay.delay1", 0, 30)], { key: "rowDelay1" }),
            F.row(qsTr("Delay 2"), [F.edit("delay.delay2", 0, 300)], { key: "rowDelay2" }),
            F.row(qsTr("Incremental"), [F.edit("delay.inc", 0, 60)], { key: "rowDelayInc" }),
            F.row(qsTr("Mode"), [F.edit("delay.mode", 0, 255)], { key: "rowDelayMode" }),
            F.row(qsTr("Timestamp init"), [F.edit("delay.timestamp_init", 0, 255)], { key: "rowDelayTsInit" }),
            F.row(qsTr("Timestamp end"), [F.edit("delay.timestamp_end", 0, 255)], { key: "rowDelayTsEnd" }),
            F.row(qsTr("Alarm confirmation"), [F.check("delay.flags:1", false)]),
            F.row(qsTr("Confirmation mode"), [F.combo("delay.type", [qsTr("Device"), qsTr("Zone"), qsTr("Area")])], { key: "rowConfirmType" }),
            F.row(qsTr("Time between alarms (min)"), [F.edit("delay.range", 0, 65535)], { key: "rowConfirmRange" }),
            F.row(qsTr("Number of alarms"), [F.edit("delay.count", 1, 3)], { key: "rowConfirmCount" }),
            F.row(qsTr("Flags"), [F.edit("delay.flags", 0, 65535), F.label("labelDelayVer", qsTr("Version")), F.label("delay.ver", "")],
                  { key: "rowDelayDev" }),

            F.section(qsTr("Panels network")),
            F.row(qsTr("Node"), [F.edit("net.node", 0, Defines.MAX_PANELS)]),
            F.row(qsTr("Mode"), [F.edit("net.mode", 0, 255)]),
            F.row(qsTr("Command filter"), [F.edit("net.cmd_filt", 0, 255)]),
            F.row(qsTr("Event filter"), [F.edit("net.evt_filt", 0, 255)]),
            F.row(qsTr("Key filter"), [F.edit("net.key_filt", 0, 255)]),
            F.row(qsTr("Version"), [F.label("net.ver", "")], { key: "rowNetDev" }),

            F.section(qsTr("IP network")),
            F.row(qsTr("IP Connection mode"), [F.combo("ip.mode", [qsTr("Disabled"), qsTr("Static"), qsTr("Dynamic")], [0, 1, 3])]),
            F.row(qsTr("IP address"), [F.edit("ip.ip", -1, -1, 15, addressExtra())], { key: "rowIp" }),
            F.row(qsTr("Mask"), [F.edit("ip.msk", -1, -1, 15, addressExtra())], { key: "rowMsk" }),
            F.row(qsTr("Gateway"), [F.edit("ip.gw", -1, -1, 15, addressExtra())], { key: "rowGw" }),
            F.row(qsTr("DNS 1"), [F.edit("ip.dns", -1, -1, 15, addressExtra())], { key: "rowDns" }),
            F.row(qsTr("DNS 2"), [F.edit("ip.dns2", -1, -1, 15, addressExtra())], { key: "rowDns2" }),
            F.row(qsTr("Version"), [F.label("ip.ver", "")], { key: "rowIpDev" }),

            F.section(qsTr("Developers"), { key: "rowDevelopers" }),
            F.row(qsTr("Raw"), [F.edit("raw", -1, -1, -1, { itemHeight: 120 })], { key: "rowRaw", labelHeight: 130 })
        ]
        // A number out of range stays as typed, marked with its range, and OK waits for it.
        return Logic.keepRangesAsTyped(rows)
    }

    function addressExtra() {
        // Digits and dots pass as typed; a wrong address is marked, never altered by dropping a digit.
        return { regExp: "^[0-9.]{0,15}$", itemWidth: 200 }
    }

    // ---------------------------------------------------------------- values

    function isFlagKey(key) { return String(key).indexOf(".flags:") > 0 }

    function itemOf(key) { return F.findItem(form.model, key) }

    function readSlot(key) {
        if (isFlagKey(key)) {
            var parts = key.split(":")
            var flags = Common.getValueFromPath(entity.slots, parts[0])
            if (flags === undefined) return undefined
            return Common.getFlag(Number(flags), Number(parts[1])) ? "true" : "false"
        }
        return Common.getValueFromPath(entity.slots, key)
    }

    function defaultOf(item) {
        // A bit of a word the panel lacks is clear.
        if (isFlagKey(item.key)) return "false"
        if (item.type === F.COMBO) return item.list.length > 0 && item.list[0].value !== undefined ? item.list[0].value : "0"
        // A text left out by the panel shows empty, never as a number.
        if (item.type === F.EDIT) return isNumericItem(item) ? item.min : ""
        if (item.type === F.CHECK || item.type === F.SWITCH) return item.value
        return ""
    }

    function isNumericItem(item) {
        return item.type === F.COMBO || item.numeric === true || item.min !== -1 || item.max !== -1
    }

    // What the form shows for the field: the panel's value, or the item's default when the
    // panel holds none (shown only: an untouched field is never written).
    function shownValue(key, item) {
        var value = readSlot(key)
        if (value === undefined) value = defaultOf(item)
        return value === null ? "" : (typeof value === "object" ? JSON.stringify(value) : String(value))
    }

    // Writes a field of a block, making the field (and its block) when the panel lacks them.
    function writeSlot(path, value) {
        if (!Logic.isPlainObject(entity.slots)) entity.slots = {}
        var parts = path.split(".")
        if (parts.length !== 2) return Common.setValueFromPath(entity.slots, path, value)
        if (!Logic.isPlainObject(entity.slots[parts[0]])) entity.slots[parts[0]] = {}
        entity.slots[parts[0]][parts[1]] = value
        return true
    }

    function setKeys() {
        var keys = form.getKeys()
        for (var i = 0; i < keys.length; ++i) {
            var key = keys[i]
            if (key.indexOf(".") < 0 || key.indexOf("vyr.label") === 0) continue
            var item = itemOf(key)
            if (!item) continue
            form.setValue(key, shownValue(key, item))
        }
        for (var d = 0; d < developerRows.length; ++d)
            form.setData(developerRows[d], "hide", !developerMode)
        form.setValue("raw", Logic.maskedText(entity))
        applyOnlyConnection()
    }

    function applyOnlyConnection() {
        if (!onlyConnection) return
        var connectionRows = ["rowConnectionSection", "rowConnection", "rowUser", "rowDateTime"]
        for (var r = 0; r < form.model.length; ++r) {
            var rowKey = form.model[r].key
            if (connectionRows.indexOf(rowKey) >= 0) continue
            if (developerMode && (rowKey === "rowDevelopers" || rowKey === "rowRaw")) continue
            form.setData({ row: r, col: -1 }, "hide", true)
        }
    }

    function load(source) {
        entity = source !== undefined && source !== "" ? EntityMgrBridge.getEntity(source) : {}
        // A panel's number is its id; without one the default blocks are shown.
        var found = entity.entityType === Defines.PANEL
        loadedPanel = found ? Number(entity.id) : -1
        if (!found)
            entity = EntityMgrBridge.getDefaultPanel()
        loadedEntity = Logic.copyJson(entity)
        refill()
    }

    // Fills every item from `entity` and brings the dependent rows in line.
    function refill() {
        setKeys()
        urlIsPort = Logic.storedConnectionType(readSlot("vyr.connectionType"), Defines.SERIAL) === Defines.SERIAL
        var stored = readSlot("vyr.connectionUrl")
        storedPort = urlIsPort && stored !== undefined && stored !== null ? String(stored) : ""
        // A link the transfer asks for is the form's proposal, shown, and taken by OK.
        if (connectionType !== undefined) {
            storeValue("vyr.connectionType", String(connectionType))
            form.setValue("vyr.connectionType", String(connectionType))
        }
        // Only the rows follow what is read: the panel is changed by the installer alone.
        handleChange("vyr.connectionType", form.getValue("vyr.connectionType"), true, true)
        handleChange("general.enc_type", form.getValue("general.enc_type"), true, true)
        handleChange("ip.mode", form.getValue("ip.mode"), true, true)
        updateGeneralWarnings()
        updateDelayRows()
        updateValidation()
    }

    // Restore Defaults: each field the form edits takes its default in the form; what the form
    // does not edit (versions, the panel's own blocks) stays. The model changes on save only.
    function restoreDefaults() {
        var defaults = EntityMgrBridge.getDefaultPanel().slots
        var e = Logic.copyJson(entity)
        if (!Logic.isPlainObject(e.slots)) e.slots = {}
        for (var block in defaults) {
            for (var field in defaults[block]) {
                var item = itemOf(block + "." + field)
                if (!item || item.type === F.LABEL) continue
                if (!Logic.isPlainObject(e.slots[block])) e.slots[block] = {}
                e.slots[block][field] = defaults[block][field]
            }
        }
        entity = e
        refill()
    }

    // The panel's record as the store takes it: its name is its description.
    function record(source) {
        var e = Logic.recordOf(source)
        delete e.panel
        if (e.slots && e.slots.info && e.slots.info.panel !== undefined)
            e.txt = String(e.slots.info.panel)
        return e
    }

    // Writes what the installer changed over the stored panel: an untouched field keeps the
    // panel's value, and an OK that changed nothing writes nothing. A panel not stored yet is
    // written whole.
    function save() {
        saveError = ""
        var number = loadedPanel >= 0 ? loadedPanel : panel
        var stored = loadedPanel >= 0 ? EntityMgrBridge.getEntity(Defines.PANEL + "," + loadedPanel) : null
        var e = record(entity)
        if (stored && stored.entityType === Defines.PANEL) {
            var overlaid = Logic.overlayEdits(record(stored), record(loadedEntity), e)
            if (!overlaid.changed)
                return true
            e = overlaid.record
        }
        e.panel = number
        if (EntityMgrBridge.addEntity(e))
            return true
        saveError = EntityMgrBridge.addRefusal()
        return false
    }

    function updateValidation() {
        // A network link needs a host: the address parser would take a bare number for one.
        var network = Logic.storedConnectionType(form.getValue("vyr.connectionType"), Defines.SERIAL) === Defines.TCP_IP
        var hostRefusal = network ? Logic.hostRefusal(String(form.getValue("vyr.connectionUrl"))) : ""
        form.setData("vyr.connectionUrl", "errorTip", hostRefusal)
        Logic.showRanges(form, addressKeys)
        validation = !searchingPorts && hostRefusal === "" && Logic.panelFormValid(form.model, addressKeys)
    }

    function updateGeneralWarnings() {
        var flags = Number(readSlotRaw("general.flags"))
        var bits = generalWarnWhenSet.concat(generalWarnWhenClear)
        for (var i = 0; i < bits.length; ++i) {
            var set = Common.getFlag(flags, bits[i])
            var warn = generalWarnWhenSet.indexOf(bits[i]) >= 0 ? set : !set
            form.setData("warnIcon" + bits[i], "hide", !warn)
            form.setData("warnText" + bits[i], "hide", !warn)
        }
    }

    function updateDelayRows() {
        var flags = Number(readSlotRaw("delay.flags"))
        var on = Common.getFlag(flags, 0)
        var rows = ["rowDelay1", "rowDelay2", "rowDelayInc", "rowDelayMode", "rowDelayTsInit", "rowDelayTsEnd"]
        for (var i = 0; i < rows.length; ++i) form.setData(rows[i], "hide", !on || onlyConnection)
        var confirm = Common.getFlag(flags, 1)
        var crow = ["rowConfirmType", "rowConfirmRange", "rowConfirmCount"]
        for (var j = 0; j < crow.length; ++j) form.setData(crow[j], "hide", !confirm || onlyConnection)
    }

    function readSlotRaw(path) {
        var v = Common.getValueFromPath(entity.slots, path)
        return v === undefined ? 0 : v
    }

    function setConnectionType(type) {
        var serial = Number(type) === Defines.SERIAL
        var tcp = Number(type) === Defines.TCP_IP
        form.setValue("vyr.labelUrl", serial ? qsTr("COMM port:") : qsTr("URL"))
        form.setData("vyr.connectionUrl", "disabled", serial)
        form.setData("vyr.labelPort", "hide", !tcp)
        form.setData("vyr.connectionPort", "hide", !tcp)
        form.setData("commRefresh", "hide", !serial)
        searchingPorts = serial
        if (serial) {
            urlIsPort = true
            // The form shows at once and says what it waits for; the list comes later.
            form.setValue("vyr.connectionUrl", qsTr("Looking for ports..."))
            EntityMgrBridge.findCommPorts()
            return
        }
        var url = String(form.getValue("vyr.connectionUrl"))
        // A serial port's name is no host. Any other address stays as stored, and is marked
        // when the network link cannot take it.
        if (urlIsPort)
            url = ""
        urlIsPort = false
        form.setValue("vyr.connectionUrl", url)
        storeValue("vyr.connectionUrl", url)
    }

    property bool searchingPorts: false
    // The URL box holds a serial port's name (a stored serial link's, or one just looked for).
    property bool urlIsPort: false
    // The port of the stored serial link: kept when a search finds none.
    property string storedPort: ""

    Connections {
        target: EntityMgrBridge
        enabled: form.searchingPorts
        function onCommPortsFound(ports) {
            form.searchingPorts = false
            var found = ports.length > 0
            // The stored link's port, while it is there, stays the panel's.
            var port = found ? String(ports.indexOf(form.storedPort) >= 0 ? form.storedPort : ports[0]) : ""
            form.setValue("vyr.connectionUrl", found ? port : qsTr("not found"))
            // The placeholder names no port: it is shown, never stored.
            form.storeValue("vyr.connectionUrl", found ? port : form.storedPort)
            form.updateValidation()
        }
    }

    // Writes an accepted value into the edited panel; an invalid one never gets there, and one
    // the form already shows (a default for a field the panel lacks) is no change.
    function storeValue(key, value) {
        var item = itemOf(key)
        if (!item || !Logic.itemValueValid(item, value, addressKeys)) return false
        if (String(value) === shownValue(key, item)) return true
        var numeric = isNumericItem(item)
        if (numeric && String(value) === "") return false
        var path = key
        var stored = numeric ? parseInt(value) : String(value)
        if (isFlagKey(key)) {
            var parts = key.split(":")
            path = parts[0]
            stored = Common.setFlag(Number(readSlotRaw(path)), Number(parts[1]), String(value) === "true")
        }
        if (!writeSlot(path, stored)) return false
        if (isFlagKey(key))
            form.setValue(path, String(stored))
        return true
    }

    // An edit of the installer's (stored, then followed by the rows it governs), or with
    // `loading` a value read, which the rows follow and nothing stores.
    function handleChange(key, value, confirmed, loading) {
        if (key === undefined) return
        var store = function (k, v) { if (!loading) storeValue(k, v) }
        switch (key) {
        case "raw":
            var parsed = Logic.parseObject(String(value))
            if (parsed !== null) {
                entity = Logic.restoreSecrets(parsed, entity)
                refill()
            }
            return
        case "commRefresh":
            setConnectionType(Defines.SERIAL)
            updateValidation()
            return
        case "vyr.connectionType":
            store(key, value)
            setConnectionType(value)
            break
        case "general.enc_type":
            store(key, value)
            form.setData("rowEncLvl", "hide", Number(value) === 0 || onlyConnection)
            break
        case "ip.mode":
            store(key, value)
            var m = Number(value)
            form.setData("rowIp", "hide", m !== 1 || onlyConnection)
            form.setData("rowMsk", "hide", m !== 1 || onlyConnection)
            form.setData("rowGw", "hide", m !== 1 || onlyConnection)
            form.setData("rowDns", "hide", m === 0 || onlyConnection)
            form.setData("rowDns2", "hide", m === 0 || onlyConnection)
            break
        default:
            if (addressKeys.indexOf(key) >= 0)
                form.setData(key, "errorTip", Logic.isIPv4(value) ? "" : qsTr("Invalid address"))
            if (key.indexOf(".") > 0)
                store(key, value)
            if (key.indexOf("general.flags") === 0) updateGeneralWarnings()
            if (key.indexOf("delay.flags") === 0) updateDelayRows()
            if (key === "general.flags" || key === "gui.flags" || key === "delay.flags")
                refreshFlagBoxes(key)
        }
        if (confirmed)
            form.setValue("raw", Logic.maskedText(entity))
        updateValidation()
    }

    // The check boxes of a flags word follow an edit of the word itself.
    function refreshFlagBoxes(path) {
        var keys = form.getKeys()
        for (var i = 0; i < keys.length; ++i)
            if (keys[i].indexOf(path + ":") === 0)
                form.setValue(keys[i], readSlot(keys[i]))
    }
}
