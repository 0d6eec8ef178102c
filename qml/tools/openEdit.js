.pragma library
.import "qrc:/tools/common.js" as Common

// The text being typed in a window and not yet committed. A field commits its text when it
// gives up the keyboard (a click elsewhere) or on Enter; an action that reads, writes or drops
// the installation commits it first, so that nothing typed is left out of it.

// The text field holding the keyboard of `window`, unless it lies in a dialog or menu over the
// window (under `overlay`): that one's own buttons decide what becomes of its text. Or null.
function field(window, overlay) {
    var item = window ? window.activeFocusItem : null
    if (!item || item.cursorPosition === undefined || Common.isWithin(item, overlay))
        return null
    return item
}

// The edit box around `item` (it keeps the value last committed), or null.
function editBox(item) {
    for (var it = item; it; it = it.parent) {
        if (it.acceptedText !== undefined && it.checkValue !== undefined)
            return it
    }
    return null
}

// Whether the open field of `window` holds a text that changes the installation once its edit
// box commits it (a filter typed changes nothing).
function uncommitted(window, overlay) {
    var box = editBox(field(window, overlay))
    return box !== null && box.offersSave === true && box.text !== box.acceptedText
}

// Commits the open field of `window` as a click elsewhere does: it gives up the keyboard, and
// its edit box checks and commits the text at once. Returns whether there was one.
function commit(window, overlay) {
    var open = field(window, overlay)
    if (!open)
        return false
    open.focus = false
    return true
}
