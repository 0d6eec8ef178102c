import QtQuick
import QtQuick.Controls
import QtQml.Models
import Defines 1.0
import MyTree 1.0
import EntityMgrBridge 1.0
import AppSettings 1.0
import tools
import widgets
import "qrc:/tools/common.js" as Common
import "qrc:/tools/question.js" as Question
import "EditorLogic.js" as Logic

// The filterable installation tree: its own proxy (filters, selection) over a tree model of
// the one shared installation store, its own or, with modelFrom, another tree's of the same
// kinds, so that a screen showing one tree twice builds it once.
Item {
    id: root

    enum Columns { Type, Zone, Area, Mode, Group, ZoneDescription, AreaDescription, Vm, CauseEffect }

    property var visibleEntities: [DynamicTreeModel.FacilityVisible, DynamicTreeModel.PanelVisible,
        DynamicTreeModel.LoopVisible, DynamicTreeModel.AreaVisible, DynamicTreeModel.ZoneVisible,
        DynamicTreeModel.GroupVisible, DynamicTreeModel.VirtualModuleVisible]
    property var selectableEntities: [Defines.FACILITY, Defines.AREA, Defines.GROUP, Defines.VIRTUAL_MODULE,
        Defines.PANEL, Defines.LOOP, Defines.ZONE, Defines.DEVICE]
    property var visibleColumns: [DynamicEntityTreeView.Columns.Type, DynamicEntityTreeView.Columns.Zone,
        DynamicEntityTreeView.Columns.ZoneDescription, DynamicEntityTreeView.Columns.Area,
        DynamicEntityTreeView.Columns.AreaDescription, DynamicEntityTreeView.Columns.Mode,
        DynamicEntityTreeView.Columns.Group, DynamicEntityTreeView.Columns.Vm,
        DynamicEntityTreeView.Columns.CauseEffect]
    property string inOutType: Defines.IN_OUT_TYPE
    property bool enableDrag: false
    property bool enableDrop: true
    property bool enableEdition: true
    property var entitiesSelected: []
    property var selection: []
    property bool developerMode: false
    property color color: "transparent"
    property alias treeView: tree
    // A tree of the same kinds whose model this one shows; set when the tree is made.
    property Item modelFrom: null
    readonly property DynamicTreeModel treeModel: modelFrom ? modelFrom.treeModel : ownModel
    property alias model: proxy
    property alias treeExpandedStatus: tree.expandedStatus

    readonly property int entityWidth: 160 + 3 * visibleEntities.length
    readonly property int causeEffectWidth: 35
    // A row's line: the height of its icons and fields.
    readonly property real lineHeight: Math.max(30, Style.font.pixelSize * 2)
    // Wide enough for the longest device class in the current language with its icon. Where
    // classes are edited, also for the list that opens in the cell (its arrow and every class
    // it offers). A tree that only shows them leaves the rest to the columns after it: in the
    // half-window trees of the maneuver editor, to the description.
    readonly property int typeWidth: enableEdition
                                     ? Math.max(160 * Math.max(1, Style.font.pixelSize / 20),
                                                widestClass(true) + lineHeight + 40)
                                     : lineHeight + 5 + widestClass(false) + 5 // icon, spacing, class, gap
    // The device classes as the rows show and list them (their texts are the rows' own).
    readonly property var classNames: [qsTranslate("EntityTreeRow", "MCP"), qsTranslate("EntityTreeRow", "Smoke"),
                                       qsTranslate("EntityTreeRow", "Heat"), qsTranslate("EntityTreeRow", "Opto-Heat"),
                                       qsTranslate("EntityTreeRow", "Input"), qsTranslate("EntityTreeRow", "Output"),
                                       qsTranslate("EntityTreeRow", "Sounder"), qsTranslate("EntityTreeRow", "Conv. zone")]
    function widestClass(listed) {
        // Measured again once the metrics take the style's font: the first measure, made as
        // the tree is built, was in the default font and a quarter too narrow.
        if (classMetrics.font.pixelSize !== Style.font.pixelSize)
            return 0
        var widest = 0
        var texts = typeof language !== "undefined" ? language.emptyString : ""
        var arrow = listed ? "  \u25BE" : ""
        if (listed) {
            for (var c = Defines.ELEMENTARY_TYPE_MCP; c <= Defines.ELEMENTARY_TYPE_CONVENTIONAL_ZONE; ++c)
                widest = Math.max(widest, classMetrics.advanceWidth(EntityMgrBridge.classToString(c) + texts + arrow))
        }
        for (var n = 0; n < classNames.length; ++n)
            widest = Math.max(widest, classMetrics.advanceWidth(classNames[n] + texts + arrow))
        return Math.ceil(widest)
    }
    FontMetrics { id: classMetrics; font.pixelSize: Style.font.pixelSize }

    // A row's layout (EntityTreeRow): its label starts after the indent of its depth and the
    // expand mark.
    readonly property int rowIndent: 15
    readonly property int rowMargin: 5
    function labelX(depth, rowHeight) { return rowMargin + depth * rowIndent + 1.2 * rowHeight / 1.8 }
    // A group's member names its panel where numbers could read alike ("Zone 2, Panel 1", see
    // EntityTreeRow): the label column holds the longest such label whole, in the language and
    // font shown. Members lie below their group, below the kind's folder when the tree lists
    // several top-level kinds, and below the facility when it shows (as the model builds them).
    readonly property real memberLabelRoom: {
        if (visibleEntities.indexOf(DynamicTreeModel.GroupVisible) < 0
                || classMetrics.font.pixelSize !== Style.font.pixelSize)
            return 0
        var retranslated = typeof language !== "undefined" ? language.emptyString : ""
        var panel = ", " + Defines.entityToString(Defines.PANEL, false) + " " + Defines.MAX_PANELS + retranslated
        var widest = Math.max(
                    classMetrics.advanceWidth(Defines.entityToString(Defines.ZONE, false) + " " + Defines.MAX_ZONES + panel),
                    classMetrics.advanceWidth(Defines.MAX_LOOPS + "." + Defines.MAX_DEVICES + panel))
        var topLevel = [DynamicTreeModel.PanelVisible, DynamicTreeModel.AreaVisible, DynamicTreeModel.GroupVisible,
                        DynamicTreeModel.VirtualModuleVisible].filter(function (kind) {
                            return visibleEntities.indexOf(kind) >= 0
                        }).length
        var depth = (visibleEntities.indexOf(DynamicTreeModel.FacilityVisible) >= 0 ? 1 : 0) + (topLevel >= 2 ? 1 : 0) + 1
        return Math.ceil(labelX(depth, 1.5 * lineHeight) + widest) + rowMargin
    }
    readonly property int modeWidth: 70
    readonly property int zoneWidth: 100
    readonly property int areaWidth: 100
    readonly property int zoneDescriptionWidth: 300
    readonly property int areaDescriptionWidth: 300
    readonly property int groupWidth: 150
    readonly property int checkboxWidth: 30
    readonly property int scrollDelay: 250
    readonly property int scrollInterval: 50
    readonly property int scrollHeight: 7
    readonly property real scrollDisplacement: 0.0010

    property bool ctrlPressed: false
    property bool shiftPressed: false

    // Column widths, in display order; a hidden column is 0 wide.
    function hasColumn(c) { return visibleColumns.indexOf(c) >= 0 }
    property real colCheckbox: checkboxWidth
    property real colEntity: Math.max(entityWidth, memberLabelRoom) + (colCauseEffect > 0 ? 20 : 0)
    property real colCauseEffect: hasColumn(DynamicEntityTreeView.Columns.CauseEffect) ? causeEffectWidth : 0
    property real colType: hasColumn(DynamicEntityTreeView.Columns.Type) ? typeWidth : 0
    property real colMode: hasColumn(DynamicEntityTreeView.Columns.Mode) ? modeWidth : 0
    property real colZone: hasColumn(DynamicEntityTreeView.Columns.Zone) ? zoneWidth : 0
    property real colZoneDescription: hasColumn(DynamicEntityTreeView.Columns.ZoneDescription) ? zoneDescriptionWidth : 0
    property real colArea: hasColumn(DynamicEntityTreeView.Columns.Area) ? areaWidth : 0
    property real colAreaDescription: hasColumn(DynamicEntityTreeView.Columns.AreaDescription) ? areaDescriptionWidth : 0
    property real colGroup: hasColumn(DynamicEntityTreeView.Columns.Group) ? groupWidth : 0
    property real colVm: hasColumn(DynamicEntityTreeView.Columns.Vm) ? vmMeasure.naturalWidth : 0
    readonly property real otherColumnsWidth: colCheckbox + colEntity + colCauseEffect + colType + colMode
        + colZone + colZoneDescription + colArea + colAreaDescription + colGroup + colVm
    // The columns laid out before the description.
    readonly property real leadingColumnsWidth: colCheckbox + colEntity + colCauseEffect + colType + colMode
    // Room for the description's title whole and a few words of it.
    readonly property real descriptionLeast: Math.ceil(classMetrics.advanceWidth(qsTranslate("TreeHeader", "Description")
                                                                                 + (typeof language !== "undefined" ? language.emptyString : "")))
                                             + 20
    // A tree that offers elements to pick by their descriptions: its description column keeps
    // in view whenever the columns before it leave it room (see colDescription).
    property bool descriptionInView: false
    // The description takes the room the other columns leave, at least 300. In a tree that keeps
    // it in view, where the others leave too little, it reaches from the columns before it to
    // the tree's edge, and those after it are scrolled to; a tree too narrow even for that
    // scrolls to a description 300 wide.
    readonly property real colDescription: {
        var rest = root.width - otherColumnsWidth
        if (!descriptionInView)
            return Math.max(300, rest)
        if (rest >= descriptionLeast)
            return rest
        var toEdge = root.width - leadingColumnsWidth
        return toEdge >= descriptionLeast ? Math.min(300, toEdge) : 300
    }
    readonly property real headerWidth: otherColumnsWidth + colDescription

    // Entity chooser state (a plain object so the chooser can be rebuilt from it).
    property var chooser: Logic.chooserFlags(visibleEntities)
    onVisibleEntitiesChanged: chooser = Logic.chooserFlags(visibleEntities)

    property bool inputSelected: inOutType === Defines.IN_OUT_TYPE || inOutType === Defines.IN_TYPE
    property bool outputSelected: inOutType === Defines.IN_OUT_TYPE || inOutType === Defines.OUT_TYPE
    property bool filterExpanded: false
    readonly property bool isFilterActive: !!filterBar.item && (sourceFilter.text !== "" || descriptionFilter.text !== ""
                                                                || typeFilter.currentIndex > 0)
    onFilterExpandedChanged: if (filterExpanded) filterBar.active = true

    // Shown dialog, if any (tests read it).
    property var infoDialog: null

    signal dragDroped(var value)
    signal filtersReady()
    signal doubleClicked(var modelIndex)
    signal itemsDeleted()
    signal rightClicked(var point, var idx)
    signal dragStarted(var draggedList)
    signal dragFinished()
    signal selectedIndexesChanged()

    DynamicTreeModel {
        id: ownModel
        onRequestModelUpdated: {
            root.updateModel()
            root.selectionChanged()
        }
    }
    readonly property DynamicTreeModel dynModel: treeModel

    TreeFilterProxy {
        id: proxy
        model: root.dynModel
        dynamicFilter: true
    }

    // The filtered tree's rows as they show, for the table that draws them.
    TreeRowsModel {
        id: rows
        sourceModel: proxy
    }

    // A rebuild this tree asked for, finished when the model has the new tree in place: at once,
    // or once a large tree is built. A rebuild asked for by another tree sharing the model: its
    // rows are new, the selection is gone and every row is shown again.
    property var pendingRebuild: null
    Connections {
        target: root.dynModel
        function onModelUpdated() {
            var rebuild = root.pendingRebuild
            root.pendingRebuild = null
            if (rebuild) {
                root.finishRebuild(rebuild)
                return
            }
            root.clearSelection()
            root.applyInOutFilter()
        }
    }

    // The selection is kept on the filtered tree, not on the shown rows: closing a row keeps
    // the selection of the rows under it.
    ItemSelectionModel {
        id: selectionModel
        model: proxy
        onSelectionChanged: if (!tree.holdSelection) root.mirrorSelection()
    }
    // Counts changes of the selection the rows show (not each step of a bulk selection).
    property int selectionRevision: 0
    function isRowSelected(row) { return selectionModel.isSelected(indexOfRow(row)) }

    // The table's current row, which the keyboard moves, opens and closes.
    ItemSelectionModel {
        id: currentRowModel
        model: rows
    }

    // ------------------------------------------------------------------ functions

    function roleData(index, role) { return proxy.data(index, role) }
    // The filtered tree's index of a shown row.
    function indexOfRow(row) { return rows.sourceIndex(row) }
    function sourceOfRow(row) {
        var idx = indexOfRow(row)
        return idx.valid ? String(proxy.data(idx, DynamicTreeModel.SOURCE_ROLE)) : ""
    }

    function mirrorSelection() {
        selection = selectionModel.selectedIndexes
        ++selectionRevision
        updateEntitiesSelected()
    }

    function updateEntitiesSelected() {
        var list = []
        for (var i = 0; i < selection.length; ++i)
            list.push({ source: String(proxy.data(selection[i], DynamicTreeModel.SOURCE_ROLE)),
                        description: String(proxy.data(selection[i], DynamicTreeModel.DESCRIPTION_ROLE)) })
        entitiesSelected = list
        selectedIndexesChanged()
    }

    function clearSelection() {
        tree.holdSelection = true
        selectionModel.clear()
        tree.holdSelection = false
        selection = []
        ++selectionRevision
        entitiesSelected = []
        tree.lastSelected = 0
        selectionChanged()
        selectedIndexesChanged()
    }

    function selectAll() {
        // Every row, also those an expansion under way has not shown yet.
        rows.completeExpansion()
        tree.forceLayout()
        tree.holdSelection = true
        for (var r = 0; r < tree.rows; ++r) {
            var idx = indexOfRow(r)
            if (idx.valid && String(proxy.data(idx, DynamicTreeModel.SOURCE_ROLE)) !== "")
                selectionModel.select(idx, ItemSelectionModel.Select)
        }
        tree.holdSelection = false
        mirrorSelection()
    }

    // Selects a row as a click does (step by step as the rows expect); returns whether the
    // row took part in the selection.
    function selectRow(row, ctrl, shift) {
        tree.modelInUse = true
        tree.tabRow = row
        var result = false
        var idx = indexOfRow(row)
        if (!idx.valid || String(proxy.data(idx, DynamicTreeModel.SOURCE_ROLE)) === "") {
            tree.lastSelected = 0
        } else {
            tree.forceActiveFocus()
            tree.holdSelection = true
            if (shift) {
                if (selectionModel.selectedIndexes.length === 0)
                    tree.lastSelected = 0
                var range = Logic.rangeRows(tree.lastSelected, row)
                for (var i = 0; i < range.length; ++i) {
                    var other = indexOfRow(range[i])
                    if (other.valid && String(proxy.data(other, DynamicTreeModel.SOURCE_ROLE)) !== "")
                        selectionModel.select(other, ItemSelectionModel.Select)
                }
            } else {
                if (!ctrl)
                    selectionModel.clear()
                selectionModel.select(idx, ItemSelectionModel.Toggle)
            }
            tree.holdSelection = false
            mirrorSelection()
            tree.lastSelected = row
            result = true
        }
        tree.modelInUse = false
        return result
    }

    // Writes an edit once no selection is being worked on: a write may rebuild the tree.
    function writeDeferred(row, value, role) {
        if (!tree.modelInUse) {
            var idx = indexOfRow(row)
            if (idx.valid)
                proxy.setData(idx, value, role)
        } else {
            tree.pendingWrites.push({ row: row, value: value, role: role })
        }
    }

    function applyInOutFilter(expand) {
        var f = Logic.inOutFilter(inputSelected, outputSelected)
        proxy.setFilter(DynamicTreeModel.IN_OUT_ROLE, f[0], f[1])
        if (expand !== false)
            expandAll()
    }

    function expandAll() { rows.expandAll() }

    function updateModel(row) {
        var keepRow = (row === undefined || row === null) ? undefined : row
        clearSelection()
        dynModel.entitiesList = Logic.chooserList(chooser)
        var visibleRows = []
        for (var r = tree.rows - 1; r >= 0; --r) {
            var idx = indexOfRow(r)
            if (!idx.valid || idx.parent.valid) continue
            visibleRows.unshift({ depth: 0, modelRow: idx.row, expanded: rows.isExpanded(r) })
        }
        pendingRebuild = { keepRow: keepRow, reopen: Logic.rowsToReexpand(visibleRows, keepRow) }
        dynModel.updateModel()
    }

    function finishRebuild(rebuild) {
        // Expanded once, below: each full expansion walks every row of the tree.
        applyInOutFilter(false)
        if (rebuild.keepRow === undefined) {
            expandAll()
        } else {
            for (var i = 0; i < rebuild.reopen.length; ++i) {
                var top = proxy.index(rebuild.reopen[i], 0)
                if (!top.valid) continue
                var flat = rows.rowOf(top)
                if (flat >= 0) rows.expand(flat)
            }
        }
        clearSelection()
        // Not from a dialog open over the view (the message of a file just opened).
        keyboard.take()
    }

    function toggleFilter() { filterExpanded = !filterExpanded }

    function toggleExpand() {
        if (tree.expandedStatus)
            rows.collapseAll()
        else
            expandAll()
        tree.expandedStatus = !tree.expandedStatus
        tree.contentY = tree.originY
    }

    function clearFilters() {
        if (!filterBar.item)
            return
        sourceFilter.text = ""
        descriptionFilter.text = ""
        typeFilter.currentIndex = 0
    }

    // A keystroke re-filters in place (no reset): the rows that stay keep their delegates.
    function setTextFilter(role, text) {
        proxy.setFilter(role, text !== "", text, false)
        expandAll()
    }

    // destructive: Yes removes something, so Enter answers No.
    function showInfo(title, text, buttons, onSelected, destructive) {
        var parentItem = typeof rootWindow !== "undefined" ? rootWindow.contentItem : root
        var dlg = Common.load_dinamic_obj("qrc:/widgets/InfoDialog.qml", parentItem,
                                          { title: title, text: text, buttons: buttons,
                                            destructive: destructive === true })
        if (!dlg) return null
        infoDialog = dlg
        dlg.selected.connect(function (value) {
            infoDialog = null
            dlg.destroy()
            if (onSelected) onSelected(value)
        })
        dlg.open()
        return dlg
    }

    // What removing each selected row needs, read before anything is removed.
    function selectionSnapshot() {
        var snapshot = []
        var selected = selectionModel.selectedIndexes
        for (var i = 0; i < selected.length; ++i) {
            var idx = selected[i]
            var parentIdx = idx.parent
            var kind = Number(proxy.data(idx, DynamicTreeModel.ENTITY_TYPE_ROLE))
            var parentKind = parentIdx.valid ? Number(proxy.data(parentIdx, DynamicTreeModel.ENTITY_TYPE_ROLE)) : 0
            var composite = kind === Defines.COMPOSITE_DEVICE ? idx
                          : parentKind === Defines.COMPOSITE_DEVICE ? parentIdx : null
            snapshot.push({ source: String(proxy.data(idx, DynamicTreeModel.SOURCE_ROLE)),
                        kind: kind,
                        isComposite: proxy.data(idx, DynamicTreeModel.IS_COMPOSITE_ROLE) === true,
                        parentKind: parentKind,
                        parentId: parentIdx.valid ? String(proxy.data(parentIdx, DynamicTreeModel.ID_ROLE)) : "",
                        compositeSources: composite ? addressesOf(composite) : [] })
        }
        return snapshot
    }

    // Every address of a composite row, taken from the unfiltered model.
    function addressesOf(proxyIndex) {
        var src = proxy.mapToSource(proxyIndex)
        var out = []
        var n = dynModel.rowCount(src)
        for (var i = 0; i < n; ++i)
            out.push(String(dynModel.data(dynModel.index(i, 0, src), DynamicTreeModel.SOURCE_ROLE)))
        return out
    }

    function deleteItems() {
        var snapshot = selectionSnapshot()
        if (Logic.needsCompositeWarning(snapshot)) {
            showInfo(qsTr("<font color='orange'>Attention!</font>"),
                     qsTr("Composite items cannot be deleted from this view\nUse the Loop view to removed them."),
                     Dialog.Ok)
            return
        }
        var plan = Logic.deletionPlan(snapshot)
        showInfo(qsTr("<font color='orange'>Attention!</font>"),
                 removalQuestion(plan, EntityMgrBridge.rulesRemovedWith(Logic.removedSources(plan))),
                 Dialog.Yes | Dialog.No,
                 function (value) {
                     Question.run(value, { yes: function () { removeSnapshot(selectionSnapshot()) } })
                 }, true)
    }

    // The removal question, saying what goes: the elements with what they hold and the loops
    // they leave without devices, the rules that name any of them; a group member row takes
    // only the member out of its group. counts: EntityMgrBridge.rulesRemovedWith's answer.
    function removalQuestion(plan, counts) {
        var lines = []
        var members = Logic.planCount(plan, "member")
        if (plan.length > members)
            lines.push(qsTr("Are you sure you want to remove the %n selected item(s)?", "", plan.length - members))
        if (members > 0)
            lines.push(qsTr("Are you sure you want to take the %n selected member(s) out of their group? The elements stay.",
                            "", members))
        if (counts.held > 0)
            lines.push(qsTr("%n item(s) held will be removed as well.", "", counts.held))
        if (Logic.planCount(plan, "composite") > 0)
            lines.push(qsTr("In composite devices, ALL addresses from that composite device will be removed as well."))
        if (counts.emptiedLoops > 0)
            lines.push(qsTr("%n loop(s) left without devices will be removed as well.", "", counts.emptiedLoops))
        var rules = []
        if (counts.causes > 0)
            rules.push(qsTr("%n cause(s)", "", counts.causes))
        if (counts.effects > 0)
            rules.push(qsTr("%n effect(s)", "", counts.effects))
        if (rules.length > 0)
            lines.push(qsTr("The rules that name them are removed as well: %1.")
                       .arg(rules.length === 2 ? qsTr("%1 and %2").arg(rules[0]).arg(rules[1]) : rules[0]))
        return lines.join("\n")
    }

    function removeSnapshot(snapshot) {
        Logic.runDeletionPlan(Logic.deletionPlan(snapshot), EntityMgrBridge)
        updateModel()
        itemsDeleted()
    }

    function rightClickRow(row, point) {
        if (!enableEdition) return
        var src = sourceOfRow(row)
        var known = false
        for (var i = 0; i < entitiesSelected.length; ++i)
            if (entitiesSelected[i].source === src) known = true
        if (!known) {
            tree.holdSelection = true
            selectionModel.clear()
            var idx = indexOfRow(row)
            if (idx.valid) selectionModel.select(idx, ItemSelectionModel.Select)
            tree.holdSelection = false
            mirrorSelection()
        } else {
            selectedIndexesChanged()
        }
        rightClicked(Qt.point(point.x - tree.contentX + 10, point.y - tree.contentY + 20), indexOfRow(row))
    }

    Component.onCompleted: {
        developerMode = AppSettings.getVal("developerMode") === "true"
        proxy.insertFilter(DynamicTreeModel.IN_OUT_ROLE, false)
        proxy.insertFilter(DynamicTreeModel.SOURCE_EXTENDED_ROLE, false)
        proxy.insertFilter(DynamicTreeModel.CLASS_ROLE, false)
        proxy.insertFilter(DynamicTreeModel.DESCRIPTION_ROLE, false, DynamicTreeModel.DESCRIPTION_ROLE)
        proxy.insertFilter(DynamicTreeModel.ZONE_DESCRIPTION_ROLE, false, DynamicTreeModel.DESCRIPTION_ROLE)
        proxy.insertFilter(DynamicTreeModel.AREA_DESCRIPTION_ROLE, false, DynamicTreeModel.DESCRIPTION_ROLE)
        filtersReady()
        keyboard.take()
    }

    // ------------------------------------------------------------------ layout

    Rectangle { anchors.fill: parent; color: root.color }

    Column {
        id: top
        width: parent.width
        z: 2

        // Made only in developer mode: its buttons and chooser cost every tree's opening.
        Loader {
            id: developerRow
            active: root.developerMode
            visible: active
            sourceComponent: Row {
                spacing: 5
                Button {
                    text: tree.expandedStatus ? qsTr("Collapse") : qsTr("Expand")
                    onClicked: root.toggleExpand()
                }
                Button {
                    text: qsTr("Update view")
                    onClicked: root.updateModel()
                }
                ComboBox {
                    id: entityChooser
                    width: 200
                    displayText: qsTr("Entities")
                    model: [qsTr("Installation"), qsTr("Panels"), qsTr("Loops"), qsTr("Areas"), qsTr("Zones"),
                            qsTr("Zones w/o devices"), qsTr("Groups"), qsTr("Groups w/o items"), qsTr("Virtual modules")]
                    delegate: CheckBox {
                        required property int index
                        required property var modelData
                        height: 50
                        width: entityChooser.width
                        text: modelData
                        checked: !!root.chooser[Logic.CHOOSER_ROWS[index]]
                        enabled: Logic.chooserEnabled(root.chooser, Logic.CHOOSER_ROWS[index])
                        onToggled: {
                            root.chooser = Logic.chooserToggle(root.chooser, Logic.CHOOSER_ROWS[index], checked)
                            root.updateModel()
                        }
                    }
                }
            }
        }

        TreeHeader {
            id: header
            view: root
            vmHeader: vmMeasure
        }

        // Made the first time it is opened: its boxes and lists cost every tree's opening.
        Loader {
            id: filterBar
            width: parent.width
            active: false
            sourceComponent: FilterBar { view: root }
        }
    }

    // Hidden measure of the four flag titles (the VM column's natural width).
    VmFlagsHeader { id: vmMeasure; visible: false }

    property alias vmHeader: vmMeasure
    // Null until the filter bar is first opened.
    readonly property var sourceFilter: filterBar.item ? filterBar.item.sourceFilter : null
    readonly property var descriptionFilter: filterBar.item ? filterBar.item.descriptionFilter : null
    readonly property var typeFilter: filterBar.item ? filterBar.item.typeFilter : null

    // A table over the shown rows draws the tree: a tree view that expands everything node by
    // node copies its whole row list at each node.
    TableView {
        id: tree
        anchors.top: top.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        model: rows
        selectionModel: currentRowModel
        contentWidth: root.headerWidth
        boundsBehavior: Flickable.StopAtBounds
        keyNavigationEnabled: true
        pointerNavigationEnabled: !root.ctrlPressed
        interactive: !vScroll.pressed
        columnWidthProvider: function () { return root.headerWidth }
        ScrollBar.vertical: ScrollBar { id: vScroll }
        // Shown whenever the columns are wider than the tree, not only under the pointer: the
        // columns on the right are reached through it. The last row stays clear of it.
        ScrollBar.horizontal: ScrollBar {
            id: hScroll
            policy: size < 1 ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
        }
        bottomMargin: hScroll.policy === ScrollBar.AlwaysOn ? hScroll.height : 0

        property bool expandedStatus: true
        property bool draggingItem: false
        property bool requestPositioning: false
        property int tabIndex: 0
        property int tabRow: -1
        property bool modelInUse: false
        property int lastSelected: 0
        property bool holdSelection: false
        property var pendingWrites: []

        onModelInUseChanged: {
            if (modelInUse) return
            var writes = pendingWrites
            pendingWrites = []
            for (var i = 0; i < writes.length; ++i)
                root.writeDeferred(writes[i].row, writes[i].value, writes[i].role)
        }

        function isExpanded(row) { return rows.isExpanded(row) }
        function expand(row) { rows.expand(row) }
        function collapse(row) { rows.collapse(row) }
        function toggleExpanded(row) { rows.toggleExpanded(row) }
        function expandRecursively() { rows.expandAll() }
        function collapseRecursively() { rows.collapseAll() }

        delegate: EntityTreeRow { view: root }

        Keys.onPressed: function (event) {
            if (event.key === Qt.Key_Control) root.ctrlPressed = true
            if (event.key === Qt.Key_Shift) root.shiftPressed = true
            // Left and right close and open the current row.
            var current = currentRowModel.currentIndex
            if (keyNavigationEnabled && current.valid && (event.key === Qt.Key_Left || event.key === Qt.Key_Right)) {
                if (event.key === Qt.Key_Left) rows.collapse(current.row)
                else rows.expand(current.row)
                event.accepted = true
            }
        }
        Keys.onReleased: function (event) {
            if (event.key === Qt.Key_Control) root.ctrlPressed = false
            if (event.key === Qt.Key_Shift) root.shiftPressed = false
        }

        Component.onCompleted: rows.expandAll()
    }

    // Over the rows: when they are all rebuilt (rows come or go, or the view scrolls), the
    // frame after counts the whole view as changed in one step.
    RepaintArea {
        id: repaintArea
        anchors.fill: tree
        Connections {
            target: tree
            function onRowsChanged() { repaintArea.invalidate() }
            function onContentYChanged() { repaintArea.invalidate() }
        }
    }

    Text {
        objectName: "noItems"
        anchors.centerIn: tree
        visible: tree.rows === 0
        text: qsTr("NO ITEMS TO DISPLAY")
        color: "lightgrey"
        font.pixelSize: 25
    }

    HoverKeyboard { id: keyboard; view: tree }

    ScrollStrip { anchors.top: tree.top; view: root; direction: -1 }
    ScrollStrip { anchors.bottom: tree.bottom; view: root; direction: 1 }
}
