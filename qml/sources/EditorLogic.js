.pragma library
.import EntityMgrBridge 1.0 as Bridge
.import "FormItems.js" as F

// Decisions of the installation screens kept apart from the QML so they can be tested
// without a window. Entity kinds follow Defines.EntityType.

var KIND_DEVICE = 1
var KIND_GROUP = 4
var KIND_LOOP = 6
var KIND_PANEL = 7
var KIND_COMPOSITE = 9

// VisibleEntityType values, in the order the model expects them.
var ENTITY_ORDER = [8, 7, 6, 3, 2, 4, 5, 10, 9]
var FacilityVisible = 8, PanelVisible = 7, LoopVisible = 6, AreaVisible = 3, ZoneVisible = 2,
    GroupVisible = 4, VirtualModuleVisible = 5, GroupNoItemsVisible = 10, ZoneNoItemsVisible = 9

// ---------------------------------------------------------------- entity chooser

// Rows of the chooser, top to bottom, with the flag each sets.
var CHOOSER_ROWS = [FacilityVisible, PanelVisible, LoopVisible, AreaVisible, ZoneVisible,
                    ZoneNoItemsVisible, GroupVisible, GroupNoItemsVisible, VirtualModuleVisible]

function chooserFlags(visibleEntities) {
    var flags = {}
    for (var i = 0; i < CHOOSER_ROWS.length; ++i)
        flags[CHOOSER_ROWS[i]] = (visibleEntities || []).indexOf(CHOOSER_ROWS[i]) >= 0
    return flags
}

// A user change of one box: sets its flag and clears the one it excludes.
function chooserToggle(flags, value, checked) {
    var out = {}
    for (var k in flags) out[k] = flags[k]
    out[value] = checked
    if (checked) {
        var excluded = { }
        excluded[ZoneVisible] = ZoneNoItemsVisible
        excluded[ZoneNoItemsVisible] = ZoneVisible
        excluded[GroupVisible] = GroupNoItemsVisible
        excluded[GroupNoItemsVisible] = GroupVisible
        if (excluded[value] !== undefined)
            out[excluded[value]] = false
    }
    return out
}

function chooserEnabled(flags, value) {
    if (value === LoopVisible || value === ZoneNoItemsVisible)
        return !!flags[PanelVisible]
    if (value === ZoneVisible)
        return !!flags[PanelVisible] || !!flags[AreaVisible]
    return true
}

function chooserList(flags) {
    var list = []
    for (var i = 0; i < ENTITY_ORDER.length; ++i)
        if (flags[ENTITY_ORDER[i]]) list.push(ENTITY_ORDER[i])
    return list
}

// ---------------------------------------------------------------- input/output filter

// [enabled, value] for the input/output filter of the two check boxes.
function inOutFilter(inputs, outputs) {
    if (inputs && outputs) return [false, ""]
    if (inputs) return [true, "in"]
    if (outputs) return [true, "out"]
    return [true, "in&out"]
}

// ---------------------------------------------------------------- rebuild

// Top-level model rows to open again after a rebuild, highest first. rows: for every
// visible row of the tree {depth, modelRow, expanded}.
function rowsToReexpand(rows, keepRow) {
    var noted = []
    for (var i = rows.length - 1; i >= 0; --i) {
        var r = rows[i]
        if (r.depth !== 0) continue
        if ((r.expanded || r.modelRow === keepRow) && noted.indexOf(r.modelRow) < 0)
            noted.push(r.modelRow)
    }
    noted.sort(function (a, b) { return b - a })
    return noted
}

// ---------------------------------------------------------------- deletion

// A selected row as read before anything is removed:
// {source, kind, isComposite, parentKind, parentId (shown, 1-based), compositeSources}
// where compositeSources are the addresses of the composite the row belongs to (the row's
// own children for a composite row, its siblings under a composite parent).
function needsCompositeWarning(rows) {
    for (var i = 0; i < rows.length; ++i) {
        var r = rows[i]
        if (r.isComposite && r.kind !== KIND_COMPOSITE && r.parentKind !== KIND_COMPOSITE)
            return true
    }
    return false
}

// The removals the snapshot asks for, in selection order; a composite reached through
// several of its addresses is removed once.
function deletionPlan(rows) {
    var plan = []
    var composites = {}
    for (var i = 0; i < rows.length; ++i) {
        var r = rows[i]
        if (r.kind === KIND_COMPOSITE || r.parentKind === KIND_COMPOSITE) {
            var sources = (r.compositeSources || []).slice()
            var key = sources.slice().sort().join(";")
            if (composites[key]) continue
            composites[key] = true
            plan.push({ action: "composite", sources: sources })
        } else if (r.isComposite) {
            continue
        } else if (r.parentKind === KIND_GROUP) {
            plan.push({ action: "member", groupId: Number(r.parentId) - 1, source: r.source })
        } else if (r.source !== "") {
            plan.push({ action: "entity", source: r.source })
        }
    }
    return plan
}

// The addresses of the elements a plan removes; a group member's removal keeps its element.
function removedSources(plan) {
    var sources = []
    for (var i = 0; i < plan.length; ++i) {
        var p = plan[i]
        if (p.action === "composite")
            sources = sources.concat(p.sources)
        else if (p.action === "entity")
            sources.push(p.source)
    }
    return sources
}

// How many entries of the plan take the action ("entity", "composite" or "member").
function planCount(plan, action) {
    var n = 0
    for (var i = 0; i < plan.length; ++i)
        if (plan[i].action === action) ++n
    return n
}

// Runs a plan on the bridge: each group member taken out of its group (a refused one stays in
// its group and the others are still taken out), then every element in one step (one scan of
// the rules for the whole selection), which the store takes whole or refuses whole, removing
// nothing. Returns how many of the plan's entries were done.
function runDeletionPlan(plan, bridge) {
    var done = 0
    for (var i = 0; i < plan.length; ++i) {
        var p = plan[i]
        if (p.action === "member" && bridge.removeEntityInGroup(p.groupId, p.source) === 0)
            ++done
    }
    var sources = removedSources(plan)
    if (sources.length > 0 && bridge.removeEntities(sources))
        done += plan.length - planCount(plan, "member")
    return done
}

// ---------------------------------------------------------------- drag and drop

// The dragged list a drop may use: only a row of one of our trees carries one.
function draggedListOf(dragSource) {
    if (!dragSource || dragSource.draggedList === undefined || dragSource.draggedList === null)
        return null
    var list = dragSource.draggedList
    if (typeof list.length !== "number" || list.length === 0)
        return null
    return list
}

function acceptsDrop(dragSource, ownDragging, rowSource) {
    return !ownDragging && rowSource !== "" && rowSource !== undefined
            && draggedListOf(dragSource) !== null
}

// Rows from first to last inclusive, in either direction.
function rangeRows(from, to) {
    var out = []
    var step = from <= to ? 1 : -1
    for (var r = from; r !== to + step; r += step) out.push(r)
    return out
}

// ---------------------------------------------------------------- contextual options

// rows: [{kind, parentKind}] of the selection; returns the "hidden" state per option
// and the counter.
function contextualState(rows, selectableRows, panelsOnly) {
    var n = rows.length
    var s = { add: panelsOnly, del: n === 0, clear: n === 0, counter: n,
              selectAll: n === selectableRows, edit: true, copy: true }
    if (n === 1) {
        s.edit = rows[0].kind === KIND_LOOP || rows[0].parentKind === KIND_GROUP
        s.copy = rows[0].kind !== KIND_LOOP
    } else if (n > 1) {
        var first = rows[0]
        var same = true
        for (var i = 1; i < n; ++i)
            if (rows[i].kind !== first.kind) same = false
        s.edit = !(same && first.parentKind !== KIND_GROUP
                   && (first.kind === KIND_DEVICE || first.kind === 2))
    }
    return s
}

var KIND_NAMES = { 1: "device", 2: "zone", 3: "area", 4: "group", 5: "virtual Module", 7: "panel" }

// ---------------------------------------------------------------- ids and batches

// First id at or above `from` that starts `length` free ids below `limit`; -1 if none.
function firstFreeRun(isFree, from, length, limit) {
    for (var start = Math.max(0, from); start + length <= limit; ++start) {
        var ok = true
        for (var k = 0; k < length; ++k)
            if (!isFree(start + k)) { ok = false; start += k; break }
        if (ok) return start
    }
    return -1
}

function runIsFree(isFree, start, length, limit) {
    if (start < 0 || start + length > limit) return false
    for (var k = 0; k < length; ++k)
        if (!isFree(start + k)) return false
    return true
}

// Start ids of a batch of `items` runs of `length` free ids: the first at `first`, each next
// at the first free run after the one before. Null when the whole batch does not fit, so a
// batch is refused before anything is written instead of stopping half way.
function planBatch(isFree, first, items, length, limit) {
    if (items < 1 || !runIsFree(isFree, first, length, limit)) return null
    var starts = [first]
    for (var n = 1; n < items; ++n) {
        var next = firstFreeRun(isFree, starts[n - 1] + length, length, limit)
        if (next < 0) return null
        starts.push(next)
    }
    return starts
}

// The sources of one kind only (a source text starts with its kind): an editor opened for
// one kind never receives, and so never writes, an element of another.
function sourcesOfKind(sources, kind) {
    return (sources || []).filter(function (source) { return Number(String(source).split(",")[0]) === kind })
}

// The panel a new element takes from the row its add started from (device, zone, loop or
// panel rows name their panel second), or -1 when the row has none.
function panelOfSource(source) {
    var parts = String(source === undefined || source === null ? "" : source).split(",")
    var kind = Number(parts[0])
    if (parts.length < 2 || [KIND_DEVICE, 2, KIND_LOOP, KIND_PANEL].indexOf(kind) < 0) return -1
    var panel = Number(parts[1])
    return isNaN(panel) || panel < 0 ? -1 : panel
}

// The panel every source lies on, or -1 when they lie on several or one names none: a zone
// is one panel's, so devices edited together take one zone only when they share a panel.
function sharedPanel(sources) {
    var panel = -1
    for (var i = 0; i < (sources || []).length; ++i) {
        var own = panelOfSource(sources[i])
        if (own < 0 || (panel >= 0 && own !== panel)) return -1
        panel = own
    }
    return panel
}

// ---------------------------------------------------------------- writing a form

// A form's records written as one change: all of them, or none, with the store's reason in
// the form's saveError for its dialog to show.
function storeRecords(form, records) {
    if (Bridge.EntityMgrBridge.addEntities(records)) return true
    form.saveError = Bridge.EntityMgrBridge.addRefusal()
    return false
}

// ---------------------------------------------------------------- what an edit writes

// The form keys the installer has edited, with `key` added. A form notes each key its
// controls report; a value the form sets itself (a zone's area shown when the zone is typed)
// is never reported, so it is never taken for the installer's.
function withEdited(edited, key) {
    var out = {}
    for (var k in edited) out[k] = true
    if (key !== undefined && key !== null && key !== "") out[key] = true
    return out
}

// Whether the installer edited any of the form keys.
function anyEdited(edited, keys) {
    for (var i = 0; i < keys.length; ++i)
        if (edited[keys[i]]) return true
    return false
}

// The values of the fields the installer edited: `fields` maps a record key to
// [form key, value]; an untouched field is left out.
function editedFields(fields, edited) {
    var out = {}
    for (var k in fields)
        if (edited[fields[k][0]]) out[k] = fields[k][1]
    return out
}

// The values of every field, as a new element takes them.
function fieldValues(fields) {
    var out = {}
    for (var k in fields) out[k] = fields[k][1]
    return out
}

// `stored` (an element's record as read) with only the edited fields put over it. A field
// left alone keeps each element's own value, whatever the element the form shows holds.
function editedRecord(stored, fields, edited) {
    var out = copyJson(stored) || {}
    var values = editedFields(fields, edited)
    for (var k in values) out[k] = values[k]
    return out
}

// An element's record as the store gives it, without the keys it adds to name the element
// (a record is written by its own keys).
function recordOf(entity) {
    var out = copyJson(entity) || {}
    delete out.id
    delete out.entityType
    delete out.isSounder
    delete out.isOutput
    if (out.panel !== undefined && Number(out.panel) < 0) delete out.panel
    return out
}

// The developer's raw record as the store applies it to the element: its keys over the
// stored record's, every key it leaves out kept.
function rawOver(stored, raw) {
    var out = recordOf(stored)
    for (var k in raw) out[k] = copyJson(raw[k])
    return out
}

// Whether getEntity found the element (it gives an empty object for none).
function isHeld(entity) {
    return entity !== undefined && entity !== null && Object.keys(entity).length > 0
}

function isPlainObject(v) {
    return v !== null && typeof v === "object" && !Array.isArray(v)
}

// `stored` (a record as the store holds it now) with what the installer changed written over
// it: each value that differs between `loaded` (the record as the form read it) and `edited`
// (the form's record). A value left as loaded keeps the stored one, whatever the form showed
// in its place; a member the edit took out is taken out; a flags word takes only the bits
// that changed. { record, changed }: a new record, and whether anything differed.
function overlayEdits(stored, loaded, edited) {
    var record = copyJson(stored)
    var changed = overlayInto(record, loaded, edited)
    return { record: record, changed: changed }
}

function overlayInto(target, loaded, edited) {
    var keys = {}
    var k
    for (k in loaded) keys[k] = true
    for (k in edited) keys[k] = true
    var changed = false
    for (k in keys) {
        var was = loaded[k], now = edited[k]
        if (isPlainObject(was) && isPlainObject(now)) {
            var inner = isPlainObject(target[k]) ? target[k] : {}
            if (overlayInto(inner, was, now)) {
                target[k] = inner
                changed = true
            }
        } else if (JSON.stringify(was) !== JSON.stringify(now)) {
            changed = true
            if (now === undefined)
                delete target[k]
            else if (k === "flags" && typeof was === "number" && typeof now === "number")
                target[k] = overlayFlags(typeof target[k] === "number" ? target[k] : was, now, (was ^ now) >>> 0)
            else
                target[k] = copyJson(now)
        }
    }
    return changed
}

// The fields of the zone a device's form shows that it writes, as the edited set
// editedRecord takes, or null when it writes no zone record: a held zone only when the
// installer renamed it or moved it to another area; one the installation does not hold,
// made whole as shown, only when the form's devices take it (`named`).
function zoneFields(edited, held, named) {
    if (!held) return named ? { area: true, zoneDescription: true } : null
    return anyEdited(edited, ["zoneDescription", "area"]) ? edited : null
}

// The same for the area a device's or zone's form shows: a held one only when renamed; one
// the installation does not hold when the installer chose it or a zone made by the form
// takes it (`named`). An untouched OK makes no area.
function areaFields(edited, held, named) {
    if (!held) return named || edited.area === true ? { areaDescription: true } : null
    return edited.areaDescription === true ? edited : null
}

// The area a device's form shows once a zone is typed, { text, description }: a held zone's
// own; for a zone the installation does not hold, the one the installer typed (`typed`, as
// typed: { text, description }, or null), else area 1. The form makes that zone in the area
// shown. A null description shows the area's stored one.
function zoneArea(zone, typed) {
    if (isHeld(zone)) return { text: String(Number(zone.area) + 1), description: null }
    if (typed === null || typed === undefined) return { text: "1", description: null }
    return { text: String(typed.text), description: typed.description }
}

// Why a raw row the developer edited is not written.
function rawRowFault() {
    return qsTr("The Raw row does not hold a record: its text is not a JSON object.")
}

// Classes of the members of each module type (ElementaryType: INPUT 5, OUTPUT 6,
// CONVENTIONAL_ZONE 8), indexed by CompositeType.
var COMPOSITE_MEMBERS = {
    1: [5], 2: [5, 5], 3: [5, 5, 5, 5],
    4: [6], 5: [6, 6], 6: [6, 6, 6, 6],
    7: [5, 6], 8: [5, 5, 6, 6], 9: [5, 5, 5, 5, 6, 6, 6, 6],
    10: [8], 11: [8, 8], 12: [8, 8, 8, 8]
}

function compositeMembers(type) {
    return COMPOSITE_MEMBERS[type] || []
}

// Module types offered per device class and the proposed one.
function compositeChoices(deviceClass) {
    switch (deviceClass) {
    case 5: return { types: [1, 2, 3], proposed: 1, sounder: false }
    case 6: return { types: [4, 5, 6], proposed: 4, sounder: true }
    case 8: return { types: [10, 11, 12], proposed: 10, sounder: true }
    case 11: return { types: [7, 8, 9], proposed: 7, sounder: true }
    }
    return null
}

// How many modules of `type` fit in a loop already holding `used` devices.
function moduleCountMax(maxDevices, used, type) {
    var size = compositeMembers(type).length || 1
    return Math.floor((maxDevices - used) / size)
}

// ---------------------------------------------------------------- flag words

// The bit of a device's word that its form's "Sounder" switch shows (no flag-object key
// names it).
var DEVICE_SOUNDER_MASK = 4

// `stored` with the bits of `mask` taken from `shown`. A form writes the switches it shows
// over the word it read, so every bit it does not show (set by a panel, a file or another
// program) stays as it was. Words are unsigned 32-bit.
function overlayFlags(stored, shown, mask) {
    return ((Number(stored) & ~mask) | (Number(shown) & mask)) >>> 0
}

// The bits the flag-object keys `keys` set on an element of `kind`: those that differ between
// every key on and every key off. The element's own kind knows its bits; the form does not.
function flagKeysMask(kind, keys) {
    var on = {}, off = {}
    for (var i = 0; i < keys.length; ++i) {
        on[keys[i]] = true
        off[keys[i]] = false
    }
    var bridge = Bridge.EntityMgrBridge
    return (bridge.setFlags(kind, on) ^ bridge.setFlags(kind, off)) >>> 0
}

// The word a form writes for an element of `kind` whose switches are `switches` (flag-object
// keys and their values): over the `stored` word, or over a new element's defaults when
// `stored` is undefined.
function formFlags(kind, stored, switches) {
    var shown = Bridge.EntityMgrBridge.setFlags(kind, switches)
    var base = stored === undefined || stored === null ? shown : stored
    return overlayFlags(base, shown, flagKeysMask(kind, Object.keys(switches)))
}

// The same for a device, whose form also shows its sounder bit: `switches` holds "enabled"
// and "sounder", either left out when the form does not write it.
function deviceFormFlags(stored, switches) {
    var shown = {}
    if (switches.enabled !== undefined) shown.enabled = switches.enabled
    var word = formFlags(KIND_DEVICE, stored, shown)
    if (switches.sounder === undefined) return word
    return overlayFlags(word, switches.sounder ? DEVICE_SOUNDER_MASK : 0, DEVICE_SOUNDER_MASK)
}

// ---------------------------------------------------------------- panel form

// The link type a stored connection block names, as a number: a block edited by hand, or
// written by an older form, holds it as text ("1"), and such files were connected by it.
// `absent` for a block that names none; NaN for a value that names no number.
function storedConnectionType(value, absent) {
    if (value === undefined || value === null)
        return absent
    if (typeof value === "number")
        return value
    return /^[0-9]+$/.test(String(value)) ? Number(value) : NaN
}

function isIPv4(text) {
    var m = /^([0-9]{1,3})\.([0-9]{1,3})\.([0-9]{1,3})\.([0-9]{1,3})$/.exec(String(text))
    if (!m) return false
    for (var i = 1; i <= 4; ++i)
        if (Number(m[i]) > 255) return false
    return true
}

// Why a network link cannot use the address `url`; empty when it can. The connection form
// shows it under the address, and a transfer over a stored address gives it instead of trying.
function hostRefusal(url) {
    if (Bridge.EntityMgrBridge.validHost(url))
        return ""
    return url === "" ? qsTr("Address required") : qsTr("Invalid address")
}

function hasRange(item) {
    return (item.min !== undefined && item.min !== -1) || (item.max !== undefined && item.max !== -1)
}

// Whether one form item holds a value that may be written: a ranged box its range, an
// address box four numbers 0 to 255.
function itemValueValid(item, value, addressKeys) {
    var text = value === undefined || value === null ? "" : String(value)
    if (addressKeys.indexOf(item.key) >= 0)
        return isIPv4(text)
    if (hasRange(item) && item.type === 2) {
        if (!/^-?[0-9]+$/.test(text)) return false
        var n = Number(text)
        if (item.min !== -1 && n < item.min) return false
        if (item.max !== -1 && n > item.max) return false
    }
    return true
}

// Whether every shown ranged or address box of a form holds a value that may be written: a
// box the form shows out of its range (red) holds OK back, as an empty required one does.
// rows: the form model; hidden rows and items do not count.
function shownItemsValid(rows, addressKeys) {
    for (var r = 0; r < rows.length; ++r) {
        var row = rows[r]
        var content = row.content || []
        for (var c = 0; c < content.length; ++c) {
            var item = content[c]
            if (row.hide || item.hide) continue
            if (!itemValueValid(item, item.value, addressKeys || [])) return false
        }
    }
    return true
}

// A form's ranged boxes keep a number typed out of range as typed (red) instead of going back
// to the last one accepted when the box is left: the form holds OK back until it is mended,
// where a silent return would let OK write the other fields without the one typed.
function keepRangesAsTyped(rows) {
    for (var r = 0; r < rows.length; ++r) {
        var content = rows[r].content || []
        for (var c = 0; c < content.length; ++c)
            if (content[c].type === F.EDIT && hasRange(content[c])) content[c].keepOutOfRange = true
    }
    return rows
}

// Each ranged box holding a number out of its range says the range it must be in ("0 to 72"),
// as the red number alone does not. A box mended drops that tip; a reason of the form's own
// (set before this runs) stays.
function showRanges(form, addressKeys) {
    var keys = addressKeys || []
    var rows = form.model
    for (var r = 0; r < rows.length; ++r) {
        var content = rows[r].content || []
        for (var c = 0; c < content.length; ++c) {
            var item = content[c]
            if (item.type !== F.EDIT || !hasRange(item) || keys.indexOf(item.key) >= 0) continue
            if (String(item.value) !== "" && !itemValueValid(item, item.value, keys)) {
                item.rangeTip = qsTr("%1 to %2").arg(item.min).arg(item.max)
                form.setData(item.key, "errorTip", item.rangeTip)
            } else if (item.rangeTip !== undefined) {
                if (item.errorTip === item.rangeTip) form.setData(item.key, "errorTip", "")
                delete item.rangeTip
            }
        }
    }
}

// OK is offered only while URL and port are filled in and every shown ranged or address
// field is valid.
function panelFormValid(rows, addressKeys) {
    var url = F.findItem(rows, "vyr.connectionUrl"), port = F.findItem(rows, "vyr.connectionPort")
    return shownItemsValid(rows, addressKeys)
            && url !== null && String(url.value) !== "" && port !== null && String(port.value) !== ""
}

// ---------------------------------------------------------------- raw JSON

// The parsed object of a text, or null when it is not a JSON object.
function parseObject(text) {
    try {
        var v = JSON.parse(text)
        if (v !== null && typeof v === "object" && !Array.isArray(v)) return v
    } catch (e) { }
    return null
}

var SECRET_KEYS = ["userPsw"]
var SECRET_MASK = "***"

function copyJson(v) {
    return v === undefined ? undefined : JSON.parse(JSON.stringify(v))
}

function maskSecrets(value) {
    var out = copyJson(value)
    walkSecrets(out, function (obj, key) { obj[key] = SECRET_MASK })
    return out
}

// `edited` with every masked secret put back from `original` at the same path.
function restoreSecrets(edited, original) {
    var out = copyJson(edited)
    restoreInto(out, original)
    return out
}

function restoreInto(obj, original) {
    if (obj === null || typeof obj !== "object") return
    for (var key in obj) {
        var v = obj[key]
        if (SECRET_KEYS.indexOf(key) >= 0 && v === SECRET_MASK) {
            if (original && typeof original === "object" && original[key] !== undefined)
                obj[key] = original[key]
            else
                delete obj[key]
        } else if (v !== null && typeof v === "object") {
            restoreInto(v, original && typeof original === "object" ? original[key] : undefined)
        }
    }
}

function walkSecrets(obj, fn) {
    if (obj === null || typeof obj !== "object") return
    for (var key in obj) {
        if (SECRET_KEYS.indexOf(key) >= 0 && obj[key] !== undefined && obj[key] !== "")
            fn(obj, key)
        else
            walkSecrets(obj[key], fn)
    }
}

// Masked JSON text of an entity for display.
function maskedText(value) {
    return JSON.stringify(maskSecrets(value))
}
