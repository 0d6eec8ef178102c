import QtQuick
import QtQuick.Controls
import AppSettings 1.0
import Defines 1.0
import Maneuver 1.0
import MyTree 1.0
import tools
import widgets

// The maneuver editor: cause tree, action column and effect tree above the maneuver table.
Item {
    id: rootManeuverEditor

    readonly property bool tabletMode: AppSettings.getVal("tabletMode") === "false"
    property var ctxOptions: {
        var options = []
        options[DefinesQML.Contextual.Edit] = { "name": qsTr("Edit"), "icon": "qrc:/resources/icons/miscellaneous/edit.svg",
                                                "hidden": true, "counter": 0, "disabled": false }
        options[DefinesQML.Contextual.Delete] = { "name": qsTr("Delete"), "icon": "qrc:/resources/icons/miscellaneous/delete.svg",
                                                  "hidden": true, "counter": 0, "disabled": false }
        options[DefinesQML.Contextual.Clear] = { "name": qsTr("Deselect"), "icon": "qrc:/resources/icons/miscellaneous/clean.svg",
                                                 "hidden": true, "counter": 0, "disabled": false }
        options[DefinesQML.Contextual.SelectAll] = { "name": qsTr("Select All"),
                                                     "icon": "qrc:/resources/icons/miscellaneous/selectAll.svg",
                                                     "hidden": false, "counter": 0, "disabled": false }
        return options
    }
    readonly property alias viewer: maneuversViewer
    readonly property alias causeTree: entityCause
    readonly property alias effectTree: entityEffect
    readonly property alias createButton: createManButton
    readonly property alias appendCausesButton: appendCausesButton
    readonly property alias appendEffectsButton: appendEffectsButton
    property var lastMenu: null
    readonly property bool createShown: !maneuversViewer.filterExpanded
    readonly property bool appendShown: tabletMode && !maneuversViewer.filterExpanded

    signal updateContextual(var id, var key, var value)

    onUpdateContextual: function (id, key, value) {
        if (ctxOptions[id])
            ctxOptions[id][key] = value
    }

    // The two trees share one model: rebuilding it through either tree renews both.
    function updateTrees() {
        entityCause.updateModel()
    }
    function updateModel() {
        updateTrees()
        maneuversViewer.updateModel()
    }

    function reportSelection() {
        if (!entityCause || !entityEffect || !maneuversViewer)
            return
        var n = entityCause.entitiesSelected.length + entityEffect.entitiesSelected.length + maneuversViewer.totalSelection
        updateContextual(DefinesQML.Contextual.Clear, "hidden", n === 0)
        updateContextual(DefinesQML.Contextual.Clear, "counter", n)
    }
    function reportViewerSelection() {
        if (!maneuversViewer)
            return
        reportSelection()
        var t = maneuversViewer.totalSelection
        updateContextual(DefinesQML.Contextual.Delete, "hidden", t === 0)
        updateContextual(DefinesQML.Contextual.Delete, "counter", t)
        updateContextual(DefinesQML.Contextual.Edit, "hidden", t !== 1)
        updateContextual(DefinesQML.Contextual.SelectAll, "hidden", maneuversViewer.selectedRows === maneuversViewer.rows)
    }

    function contextualAction(index, value, point, type, json) {
        switch (value) {
        case DefinesQML.Contextual.Delete:
            maneuversViewer.deleteItems()
            break
        case DefinesQML.Contextual.Clear:
            maneuversViewer.clearSelection()
            entityCause.clearSelection()
            entityEffect.clearSelection()
            maneuversViewer.updateModel()
            break
        case DefinesQML.Contextual.SelectAll:
            maneuversViewer.selectAll()
            break
        case DefinesQML.Contextual.Filter:
            maneuversViewer.filterExpanded = !maneuversViewer.filterExpanded
            break
        case DefinesQML.Contextual.Edit:
            editSelected(type)
            break
        }
    }
    function editSelected(type) {
        var causes = maneuversViewer.causesSelection
        var effects = maneuversViewer.effectsSelection
        var rows = maneuversViewer.manSelection
        if (type === ManeuverViewer.Cause || (type === undefined && causes.length > 0)) {
            if (causes.length > 0)
                return maneuversViewer.editCause(causes[0][2], causes[0][1])
        } else if (type === ManeuverViewer.Effect || (type === undefined && effects.length > 0)) {
            if (effects.length > 0)
                return maneuversViewer.editEffect(effects[0][2], effects[0][1])
        } else if (type === ManeuverViewer.Maneuver || (type === undefined && rows.length > 0)) {
            if (rows.length > 0)
                return maneuversViewer.editMan(maneuversViewer.model.data(rows[0], ManeuverModel.MANEUVER_ROLE), rows[0])
        }
        return null
    }

    function menuEntries(type) {
        var entries = []
        var kindCount = type === ManeuverViewer.Cause ? maneuversViewer.causesSelection.length
                      : type === ManeuverViewer.Effect ? maneuversViewer.effectsSelection.length
                      : maneuversViewer.manSelection.length
        for (var value = 0; value < ctxOptions.length; ++value) {
            var option = ctxOptions[value]
            if (!option)
                continue
            if (value === DefinesQML.Contextual.Edit && option.hidden && kindCount === 1)
                option.hidden = false
            if (!option.hidden)
                entries.push({ "value": value, "text": option.counter ? option.name + qsTr(" (%1)").arg(option.counter)
                                                                      : option.name,
                               "icon": option.icon })
        }
        return entries
    }

    function createFromDrop(value, emitter) {
        entitiesSelector.maneuverCreated(value, emitter)
    }

    Component {
        id: menuComponent
        FittedMenu {
            id: menu
            property var entries: []
            property var idx
            property point point
            property var type
            onAboutToHide: destroy()
            Repeater {
                model: menu.entries
                MenuItem {
                    text: modelData.text
                    icon.source: modelData.icon
                    onTriggered: rootManeuverEditor.contextualAction(menu.idx, modelData.value, menu.point, menu.type)
                }
            }
        }
    }

    PaneSplit {
        anchors.fill: parent
        upper: upperPane
        lower: maneuversViewer
    }

    Rectangle {
        id: upperPane
        color: Style.general.backgroundColor

        Row {
            id: entitiesSelector
            anchors.fill: parent
            readonly property int flowWidth: Style.maneuver.entityColumnSpacing + (rootManeuverEditor.tabletMode ? 40 : 0)

            signal maneuverCreated(var maneuver, var emitter)

            onManeuverCreated: function (maneuver, emitter) {
                maneuversViewer.appendManeuver(maneuver, emitter, { "logic": "or" })
                maneuversViewer.dragDetected = ""
                rootManeuverEditor.updateTrees()
                entityCause.color = "transparent"
                entityEffect.color = "transparent"
            }

            DynamicEntityTreeView {
                id: entityCause
                width: (parent.width - parent.flowWidth) / 2
                height: parent.height
                inOutType: Defines.IN_TYPE
                enableEdition: false
                descriptionInView: true
                enableDrag: rootManeuverEditor.tabletMode
                enableDrop: true
                visibleEntities: [DynamicTreeModel.PanelVisible, DynamicTreeModel.LoopVisible, DynamicTreeModel.AreaVisible,
                                  DynamicTreeModel.ZoneNoItemsVisible, DynamicTreeModel.GroupNoItemsVisible,
                                  DynamicTreeModel.VirtualModuleVisible]
                visibleColumns: [DynamicEntityTreeView.Columns.Type, DynamicEntityTreeView.Columns.Zone,
                                 DynamicEntityTreeView.Columns.Area, DynamicEntityTreeView.Columns.CauseEffect]
                onEntitiesSelectedChanged: rootManeuverEditor.reportSelection()
                onDragDroped: function (value) { entitiesSelector.maneuverCreated(value, "cause") }
                onDragStarted: {
                    entityEffect.color = Qt.lighter(Style.general.selectedColor, 1.3)
                    maneuversViewer.dragDetected = Defines.IN_TYPE
                }
                onDragFinished: {
                    entityEffect.color = "transparent"
                    maneuversViewer.dragDetected = ""
                }
            }

            Item {
                id: flow
                width: parent.flowWidth
                height: parent.height
                readonly property int causes: entityCause.entitiesSelected.length
                readonly property int effects: entityEffect.entitiesSelected.length
                readonly property int maneuvers: maneuversViewer.selectedRows

                Icon {
                    id: createManButton
                    anchors.centerIn: parent
                    width: 40
                    height: 40
                    source: "qrc:/resources/icons/maneuvers/createManeuver.svg"
                    iconMargins: 10
                    backgroundColor: "grey"
                    clickable: true
                    enabled: flow.causes !== 0 && flow.effects !== 0
                    visible: rootManeuverEditor.createShown
                    onClicked: entitiesSelector.maneuverCreated({ "drag": entityCause.entitiesSelected,
                                                                  "drop": entityEffect.entitiesSelected }, "effect")
                }
                Icon {
                    id: appendCausesButton
                    anchors.left: parent.left
                    anchors.bottom: parent.bottom
                    anchors.margins: 5
                    width: 40
                    height: 40
                    source: "qrc:/resources/icons/maneuvers/leftToRightDownArrow.svg"
                    iconMargins: 10
                    backgroundColor: "grey"
                    clickable: true
                    enabled: flow.causes !== 0 && flow.maneuvers !== 0
                    visible: rootManeuverEditor.appendShown
                    onClicked: {
                        maneuversViewer.appendCauses(entityCause.entitiesSelected)
                        entityCause.updateModel()
                    }
                }
                Icon {
                    id: appendEffectsButton
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: 5
                    width: 40
                    height: 40
                    source: "qrc:/resources/icons/maneuvers/rightToLeftDownArrow.svg"
                    iconMargins: 10
                    backgroundColor: "grey"
                    clickable: true
                    enabled: flow.effects !== 0 && flow.maneuvers !== 0
                    visible: rootManeuverEditor.appendShown
                    onClicked: {
                        maneuversViewer.appendEffects(entityEffect.entitiesSelected)
                        entityEffect.updateModel()
                    }
                }
            }

            DynamicEntityTreeView {
                id: entityEffect
                modelFrom: entityCause
                width: entityCause.width
                height: parent.height
                inOutType: Defines.OUT_TYPE
                enableEdition: false
                descriptionInView: true
                enableDrag: rootManeuverEditor.tabletMode
                enableDrop: true
                visibleEntities: entityCause.visibleEntities
                visibleColumns: entityCause.visibleColumns
                onEntitiesSelectedChanged: rootManeuverEditor.reportSelection()
                onDragDroped: function (value) { entitiesSelector.maneuverCreated(value, "effect") }
                onDragStarted: {
                    entityCause.color = Qt.lighter(Style.general.selectedColor, 1.3)
                    maneuversViewer.dragDetected = Defines.OUT_TYPE
                }
                onDragFinished: {
                    entityCause.color = "transparent"
                    maneuversViewer.dragDetected = ""
                }
            }
        }
    }

    ManeuverViewer {
        id: maneuversViewer
        onTotalSelectionChanged: rootManeuverEditor.reportViewerSelection()
        onRowsChanged: rootManeuverEditor.reportViewerSelection()
        onCauseAdded: rootManeuverEditor.updateTrees()
        onEffectAdded: rootManeuverEditor.updateTrees()
        onManeuverRemoved: rootManeuverEditor.updateTrees()
        onRightClicked: function (point, idx, type) {
            var entries = rootManeuverEditor.menuEntries(type)
            if (entries.length === 0)
                return
            var menu = menuComponent.createObject(maneuversViewer, { "entries": entries, "idx": idx, "point": point,
                                                                     "type": type })
            rootManeuverEditor.lastMenu = menu
            menu.popup(point.x, point.y)
        }
    }
}
