.pragma library

// Rules of the frameless main window kept apart from the QML so they can be tested as tables.

var band = 10

// Cursor shown by the hover handler; the first matching rule wins.
function resizeCursor(x, y, w, h) {
    if (x < band && y < band) return Qt.SizeFDiagCursor
    if (x >= w - band && y >= h - band) return Qt.SizeFDiagCursor
    if (x >= w - band && y < band) return Qt.SizeBDiagCursor
    if (x < band && y >= h - band) return Qt.SizeBDiagCursor
    if (x < band || x >= w - band) return Qt.SizeHorCursor
    if (y < band || y >= h - band) return Qt.SizeVerCursor
    return Qt.ArrowCursor
}

// Edge handed to startSystemResize; `fallback` (the title bar's cursor) when outside the band.
function resizeEdges(x, y, w, h, fallback) {
    if (x < band && y < band) return Qt.TopEdge | Qt.LeftEdge
    if (x >= w - band && y >= h - band) return Qt.BottomEdge | Qt.RightEdge
    if (x >= w - band && y < band) return Qt.TopEdge | Qt.RightEdge
    if (x < band && y >= h - band) return Qt.BottomEdge | Qt.LeftEdge
    if (x < band) return Qt.LeftEdge
    if (x >= w - band) return Qt.RightEdge
    if (y < band) return Qt.TopEdge
    if (y >= h - band) return Qt.BottomEdge
    return fallback === undefined ? Qt.ArrowCursor : fallback
}

// Cursor of the resize area for an edge value (or the title bar's move cursor).
function edgeCursor(edges) {
    switch (edges) {
    case Qt.LeftEdge:
    case Qt.RightEdge:
        return Qt.SizeHorCursor
    case Qt.TopEdge:
    case Qt.BottomEdge:
        return Qt.SizeVerCursor
    case Qt.TopEdge | Qt.LeftEdge:
    case Qt.BottomEdge | Qt.RightEdge:
        return Qt.SizeFDiagCursor
    case Qt.TopEdge | Qt.RightEdge:
    case Qt.BottomEdge | Qt.LeftEdge:
        return Qt.SizeBDiagCursor
    case Qt.SizeAllCursor:
        return Qt.SizeAllCursor
    }
    return Qt.ArrowCursor
}

// A window's size or minimum within the screen's free room; a room not known (0) leaves it.
function within(size, room) {
    return room > 0 ? Math.min(size, room) : size
}

// Widths of a left and a right bar sharing one row: natural widths while they fit, else the
// right bar (a few actions) keeps its own up to half the row and the left one scrolls.
function splitBars(leftWidth, rightWidth, rowWidth) {
    if (leftWidth + rightWidth > rowWidth) {
        var right = Math.min(rightWidth, rowWidth / 2)
        return { left: rowWidth - right - 15, right: right }
    }
    return { left: leftWidth, right: rightWidth }
}

// "2,,1" -> [2, 0, 1]; fields that are empty or not numbers count as 0.
function parsePositions(text) {
    if (text === undefined || text === null || String(text) === "")
        return []
    return String(text).split(",").map(function (field) {
        var n = parseInt(field, 10)
        return isNaN(n) ? 0 : n
    })
}

function positionsToText(positions) {
    var fields = []
    for (var i = 0; i < positions.length; ++i)
        fields.push(positions[i] === undefined || positions[i] === null ? "" : String(positions[i]))
    return fields.join(",")
}

// Remembered selection at start. Returns null when nothing is restored.
function restoredSelection(rememberMenu, menuSelected, submenuSelected) {
    if (String(rememberMenu) !== "true")
        return null
    var positions = parsePositions(submenuSelected)
    var menuIndex = parseInt(menuSelected, 10)
    if (isNaN(menuIndex))
        menuIndex = 0
    var subIndex = (menuIndex >= 0 && menuIndex < positions.length) ? positions[menuIndex] : 0
    return { menuIndex: menuIndex, positions: positions, subIndex: subIndex }
}

// A position inside a list of `count` rows, else 0.
function validPosition(position, count) {
    return (typeof position === "number" && position >= 0 && position < count) ? position : 0
}

// Contextual buttons shown for a main-menu value and the selected sub-menu entry.
// `defs` is the DefinesQML component (its Menu, SubMenu and Contextual enums).
function visibleContextual(defs, menuValue, subValue, subIndex) {
    var shown = []
    switch (menuValue) {
    case defs.Entities:
        shown = [defs.Add, defs.Filter, defs.SelectAll]
        if (subIndex !== 3)
            shown.push(defs.Collapse)
        break
    case defs.Maneuvers:
        if (subValue === defs.Simulator)
            shown = [defs.Help]
        else
            shown = [defs.Filter, defs.SelectAll]
        break
    case defs.Installation:
        shown = [defs.Filter]
        break
    }
    return shown
}
