.pragma library

// Builders for the rows and items of the editors' forms (item kinds of Defines.DynamicForm).
var LABEL = 1, EDIT = 2, SWITCH = 4, CHECK = 5, ICON = 6, COMBO = 8, BUTTON = 12

function section(label, extra) { return assign({ label: label, content: [] }, extra) }

function row(label, content, extra) { return assign({ label: label, content: content }, extra) }

function label(key, value, extra) { return assign({ type: LABEL, key: key, value: value === undefined ? "" : value }, extra) }

function edit(key, min, max, maxLength, extra) {
    return assign({ type: EDIT, key: key, value: "", min: min === undefined ? -1 : min,
                    max: max === undefined ? -1 : max, maxLength: maxLength === undefined ? -1 : maxLength,
                    numeric: min !== undefined && min !== -1 }, extra)
}

function toggle(key, value, extra) { return assign({ type: SWITCH, key: key, value: value ? "true" : "false" }, extra) }

function check(key, value, extra) { return assign({ type: CHECK, key: key, value: value ? "true" : "false" }, extra) }

// texts: entry texts; values: their values (positions when omitted).
function combo(key, texts, values, extra) {
    var list = []
    for (var i = 0; i < texts.length; ++i)
        list.push(values ? { text: texts[i], value: String(values[i]) } : { text: texts[i] })
    return assign({ type: COMBO, key: key, list: list, value: values ? String(values[0]) : "0", numeric: true }, extra)
}

function icon(key, source, extra) { return assign({ type: ICON, key: key, value: source }, extra) }

function button(key, caption, extra) { return assign({ type: BUTTON, key: key, value: caption }, extra) }

function assign(target, extra) {
    if (extra)
        for (var k in extra) target[k] = extra[k]
    return target
}

// The item with that key in a form model, or null.
function findItem(rows, key) {
    for (var r = 0; r < rows.length; ++r) {
        var content = rows[r].content || []
        for (var c = 0; c < content.length; ++c)
            if (content[c].key === key) return content[c]
    }
    return null
}
