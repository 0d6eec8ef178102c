import QtQuick
import tools

// Work area under the menus: one screen at a time, chosen by the sub-menu.
// Screens are created from their files at run time, so the window runs without them.
Item {
    id: view

    readonly property alias loader: loader
    readonly property var screen: loader.item

    signal updateContextual(var id, var key, var value)

    // Tree model kinds (DynamicTreeModel) and tree columns (DynamicEntityTreeView.Columns) by number,
    // so this view loads even before those types are registered.
    readonly property var trees: ({ area: 3, zone: 2, group: 4, vmodule: 5, loop: 6, panel: 7 })
    readonly property var columns: ({ type: 0, zone: 1, area: 2, mode: 3, group: 4,
                                      zoneDescription: 5, areaDescription: 6 })

    // Files of the screens; tests point them at stand-ins.
    property var screens: ({ tree: "qrc:/sources/EntityTreeEditor.qml",
                             maneuvers: "qrc:/sources/ManeuverEditor.qml",
                             simulator: "qrc:/sources/ManeuverSimulator.qml" })

    function screenFor(option) {
        var tree = screens.tree
        switch (option) {
        case DefinesQML.Loop:
            return { url: tree, settings: { visibleEntities: [trees.panel, trees.loop],
                    visibleColumns: [columns.type, columns.zone, columns.zoneDescription,
                                     columns.area, columns.areaDescription, columns.mode] } }
        case DefinesQML.Entity:
            return { url: tree, settings: { visibleEntities: [trees.area, trees.zone],
                    visibleColumns: [columns.type, columns.mode] } }
        case DefinesQML.Group:
            return { url: tree, settings: { visibleEntities: [trees.group],
                    visibleColumns: [columns.type, columns.mode] } }
        case DefinesQML.VM:
            return { url: tree, settings: { visibleEntities: [trees.vmodule],
                    visibleColumns: [columns.mode] } }
        case DefinesQML.Maneuver:
            return { url: screens.maneuvers, settings: {} }
        case DefinesQML.Simulator:
            return { url: screens.simulator, settings: {} }
        case DefinesQML.PanelsEditor:
            return { url: tree, settings: { visibleEntities: [trees.panel], visibleColumns: [] } }
        }
        return null
    }

    function setSource(option) {
        var choice = screenFor(option)
        if (!choice) {
            console.warn("setSource: undefined option", option)
            loader.source = ""
            return
        }
        loader.setSource(choice.url, choice.settings)
    }

    function update() {
        if (loader.item && typeof loader.item.updateModel === "function")
            loader.item.updateModel()
    }

    function contextualAction(index, value, point) {
        if (loader.item && typeof loader.item.contextualAction === "function")
            loader.item.contextualAction(index, value, point)
    }

    Loader {
        id: loader
        anchors.fill: parent
        onStatusChanged: {
            if (status === Loader.Error)
                console.warn("MainView: screen not available", source)
        }
        onItemChanged: {
            if (!item)
                return
            if (typeof item.updateModel === "function")
                item.updateModel()
            if (item.updateContextual !== undefined && typeof item.updateContextual.connect === "function")
                item.updateContextual.connect(view.updateContextual)
        }
    }
}
