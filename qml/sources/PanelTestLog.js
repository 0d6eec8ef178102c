// Entries of the panel test log: plain text, "<br>" and colour spans. Texts from outside
// (script lines, answers, error and result texts) are escaped so that they stay text.
.pragma library
.import "qrc:/tools/common.js" as Common

function escapeText(text) {
    return Common.escapeMarkup(text)
}

// Fills %0..%9 in one pass, so a placeholder inside an argument stays as it is.
function fill(template, args) {
    return template.replace(/%(\d)/g, function (match, n) {
        var i = parseInt(n)
        return i < args.length ? String(args[i]) : match
    })
}

function colourOpen(colour) {
    return "<font color=\"" + colour + "\">"
}

function errorEntry(code, text) {
    return "<br>" + colourOpen("#FF0000") + fill("Error (%0): %1", [code, escapeText(text)]) + "</font><br>"
}

function resultColour(type, expected, types) {
    if (type === types.Processing)
        return expected !== "" ? "#00FF00" : "#006400"
    if (type === types.Warning)
        return "#FFA500"
    if (type === types.Error)
        return "#FF0000"
    return "#9400D3"
}

function finishColour(counters) {
    if (counters.critical + counters.error !== 0)
        return "#FF0000"
    return counters.warning === 0 ? "#00FF00" : "#FFA500"
}
