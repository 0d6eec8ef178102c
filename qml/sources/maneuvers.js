.pragma library

// Logic of the maneuver and simulator screens that can go wrong, kept out of the QML files
// so it can be tested on its own. Nothing here touches a model directly: callers pass what
// it needs to read.

// Entity kinds (the installation's entity type numbers).
var DEVICE = 1
var VIRTUAL_MODULE = 5
var PANEL = 7

// A list as an object whose keys sort in list order. The back end walks such an object in
// key order, and plain positions would sort as "0", "1", "10", "2".
function keyedList(list) {
    var object = {}
    var width = String(Math.max(list ? list.length - 1 : 0, 0)).length
    for (var i = 0; list && i < list.length; ++i) {
        var key = String(i)
        while (key.length < width)
            key = "0" + key
        object[key] = list[i]
    }
    return object
}

function sourcesOf(list) {
    var sources = []
    for (var i = 0; list && i < list.length; ++i)
        sources.push(list[i].source)
    return sources
}

// The request of a new maneuver from a drag between the trees. The entities of the effect
// tree always become effects, whichever way they were dragged.
function maneuverRequest(record, emitter, flags, orType, andType) {
    var causes = emitter === "effect" ? record.drag : record.drop
    var effects = emitter === "effect" ? record.drop : record.drag
    var request = {
        "maneuver": { "flags": 1, "type": flags && flags.logic === "and" ? andType : orType },
        "causes": {},
        "effects": {}
    }
    if (causes && causes.length > 0)
        request.causes = sourcesOf(causes)
    if (effects && effects.length > 0)
        request.effects = sourcesOf(effects)
    return request
}

// Only the drags of our own entity trees may change anything: other programs' text drags
// and the table's own row drags carry no direction and no entity list.
function isEntityDrag(source) {
    if (!source)
        return false
    if (source.inOutType !== "in" && source.inOutType !== "out")
        return false
    var list = source.draggedList
    return !!list && typeof list !== "string" && typeof list.length === "number"
}

// Selection entries of causes and effects: [item id, maneuver id, item object]. They name the
// maneuver by id, never by a model index, which a filter change or a reset makes stale.
function isSelected(entries, id) {
    for (var i = 0; i < entries.length; ++i) {
        if (entries[i][0] === id)
            return true
    }
    return false
}

function withEntry(entries, id, manId, object, selected) {
    var result = []
    for (var i = 0; i < entries.length; ++i) {
        if (entries[i][0] !== id)
            result.push(entries[i])
    }
    if (selected)
        result.push([id, manId, object])
    return result
}

// The rows from the anchor to the clicked one, both included, counting towards the click.
function rowRange(anchor, clicked) {
    var rows = []
    var step = clicked >= anchor ? 1 : -1
    for (var row = anchor; ; row += step) {
        rows.push(row)
        if (row === clicked)
            break
    }
    return rows
}

// Maneuver ids in ascending order of the rows that show them now; rowOf(id) gives a row or -1.
function removalOrder(ids, rowOf) {
    var present = []
    for (var i = 0; i < ids.length; ++i) {
        var row = rowOf(ids[i])
        if (row >= 0)
            present.push({ "id": ids[i], "row": row })
    }
    present.sort(function (a, b) { return a.row - b.row })
    return present.map(function (entry) { return entry.id })
}

// Simulated time as "hh:mm:ss.zzz" (a run may pass 24 hours: the hours keep counting).
function simulatedTime(ms) {
    var total = Math.max(0, Math.floor(Number(ms) || 0))
    var hours = Math.floor(total / 3600000)
    var time = new Date(total % 86400000).toISOString().substr(13, 10)
    return (hours < 10 ? "0" + hours : String(hours)) + time
}

// The log line of an activation, from its translated template with %1 to %5.
function activationText(template, json) {
    var effectSource = json.effect && json.effect.extra ? json.effect.extra.source : {}
    var causeSource = json.cause && json.cause.extra ? json.cause.extra.source : {}
    var description = effectSource.txt ? "(" + effectSource.txt + ")" : ""
    return template.arg(effectSource.srcHuman).arg(json.maneuver.id + 1).arg(causeSource.srcHuman)
                   .arg(description).arg(json.info.delay)
}

// Command word fields of an effect: [first bit, width].
var TYPE_BITS = [24, 8]
var ADVANCED_BITS = [12, 4]
var VOLUME_BITS = [9, 3]
var FLASH_BITS = [6, 3]
var TONE_BITS = [0, 6]

function field(word, bits) {
    return ((word >>> bits[0]) & ((1 << bits[1]) - 1)) >>> 0
}

function withField(word, value, bits) {
    var mask = ((1 << bits[1]) - 1) << bits[0]
    return (((word & ~mask) | ((value << bits[0]) & mask)) >>> 0)
}

// The sounder defaults of a panel's JSON; a target without a panel takes panel 0's, and
// with no panel at all those of a new panel.
function sounderDefaults(panel, firstPanel) {
    var general = panel && panel.slots && panel.slots.general ? panel.slots.general
                : firstPanel && firstPanel.slots && firstPanel.slots.general ? firstPanel.slots.general
                : null
    if (!general)
        return { "tone": 0, "volume": 2, "flash": 0 }
    return {
        "tone": Number(general.sounder_default_tone) || 0,
        "volume": Number(general.sounder_default_volume) || 0,
        "flash": Number(general.sounder_default_flash) || 0
    }
}

function withSounder(word, sounder) {
    word = withField(word, sounder.tone, TONE_BITS)
    word = withField(word, sounder.volume, VOLUME_BITS)
    return withField(word, sounder.flash, FLASH_BITS)
}

// Types a form offers for a kind of entity; a stored type outside them is offered too, so
// the form shows what Ok will keep.
var CAUSE_TYPES = [1, 2, 3, 7, 8, 9]
var EFFECT_TYPES = [1, 2, 3, 4, 5, 6, 7]

function causeTypesFor(kind) {
    if (kind === PANEL)
        return [1, 2, 3, 7, 8]
    if (kind === VIRTUAL_MODULE)
        return [9]
    return [1, 2, 3]
}

function effectTypesFor(kind) {
    if (kind === DEVICE)
        return [1, 4, 5, 6]
    if (kind === VIRTUAL_MODULE)
        return [1, 4]
    if (kind === PANEL)
        return [1, 2, 3, 4, 5, 6, 7]
    return [1, 2, 3, 4, 5, 6]
}

function offered(types, stored) {
    var list = types.slice()
    if (stored !== undefined && stored !== null && list.indexOf(Number(stored)) < 0)
        list.push(Number(stored))
    return list.join(",")
}

// Sub-types of a cause type: [values, default]; an empty list hides the sub-type row.
function causeSubTypes(type, kind) {
    switch (Number(type)) {
    case 1: return { "values": [1, 2, 3, 4, 5, 6], "defaultValue": 1 }
    case 2: return { "values": kind === DEVICE ? [0, 1] : [0], "defaultValue": 0 }
    case 3:
    case 9: return { "values": [0, 1], "defaultValue": 0 }
    default: return { "values": [], "defaultValue": null }
    }
}

// What a screen reports to the contextual bar: [entry, key, value] triples.
function editorReports(treeSelected, viewerSelected, selectedRows, rows) {
    var all = treeSelected + viewerSelected
    return [
        ["clear", "hidden", all === 0], ["clear", "counter", all],
        ["delete", "hidden", viewerSelected === 0], ["delete", "counter", viewerSelected],
        ["edit", "hidden", viewerSelected !== 1],
        ["selectAll", "hidden", selectedRows === rows]
    ]
}

// A combo's entries with one more for a stored value they lack, named text, so the form shows
// the value it holds rather than the first entry.
function withStored(entries, value, text) {
    if (value === undefined || value === null || indexOfValue(entries, value) >= 0)
        return entries
    return entries.concat([{ "text": text, "value": String(value) }])
}

// Position of the entry of `list` ({ text, value } entries) whose value is `value`, or -1.
// Read from the list itself: a combo bound to it shows its value even when its own model
// is filled after the binding first ran.
function indexOfValue(list, value) {
    var count = list ? list.length : 0
    for (var i = 0; i < count; ++i) {
        if (Number(list[i].value) === Number(value))
            return i
    }
    return -1
}
