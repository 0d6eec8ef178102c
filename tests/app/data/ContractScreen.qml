import QtQuick

// A screen that fulfils the whole contract of the main view and records what reaches it.
Item {
    property var visibleEntities: []
    property var visibleColumns: []
    property int updates: 0
    property var actions: []
    signal updateContextual(var id, var key, var value)
    function updateModel() { updates++ }
    function contextualAction(index, value, point) { actions.push([index, value, point.x, point.y]) }
}
