import QtQuick
import QtQuick.Controls
import QtQml.Models
import AppSettings 1.0
import Defines 1.0
import EntityMgrBridge 1.0
import Maneuver 1.0
import Tools 1.0
import tools
import widgets
import "qrc:/tools/common.js" as Common
import "qrc:/tools/question.js" as Question
import "qrc:/sources/maneuvers.js" as Man
import "qrc:/sources/EditorLogic.js" as Logic

// The table of maneuvers with its filter, selections and edit dialogs.
FocusScope {
    id: rootManeuverViewer

    enum Mode { View, Edit, New }
    enum Type { Maneuver, Cause, Effect }

    property alias manSelection: selectionModel.selectedIndexes
    property alias causesSelection: tableView.idCausesSelected
    property alias effectsSelection: tableView.idEffectsSelected
    property alias filterExpanded: filterRect.expanded
    property alias filterLogic: logicSwitch.checked
    readonly property alias model: maneuverFilterModel
    // Counted from the proxy at once: the table's own count follows only at its next layout.
    property int rows: 0
    readonly property alias maneuverModel: maneuverModel
    readonly property bool tabletMode: AppSettings.getVal("tabletMode") === "false"
    // True with the stored default "false" on purpose: it shows the or/and filter switch,
    // "Remove empty maneuvers" and the maneuver ids, which users rely on by default.
    readonly property bool developerMode: AppSettings.getVal("developerMode") === "false"
    property bool enableDrag: tabletMode
    property int totalSelection: 0
    // Rows read these instead of manSelection: reading that list converts every selected index,
    // which made selecting all rows quadratic.
    property int selectedRows: 0
    property int selectionRevision: 0
    property string dragDetected: ""
    property bool avoidUpdateSelectionCounter: false
    property bool ctrlPressed: false
    property bool shiftPressed: false
    property var filterChips: []
    property var lastDialog: null

    signal filtersReady()
    signal maneuverRemoved()
    signal causeAdded()
    signal effectAdded()
    signal rightClicked(var point, var idx, var type)

    focus: true

    // The model row of a maneuver id now, or -1: held selections name maneuvers by id, since
    // indexes go stale with every filter change and model reset.
    function rowOfManeuver(manId) {
        for (var row = 0; row < maneuverModel.rowCount(); ++row) {
            if (maneuverModel.data(maneuverModel.index(row, 0), ManeuverModel.ID_ROLE) === manId)
                return row
        }
        return -1
    }
    function sourceIndexOf(manId) {
        return maneuverModel.index(rowOfManeuver(manId), 0)
    }
    function idOf(tableIndex) {
        return maneuverFilterModel.data(tableIndex, ManeuverModel.ID_ROLE)
    }
    function selectedManeuverIds() {
        var ids = []
        for (var i = 0; i < manSelection.length; ++i)
            ids.push(idOf(manSelection[i]))
        return ids
    }

    function updateModel() {
        maneuverModel.updateModel()
        showRows()
    }
    // The table takes its rows at the first updateModel, which the screens call once the
    // viewer is made: rows laid out before that call's reset would be made twice.
    property bool rowsShown: false
    function showRows() { rowsShown = true }
    Component.onCompleted: Qt.callLater(showRows)
    function updateSelectionCounter() {
        if (avoidUpdateSelectionCounter)
            return
        selectedRows = manSelection.length
        ++selectionRevision
        totalSelection = selectedRows + causesSelection.length + effectsSelection.length
    }

    function appendManeuver(maneuver, emitter, flags) {
        var result = maneuverModel.addManeuver(Man.maneuverRequest(maneuver, emitter, flags, ManeuverModel.Or,
                                                                   ManeuverModel.And))
        if (result < 0) {
            errorCreating(result)
            return result
        }
        if (tableView.contentHeight > tableView.height)
            tableView.contentY = tableView.contentHeight - tableView.height
        return result
    }
    function appendRules(list, causes) {
        var ids = selectedManeuverIds()
        var error = 0
        for (var i = 0; i < ids.length; ++i) {
            var index = sourceIndexOf(ids[i])
            var ok = causes ? maneuverModel.addCauses(index, Man.keyedList(list))
                            : maneuverModel.addEffects(index, Man.keyedList(list))
            if (!ok)
                error = maneuverModel.lastAddError()
        }
        if (error !== 0)
            errorCreating(error)
        return error === 0
    }
    function appendCauses(causes) { return appendRules(causes, true) }
    function appendEffects(effects) { return appendRules(effects, false) }

    // A drop of tree entities on a row; only our own trees' drags count.
    function rowDropped(source, manId) {
        if (!Man.isEntityDrag(source))
            return false
        var causes = source.inOutType === Defines.IN_TYPE
        var before = causes ? maneuverModel.causesCounter : maneuverModel.effectsCounter
        var index = sourceIndexOf(manId)
        var ok = causes ? maneuverModel.addCauses(index, Man.keyedList(source.draggedList))
                        : maneuverModel.addEffects(index, Man.keyedList(source.draggedList))
        if (!ok)
            errorCreating(maneuverModel.lastAddError())
        if ((causes ? maneuverModel.causesCounter : maneuverModel.effectsCounter) !== before) {
            if (causes)
                causeAdded()
            else
                effectAdded()
        }
        return true
    }

    function errorCreating(result) {
        lastDialog = Common.load_dinamic_obj("/widgets/InfoDialog.qml", rootManeuverViewer.parent || rootManeuverViewer,
                                             { "title": qsTr("<font color='red'>Error!</font>"),
                                               // A refusal says why at once; a full table only the codes.
                                               "text": result === ManeuverModel.EffectOnOtherPanel
                                                       || result === ManeuverModel.RuleNotKept
                                                       ? Common.escapeMarkup(maneuverModel.errorToString(result))
                                                       : qsTr("Could not create maneuver or append cause(s)/effect(s)"),
                                               "detailedText": qsTr("Error (%1): %2").arg(result)
                                                               .arg(maneuverModel.errorToString(result)),
                                               "buttons": Dialog.Close })
        if (!lastDialog)
            return
        var dialog = lastDialog
        dialog.selected.connect(function () { dialog.destroy() })
        dialog.open()
    }

    function setCausesFilter(causes) { maneuverFilterModel.setCausesFilter(causes) }
    function setEffectsFilter(effects) { maneuverFilterModel.setEffectsFilter(effects) }
    function setFilterLogic(logic) { maneuverFilterModel.logic = logic ? ManeuverFilterProxy.And : ManeuverFilterProxy.Or }
    function getFilterLogic() { return maneuverFilterModel.logic }
    function resetFilters() {
        maneuverFilterModel.resetFilters()
        setCausesFilter([])
        setEffectsFilter([])
    }
    function moveToTop() { tableView.contentY = 0 }
    function headerTexts() { return manHeader.texts }

    function clearSelection() {
        tableView.idCausesSelected = []
        tableView.idEffectsSelected = []
        selectionModel.clear()
        updateSelectionCounter()
    }
    function selectAll() {
        avoidUpdateSelectionCounter = true
        maneuverFilterModel.selectRows(selectionModel, 0, rows - 1)
        avoidUpdateSelectionCounter = false
        updateSelectionCounter()
    }
    function selectRow(row, flags) {
        selectionModel.select(maneuverFilterModel.index(row, 0), flags)
        tableView.lastSelected = row
    }
    function clickRow(row, shift, ctrl) {
        if (shift) {
            var anchor = manSelection.length === 0 ? 0 : tableView.lastSelected
            var range = Man.rowRange(anchor, row)
            for (var i = 0; i < range.length; ++i)
                selectionModel.select(maneuverFilterModel.index(range[i], 0), ItemSelectionModel.Select)
        } else {
            if (!ctrl)
                clearSelection()
            selectionModel.select(maneuverFilterModel.index(row, 0), ItemSelectionModel.Select)
        }
        tableView.lastSelected = row
    }
    function isRowSelected(row) {
        return selectionModel.isSelected(maneuverFilterModel.index(row, 0))
    }

    // Cause and effect marks: entries name the item and its maneuver by id.
    function setItemSelected(isCause, item, on) {
        var id = isCause ? item.cause_id : item.effect_id
        if (isCause)
            tableView.idCausesSelected = Man.withEntry(tableView.idCausesSelected, id, item.man_id, item, on)
        else
            tableView.idEffectsSelected = Man.withEntry(tableView.idEffectsSelected, id, item.man_id, item, on)
        updateSelectionCounter()
    }
    function isItemSelected(isCause, item) {
        return Man.isSelected(isCause ? tableView.idCausesSelected : tableView.idEffectsSelected,
                              isCause ? item.cause_id : item.effect_id)
    }
    function clickItem(isCause, item) {
        clearSelection()
        setItemSelected(isCause, item, true)
    }

    function deleteItems() {
        if (manSelection.length + causesSelection.length + effectsSelection.length === 0)
            return
        lastDialog = Common.load_dinamic_obj("/widgets/InfoDialog.qml", rootManeuverViewer.parent || rootManeuverViewer,
                                             { "title": qsTr("<font color='orange'>Attention!</font>"),
                                               "text": qsTr("Are you sure you want to remove ALL these items:\n  - Maneuvers: %1 (with their causes/effects)\n  - Causes:%2\n  - Effects:%3")
                                                       .arg(manSelection.length).arg(causesSelection.length)
                                                       .arg(effectsSelection.length),
                                               "buttons": Dialog.Ok | Dialog.Cancel,
                                               "destructive": true })
        if (!lastDialog)
            return
        var dialog = lastDialog
        dialog.selected.connect(function (value) {
            Question.run(value, { yes: removeSelectedItems })
            dialog.destroy()
        })
        dialog.open()
    }
    // Each removal finds its maneuver's row when it runs; what is gone is skipped.
    function removeSelectedItems() {
        var causes = tableView.idCausesSelected
        var effects = tableView.idEffectsSelected
        var manIds = selectedManeuverIds()
        tableView.idCausesSelected = []
        tableView.idEffectsSelected = []
        for (var c = 0; c < causes.length; ++c)
            maneuverModel.removeCause(sourceIndexOf(causes[c][1]), causes[c][0])
        for (var e = 0; e < effects.length; ++e)
            maneuverModel.removeEffect(sourceIndexOf(effects[e][1]), effects[e][0])
        var order = Man.removalOrder(manIds, rowOfManeuver)
        for (var m = 0; m < order.length; ++m) {
            var row = rowOfManeuver(order[m])
            if (row >= 0)
                maneuverModel.removeManeuver(maneuverModel.index(row, 0))
        }
        selectionModel.clear()
        updateSelectionCounter()
        maneuverRemoved()
    }

    // accept(edited) stores the form's record and answers why it was refused, empty when stored.
    function openEditor(form, title, item, row, accept) {
        var dialog = editDialogComponent.createObject(rootManeuverViewer.parent || rootManeuverViewer,
                                                      { "title": title, "formComponent": form })
        dialog.setMode(ManeuverViewer.Edit)
        // The form edits a copy: the row's own object is what the table shows and what the next
        // edit opens with, so a cancelled edit must leave it as stored.
        dialog.set(Logic.copyJson(item), row)
        dialog.accepted.connect(function () {
            var refusal = accept(Logic.copyJson(dialog.get()))
            if (refusal !== "") {
                // Nothing was written: the form opens again as the installer left it (once the
                // button has closed it), with the reason over it.
                Qt.callLater(function () {
                    dialog.open()
                    showRefusal(refusal)
                })
                return
            }
            dialog.destroy()
        })
        dialog.rejected.connect(function () { dialog.destroy() })
        lastDialog = dialog
        return dialog
    }
    function showRefusal(reason) {
        var dialog = Common.load_dinamic_obj("/widgets/InfoDialog.qml", rootManeuverViewer.parent || rootManeuverViewer,
                                             { "title": qsTr("<font color='red'>Error!</font>"),
                                               "text": qsTr("The changes were not saved"),
                                               "entries": [reason], "buttons": Dialog.Close })
        if (!dialog)
            return
        dialog.selected.connect(function () { dialog.destroy() })
        dialog.open()
    }
    // Stores the record in place of the rule numbered number of maneuver manId (the maneuver
    // itself for MANEUVER_ROLE); answers why it was refused, empty when stored.
    function writeBack(manId, object, role, number) {
        var refusal = maneuverModel.editRule(sourceIndexOf(manId), role, number, JSON.stringify(object))
        if (refusal === "") {
            clearSelection()
            tableView.dataUpdated([role])
        }
        return refusal
    }
    function editMan(manRole, manIdx) {
        return openEditor(manEditor, qsTr("Edit maneuver"), manRole, manIdx.row, function (edited) {
            return writeBack(manRole.id, edited, ManeuverModel.MANEUVER_ROLE, manRole.id)
        })
    }
    function editCause(causeRole, manIdx) {
        return openEditor(causeEditor, qsTr("Edit cause"), causeRole, 0, function (edited) {
            delete edited.extra
            return writeBack(causeRole.man_id, edited, ManeuverModel.CAUSES_ROLE, causeRole.cause_id)
        })
    }
    function editEffect(effectRole, manIdx) {
        return openEditor(effectEditor, qsTr("Edit effect"), effectRole, 0, function (edited) {
            delete edited.extra
            return writeBack(effectRole.man_id, edited, ManeuverModel.EFFECTS_ROLE, effectRole.effect_id)
        })
    }

    // Drops on the filter region: entity chips of our trees only.
    function filterDropped(source) {
        if (Man.isEntityDrag(source)) {
            var type = source.inOutType
            var chips = filterChips.slice()
            for (var i = 0; i < source.draggedList.length; ++i) {
                var entity = source.draggedList[i]
                var present = chips.some(function (chip) { return chip.type === type && chip.source === entity.source })
                if (!present)
                    chips.push({ "source": entity.source, "description": entity.description, "type": type })
            }
            filterChips = chips
            applyChips()
        }
        moveToTop()
        return Man.isEntityDrag(source)
    }
    function removeChip(position) {
        var chips = filterChips.slice()
        chips.splice(position, 1)
        filterChips = chips
        applyChips()
    }
    function applyChips() {
        setCausesFilter(filterChips.filter(function (chip) { return chip.type === Defines.IN_TYPE }))
        setEffectsFilter(filterChips.filter(function (chip) { return chip.type === Defines.OUT_TYPE }))
    }
    function resetChips() {
        tableView.forceLayout()
        filterChips = []
        setCausesFilter([])
        setEffectsFilter([])
    }

    Keys.onPressed: function (event) {
        if (event.key === Qt.Key_Control)
            ctrlPressed = true
        else if (event.key === Qt.Key_Shift)
            shiftPressed = true
    }
    Keys.onReleased: function (event) {
        if (event.key === Qt.Key_Control)
            ctrlPressed = false
        else if (event.key === Qt.Key_Shift)
            shiftPressed = false
    }
    HoverKeyboard {}

    ManeuverModel {
        id: maneuverModel
        // A reset (also the model's own after a save renumbers maneuvers) leaves ids that may
        // name other rules: the cause and effect marks go.
        onModelReset: {
            tableView.idCausesSelected = []
            tableView.idEffectsSelected = []
            rootManeuverViewer.updateSelectionCounter()
        }
    }
    ManeuverFilterProxy {
        id: maneuverFilterModel
        model: maneuverModel
        dynamicFilter: true
        logic: ManeuverFilterProxy.Or
        reducedRowHeight: Style.maneuver.maneuverReducedDelegateHeight
        fullRowHeight: Style.maneuver.maneuverDelegateHeight
        expandedRowExtra: Style.maneuver.expandedHeaderHeight
        rowSpacing: Style.maneuver.delegateSpacing
        Component.onCompleted: {
            rootManeuverViewer.refreshRows()
            rootManeuverViewer.filtersReady()
        }
    }
    ItemSelectionModel {
        id: selectionModel
        model: maneuverFilterModel
        onSelectionChanged: rootManeuverViewer.updateSelectionCounter()
    }
    Tools { id: tools }

    Component { id: manEditor; ManEditor { entityMgr: maneuverModel } }
    Component { id: causeEditor; CauseEditor { entityMgr: maneuverModel } }
    Component { id: effectEditor; EffectEditor { entityMgr: maneuverModel } }
    Component {
        id: editDialogComponent
        DynamicDialog {
            id: editDialog
            property Component formComponent
            readonly property var form: loader.item
            width: Math.max(rootManeuverViewer.width / 1.3, 800)
            height: Math.max(rootManeuverViewer.height / 1.2, 400)
            standardButtons: Dialog.Ok | Dialog.Cancel
            okEnabled: form !== null && form.validation === true
            function setMode(mode) { if (form) form.mode = mode }
            function set(item, row) { return form ? form.set(item, row) : undefined }
            function get() { return form ? form.get() : undefined }
            function getValue(role) { return form ? form.getValue(role) : undefined }
            // The form scrolls itself; a Loader sized by the dialog gives it its room (inside a
            // ScrollView it had no height and drew nothing).
            contentItem: Loader { id: loader; sourceComponent: editDialog.formComponent }
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Style.general.backgroundColor
    }

    Column {
        anchors.fill: parent

        ManeuverViewerHeader {
            id: manHeader
            width: parent.width
            viewer: rootManeuverViewer
            filterActive: rootManeuverViewer.filterChips.length > 0
            onToggleFilter: filterRect.expanded = !filterRect.expanded
            onResetFilter: rootManeuverViewer.resetChips()
        }

        Rectangle {
            id: filterRect
            property bool expanded: false
            width: parent.width
            height: expanded ? 50 : 0
            clip: true
            color: rootManeuverViewer.dragDetected === "" ? "transparent" : Qt.lighter(Style.general.selectedColor, 1.3)
            Behavior on height { NumberAnimation { duration: 200 } }
            Behavior on color { ColorAnimation { duration: 500 } }

            Row {
                id: filterRow
                anchors.fill: parent
                anchors.margins: 5
                spacing: 5
                Button {
                    id: buttonReset
                    text: qsTr("Clear filters")
                    icon.source: "qrc:/resources/icons/miscellaneous/delete.svg"
                    icon.color: enabled ? "red" : "grey"
                    enabled: rootManeuverViewer.filterChips.length > 0
                    onClicked: rootManeuverViewer.resetChips()
                }
                Text {
                    id: logicLabel
                    visible: rootManeuverViewer.developerMode
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Cause/effect filter type:")
                    color: Style.general.textColor
                    font.pixelSize: Style.font.pixelSize
                }
                SwitchText {
                    id: logicSwitch
                    visible: rootManeuverViewer.developerMode
                    anchors.verticalCenter: parent.verticalCenter
                    leftText: qsTr("or")
                    rightText: qsTr("and")
                    checked: false
                    onToggled: rootManeuverViewer.setFilterLogic(checked)
                }
                ListView {
                    id: filterList
                    width: filterRow.width - x
                    height: filterRow.height
                    orientation: ListView.Horizontal
                    spacing: 5
                    clip: true
                    model: rootManeuverViewer.filterChips
                    delegate: Rectangle {
                        required property var modelData
                        required property int index
                        height: filterList.height - 10
                        width: chipText.implicitWidth + 25
                        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                        radius: 5
                        color: "transparent"
                        border.color: modelData.type === Defines.IN_TYPE ? "green" : "red"
                        Text {
                            id: chipText
                            x: 5
                            anchors.verticalCenter: parent.verticalCenter
                            text: EntityMgrBridge.toHumanReadable(modelData.source)
                            color: Style.general.textColor
                            font.pixelSize: Style.font.pixelSize
                        }
                        Icon {
                            width: 16
                            height: 16
                            anchors.top: parent.top
                            anchors.right: parent.right
                            anchors.margins: -4
                            radius: 8
                            source: "qrc:/resources/icons/menus/close.svg"
                            color: "white"
                            backgroundColor: "red"
                            clickable: true
                            onClicked: rootManeuverViewer.removeChip(index)
                        }
                    }
                    Text {
                        anchors.centerIn: parent
                        visible: filterList.count === 0
                        text: qsTr("DROP ITEMS FROM THE SELECTION VIEWS ABOVE")
                        font.pixelSize: 25
                        color: "lightgrey"
                    }
                }
            }
            DropArea {
                anchors.fill: parent
                keys: ["text/plain"]
                onEntered: function (drag) { drag.accepted = Man.isEntityDrag(drag.source) }
                onDropped: function (drop) { rootManeuverViewer.filterDropped(drop.source) }
            }
        }

        Item {
            width: parent.width
            height: rootManeuverViewer.height - manHeader.height - filterRect.height

            ScrollView {
                id: scrollView
                anchors.fill: parent
                clip: true

                TableView {
                    id: tableView
                    objectName: "maneuverTable"
                    property var idCausesSelected: []
                    property var idEffectsSelected: []
                    property int lastSelected: 0
                    property var expandedIds: ({})
                    signal dataUpdated(var roles)

                    model: rootManeuverViewer.rowsShown ? maneuverFilterModel : null
                    rowSpacing: Style.maneuver.delegateSpacing
                    columnSpacing: 1
                    clip: true
                    interactive: false
                    boundsBehavior: Flickable.StopAtBounds
                    columnWidthProvider: function () { return scrollView.width - 12 }
                    rowHeightProvider: function (row) { return rootManeuverViewer.rowHeight(row) }
                    // Exact, so the last row can be scrolled to: the table's own figure is an
                    // estimate from the rows it has drawn.
                    contentHeight: rootManeuverViewer.contentHeight
                    // Rows placed after a jump are placed by an estimate; at the end the last row
                    // is put at the bottom by its real height.
                    function placeLast() {
                        if (rootManeuverViewer.rows > 0 && contentY + height >= contentHeight - 1)
                            positionViewAtRow(rootManeuverViewer.rows - 1, TableView.AlignBottom)
                    }
                    onContentYChanged: if (contentY + height >= contentHeight - 1) Qt.callLater(placeLast)

                    delegate: ManeuverRow {
                        viewer: rootManeuverViewer
                        table: tableView
                    }
                    // Taking no flicks, the table would take no wheel either.
                    WheelScroll { view: tableView }
                }
            }
            Text {
                anchors.centerIn: parent
                visible: rootManeuverViewer.rows === 0
                text: qsTr("NO MANEUVERS TO DISPLAY")
                font.pixelSize: 25
                color: "lightgrey"
            }
        }
    }

    function heightOf(longestList, expanded, need) {
        return maneuverFilterModel.rowHeight(longestList, !!expanded, need || 0)
    }
    function rowHeight(row) {
        var index = maneuverFilterModel.index(row, 0)
        var manId = idOf(index)
        return heightOf(maneuverModel.longestRuleList(maneuverFilterModel.mapToSource(index)),
                        tableView.expandedIds[manId], rowNeeds[manId])
    }
    // Heights rows reported for their wrapped texts, by maneuver id (read by rowHeight only,
    // so a change lays the table out once, later). Only needs above the row's own height are
    // kept: most rows fit theirs, and each kept need costs a relayout of the whole table.
    property var rowNeeds: ({})
    function setRowNeed(manId, need, longestList) {
        if (manId < 0)
            return
        var held = rowNeeds[manId]
        if (need <= heightOf(longestList, false, 0)) {
            if (held === undefined)
                return
            delete rowNeeds[manId]
        } else {
            if (held !== undefined && Math.abs(held - need) < 0.5)
                return
            rowNeeds[manId] = need
        }
        Qt.callLater(relayoutRows)
    }
    function relayoutRows() {
        updateContentHeight()
        tableView.forceLayout()
    }
    function setExpanded(manId, on) {
        var expanded = Object.assign({}, tableView.expandedIds)
        if (on)
            expanded[manId] = true
        else
            delete expanded[manId]
        tableView.expandedIds = expanded
        updateContentHeight()
        tableView.forceLayout()
    }
    // Height of every row with the spacing between them (summed in C++: a script loop over
    // thousands of rows runs uncompiled the first time, at every opening of the view).
    property real contentHeight: 0
    function updateContentHeight() {
        contentHeight = maneuverFilterModel.rowsHeight(tableView.expandedIds, rowNeeds)
    }
    function refreshRows() {
        rows = maneuverFilterModel.rowCount()
        updateContentHeight()
    }
    Connections {
        target: maneuverFilterModel
        function onDataChanged() {
            rootManeuverViewer.updateContentHeight()
            tableView.forceLayout()
        }
        function onRowsInserted() { rootManeuverViewer.refreshRows() }
        function onRowsRemoved() { rootManeuverViewer.refreshRows() }
        function onModelReset() {
            rootManeuverViewer.rowNeeds = ({})
            rootManeuverViewer.refreshRows()
        }
        function onLayoutChanged() { rootManeuverViewer.refreshRows() }
    }
}
