import QtQuick
import QtQuick.Controls
import AppSettings 1.0
import Defines 1.0
import MyTree 1.0
import tools
import widgets

// The simulator page: elements picked in the tree become test incidents, run against the rules.
Item {
    id: rootManeuverSimulator

    readonly property bool tabletMode: AppSettings.getVal("tabletMode") === "false"
    // Where the Help action leads.
    readonly property string helpAddress: "https://help.vyr.example/videos/maneuver-simulator"
    property var ctxOptions: {
        var options = []
        options[DefinesQML.Contextual.Delete] = { "name": qsTr("Delete"), "icon": "qrc:/resources/icons/miscellaneous/delete.svg",
                                                  "hidden": true, "counter": 0 }
        options[DefinesQML.Contextual.Clear] = { "name": qsTr("Deselect"), "icon": "qrc:/resources/icons/miscellaneous/clean.svg",
                                                 "hidden": true, "counter": 0 }
        options[DefinesQML.Contextual.SelectAll] = { "name": qsTr("Select All"),
                                                     "icon": "qrc:/resources/icons/miscellaneous/selectAll.svg",
                                                     "hidden": true, "counter": 0 }
        return options
    }
    readonly property alias incidents: incidentViewer
    readonly property alias log: simulationResults
    readonly property alias tree: entityCause

    signal updateContextual(var id, var key, var value)

    onUpdateContextual: function (id, key, value) {
        if (ctxOptions[id])
            ctxOptions[id][key] = value
    }

    function updateModel() {
        entityCause.updateModel()
        incidentViewer.updateModel()
    }

    function contextualAction(index, value, point, type, json) {
        switch (value) {
        case DefinesQML.Contextual.Delete:
            incidentViewer.deleteItems()
            break
        case DefinesQML.Contextual.Clear:
            entityCause.clearSelection()
            incidentViewer.clearSelection()
            break
        case DefinesQML.Contextual.SelectAll:
            incidentViewer.selectAll()
            break
        case DefinesQML.Contextual.Help:
            Qt.openUrlExternally(helpAddress)
            break
        }
    }

    function reportSelection() {
        if (!entityCause || !incidentViewer)
            return
        var n = entityCause.entitiesSelected.length + incidentViewer.incidentsSelected
        updateContextual(DefinesQML.Contextual.Clear, "hidden", n === 0)
        updateContextual(DefinesQML.Contextual.Clear, "counter", n)
    }
    // Incidents cannot be removed while a run is going on, so Delete is not offered then.
    function reportDelete() {
        var selected = incidentViewer.incidentsSelected
        updateContextual(DefinesQML.Contextual.Delete, "hidden", selected === 0 || incidentViewer.simulationRunning)
        updateContextual(DefinesQML.Contextual.Delete, "counter", selected)
    }

    function menuEntries() {
        var entries = []
        for (var value = 0; value < ctxOptions.length; ++value) {
            var option = ctxOptions[value]
            if (option && !option.hidden)
                entries.push({ "value": value, "text": option.counter ? option.name + qsTr(" (%1)").arg(option.counter)
                                                                      : option.name,
                               "icon": option.icon })
        }
        return entries
    }

    Component {
        id: menuComponent
        FittedMenu {
            id: menu
            property var entries: []
            property var idx
            property point point
            onAboutToHide: destroy()
            Repeater {
                model: menu.entries
                MenuItem {
                    text: modelData.text
                    icon.source: modelData.icon
                    onTriggered: rootManeuverSimulator.contextualAction(menu.idx, modelData.value, menu.point)
                }
            }
        }
    }

    PaneSplit {
        anchors.fill: parent
        upper: upperPane
        lower: simulationResults
    }

    Rectangle {
        id: upperPane
        color: Style.general.backgroundColor

        Row {
            anchors.fill: parent
            readonly property int middleWidth: Style.maneuver.entityColumnSpacing + (rootManeuverSimulator.tabletMode ? 40 : 0)

            DynamicEntityTreeView {
                id: entityCause
                width: (parent.width - parent.middleWidth) / 2
                height: parent.height
                inOutType: Defines.IN_TYPE
                enableEdition: false
                enableDrag: rootManeuverSimulator.tabletMode
                visibleEntities: [DynamicTreeModel.PanelVisible, DynamicTreeModel.LoopVisible, DynamicTreeModel.AreaVisible,
                                  DynamicTreeModel.ZoneNoItemsVisible, DynamicTreeModel.GroupNoItemsVisible,
                                  DynamicTreeModel.VirtualModuleVisible]
                visibleColumns: [DynamicEntityTreeView.Columns.Type, DynamicEntityTreeView.Columns.Zone,
                                 DynamicEntityTreeView.Columns.Area, DynamicEntityTreeView.Columns.CauseEffect,
                                 DynamicEntityTreeView.Columns.Group]
                onEntitiesSelectedChanged: rootManeuverSimulator.reportSelection()
                onDoubleClicked: function (modelIndex) {
                    incidentViewer.addIncident({ "source": model.data(modelIndex, DynamicTreeModel.SOURCE_ROLE),
                                                 "description": model.data(modelIndex, DynamicTreeModel.DESCRIPTION_ROLE) }, 0)
                }
            }
            Item {
                width: parent.middleWidth
                height: parent.height
                Icon {
                    id: addButton
                    anchors.centerIn: parent
                    width: 40
                    height: 40
                    source: "qrc:/resources/icons/maneuvers/deviceInCause.svg"
                    clickable: true
                    borderColor: "transparent"
                    enabled: entityCause.entitiesSelected.length > 0
                    color: enabled ? Style.material.accent : "grey"
                    onClicked: incidentViewer.addIncidents(entityCause.entitiesSelected, 0)
                }
            }
            IncidentViewer {
                id: incidentViewer
                width: entityCause.width
                height: parent.height
                onLogUpdate: function (json) { simulationResults.appendLog(json) }
                onInstallationReplaced: simulationResults.clearLog()
                onFinished: function (total) { console.log("Simulation finished:", total) }
                onIncidentsSelectedChanged: {
                    rootManeuverSimulator.reportSelection()
                    rootManeuverSimulator.reportDelete()
                }
                onSimulationRunningChanged: rootManeuverSimulator.reportDelete()
                onIncidentsCountChanged: rootManeuverSimulator.updateContextual(DefinesQML.Contextual.SelectAll, "hidden",
                                                                                incidentsCount === 0)
                onRightClicked: function (point, idx) {
                    var entries = rootManeuverSimulator.menuEntries()
                    if (entries.length === 0)
                        return
                    var menu = menuComponent.createObject(incidentViewer, { "entries": entries, "idx": idx, "point": point })
                    menu.popup(point.x, point.y)
                }
                // The engine keeps the last choices of earlier pages; this page starts with both off.
                Component.onCompleted: {
                    setRealTime(false)
                    setDebugMode(false)
                }
            }
        }
    }

    SimulationLogs {
        id: simulationResults
        totalIncidents: incidentViewer.incidentsCount
        simulationRunning: incidentViewer.simulationRunning
        onStartPressed: incidentViewer.startSimulation()
        onStopPressed: incidentViewer.stopSimulation()
        onDebugModeChanged: incidentViewer.setDebugMode(debugMode === Qt.Checked)
        onRealTimeChanged: incidentViewer.setRealTime(realTime)
        onCopyToClipboard: function (text) { incidentViewer.copyToClipboard(text) }
    }
}
