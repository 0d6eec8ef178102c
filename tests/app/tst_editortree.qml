import QtQuick
import QtQuick.Controls
import QtTest
import Defines 1.0
import MyTree 1.0
import EntityMgrBridge 1.0
import EditorTest 1.0
import sources
import tools
import "editorfacility.js" as Facility
import "waits.js" as Waits

// The installation tree and its rows on the real model, proxy and store.
TestCase {
    id: testCase
    name: "EditorTree"
    width: 1400
    height: 900
    when: windowShown
    visible: true

    Component {
        id: treeComp
        DynamicEntityTreeView { width: 1400; height: 900 }
    }

    SignalSpy { id: spy }

    readonly property var loopView: [DynamicTreeModel.PanelVisible, DynamicTreeModel.LoopVisible]
    readonly property var entityView: [DynamicTreeModel.AreaVisible, DynamicTreeModel.ZoneVisible]
    readonly property var groupView: [DynamicTreeModel.GroupVisible]

    function init() { verify(EditorFixture.fill(Facility.small())) }

    function makeTree(entities, props) {
        var p = props || {}
        p.visibleEntities = entities
        var t = createTemporaryObject(treeComp, testCase, p)
        verify(t)
        t.updateModel()
        t.treeView.forceLayout()
        return t
    }

    function sources(t) {
        t.treeView.forceLayout()
        var out = []
        for (var r = 0; r < t.treeView.rows; ++r)
            out.push(t.sourceOfRow(r))
        return out
    }
    function deviceSources(t) {
        return sources(t).filter(function (s) { return s.indexOf("1,") === 0 })
    }
    function rowOf(t, source) {
        t.treeView.forceLayout()
        for (var r = 0; r < t.treeView.rows; ++r)
            if (t.sourceOfRow(r) === source) return r
        return -1
    }
    function rowItem(t, source) {
        var r = rowOf(t, source)
        verify(r >= 0, "row of " + source)
        t.treeView.positionViewAtRow(r, TableView.Contain)
        t.treeView.forceLayout()
        return t.treeView.itemAtCell(Qt.point(0, r))
    }
    function select(t, list) {
        t.clearSelection()
        for (var i = 0; i < list.length; ++i)
            t.selectRow(rowOf(t, list[i]), true, false)
    }
    function answer(t, value) {
        verify(t.infoDialog !== null)
        t.infoDialog.selected(value)
    }

    function test_shapes_data() {
        return [
            { tag: "loop view", entities: loopView,
              devices: ["1,0,0,1", "1,0,0,2", "1,0,0,3", "1,0,0,4", "1,0,0,5", "1,0,1,1"], composites: 1 },
            { tag: "entity view", entities: entityView,
              devices: ["1,0,0,1", "1,0,0,2", "1,0,0,3", "1,0,0,4", "1,0,0,5", "1,0,1,1"], composites: 0 },
            { tag: "group view", entities: groupView, devices: ["1,0,0,5"], composites: 0 }
        ]
    }
    function test_shapes(d) {
        var t = makeTree(d.entities)
        compare(deviceSources(t), d.devices)
        var composites = 0
        for (var r = 0; r < t.treeView.rows; ++r)
            if (Number(t.model.data(t.indexOfRow(r), DynamicTreeModel.ENTITY_TYPE_ROLE)) === Defines.COMPOSITE_DEVICE)
                ++composites
        compare(composites, d.composites)
    }

    // The description filter reaches zone and area descriptions, keeps ancestors and is
    // case-sensitive.
    function test_descriptionFilter_data() {
        return [
            { tag: "zone description", text: "Office", devices: ["1,0,0,3", "1,0,0,4", "1,0,0,5"], keeps: ["7,0", "6,0,0"] },
            { tag: "area description", text: "First", devices: ["1,0,0,3", "1,0,0,4", "1,0,0,5", "1,0,1,1"], keeps: ["6,0,1"] },
            { tag: "own description", text: "Lobby", devices: ["1,0,0,1"], keeps: ["7,0"] },
            { tag: "lower case misses", text: "office", devices: [], keeps: [] }
        ]
    }
    function test_descriptionFilter(d) {
        var t = makeTree(loopView)
        t.toggleFilter()
        t.descriptionFilter.text = d.text
        t.treeView.forceLayout()
        compare(deviceSources(t), d.devices)
        for (var i = 0; i < d.keeps.length; ++i)
            verify(rowOf(t, d.keeps[i]) >= 0, d.keeps[i])
        t.clearFilters()
        compare(deviceSources(t).length, 6)
    }

    // A keystroke typed while a large tree is still being built, or still being expanded, a
    // slice at a time (sliced here at the smallest): once the work is done the tree shows what
    // the filter keeps, every row once.
    function test_keystrokeWhileTreeIsMade_data() {
        var d19 = ["1,0,0,19"]
        for (var n = 190; n <= 199; ++n)
            d19.push("1,0,0," + n)
        return [
            { tag: "while built", fixture: Facility.small(), entities: entityView, text: "Office",
              phase: "building", rows: ["3,1", "2,0,1", "1,0,0,3", "1,0,0,4", "1,0,0,5"] },
            { tag: "while expanded", fixture: Facility.fullLoop(200), entities: loopView, text: "d19",
              phase: "expanding", rows: ["7,0", "6,0,0"].concat(d19) }
        ]
    }
    function test_keystrokeWhileTreeIsMade(d) {
        verify(EditorFixture.fill(d.fixture))
        var t = createTemporaryObject(treeComp, testCase, { visibleEntities: d.entities })
        verify(t)
        var rows = t.treeView.model
        t.treeModel.setBuildSlicing(1, 0)
        rows.setSlicing(1, 0)
        t.toggleFilter()
        t.updateModel()
        if (d.phase === "building") {
            verify(t.treeModel.building)
        } else {
            verify(!t.treeModel.building)
            verify(rows.expanding)
        }
        t.descriptionFilter.text = d.text
        tryVerify(function () { return !t.treeModel.building && !rows.expanding }, 10000)
        compare(sources(t), d.rows)
        // Every row above a device is open.
        for (var r = 0; r < t.treeView.rows; ++r)
            compare(rows.isExpanded(r), t.sourceOfRow(r).indexOf("1,") !== 0, t.sourceOfRow(r))
    }

    // The filter bar is made when first opened; opening it changes nothing in the tree.
    function test_openingFilterKeepsTree() {
        var t = makeTree(loopView)
        compare(t.descriptionFilter, null)
        verify(!t.isFilterActive)
        t.treeView.collapse(rowOf(t, "6,0,1"))
        verify(t.selectRow(rowOf(t, "1,0,0,2"), false, false))
        var before = sources(t)
        t.toggleFilter()
        verify(t.descriptionFilter !== null)
        compare(sources(t), before)
        verify(!t.treeView.isExpanded(rowOf(t, "6,0,1")))
        compare(t.entitiesSelected.length, 1)
        compare(t.entitiesSelected[0].source, "1,0,0,2")
    }

    // Left closes the current row and Right opens it again, as the tree's arrow does.
    function test_keysCloseAndOpenTheCurrentRow() {
        var t = makeTree(loopView)
        var tree = t.treeView
        tree.selectionModel.setCurrentIndex(tree.modelIndex(Qt.point(0, rowOf(t, "6,0,1"))), ItemSelectionModel.NoUpdate)
        tree.forceActiveFocus()
        keyClick(Qt.Key_Left)
        verify(!tree.isExpanded(rowOf(t, "6,0,1")))
        verify(deviceSources(t).indexOf("1,0,1,1") < 0)
        keyClick(Qt.Key_Right)
        verify(tree.isExpanded(rowOf(t, "6,0,1")))
        compare(deviceSources(t), ["1,0,0,1", "1,0,0,2", "1,0,0,3", "1,0,0,4", "1,0,0,5", "1,0,1,1"])
        // The arrow of a row toggles it the same way.
        tree.toggleExpanded(rowOf(t, "6,0,1"))
        verify(!tree.isExpanded(rowOf(t, "6,0,1")))
        compare(rowItem(t, "6,0,1").expanded, false)
    }

    // Closing a row keeps the selection of the rows under it, and opening it shows them selected.
    function test_selectionKeptUnderAClosedRow() {
        var t = makeTree(loopView)
        select(t, ["1,0,1,1", "1,0,0,2"])
        compare(t.entitiesSelected.length, 2)
        t.treeView.collapse(rowOf(t, "6,0,1"))
        compare(t.entitiesSelected.map(function (e) { return e.source }).sort(), ["1,0,0,2", "1,0,1,1"])
        t.treeView.expand(rowOf(t, "6,0,1"))
        verify(rowItem(t, "1,0,1,1").selected)
        verify(rowItem(t, "1,0,0,2").selected)
        verify(!rowItem(t, "1,0,0,3").selected)
    }

    // A right click on a row outside the selection selects that row alone, once, before the menu is asked for.
    function test_rightClickSelectsTheRow() {
        var t = makeTree(loopView, { enableEdition: true })
        select(t, ["1,0,0,2", "1,0,0,3"])
        spy.target = t
        spy.signalName = "selectedIndexesChanged"
        spy.clear()
        var clicked = []
        t.rightClicked.connect(function (point, idx) { clicked.push(String(t.model.data(idx, DynamicTreeModel.SOURCE_ROLE))) })
        t.rightClickRow(rowOf(t, "1,0,1,1"), Qt.point(20, 20))
        compare(spy.count, 1)
        compare(clicked, ["1,0,1,1"])
        compare(t.entitiesSelected.map(function (e) { return e.source }), ["1,0,1,1"])
        verify(rowItem(t, "1,0,1,1").selected)
        verify(!rowItem(t, "1,0,0,2").selected)
        // Within the selection it stays as it is.
        t.rightClickRow(rowOf(t, "1,0,1,1"), Qt.point(20, 20))
        compare(spy.count, 2)
        compare(t.entitiesSelected.length, 1)
    }

    function test_typeFilter_data() {
        return [
            { tag: "all", row: 0, devices: 6 },
            { tag: "heat", row: 3, devices: 1 },
            { tag: "input", row: 5, devices: 2 },
            { tag: "sounder", row: 7, devices: 0 }
        ]
    }
    function test_typeFilter(d) {
        var t = makeTree(loopView)
        t.toggleFilter()
        t.typeFilter.currentIndex = d.row
        compare(deviceSources(t).length, d.devices)
    }

    function test_inOutFilter_data() {
        return [
            { tag: "both", i: true, o: true, devices: ["1,0,0,1", "1,0,0,2", "1,0,0,3", "1,0,0,4", "1,0,0,5", "1,0,1,1"] },
            { tag: "inputs", i: true, o: false, devices: ["1,0,0,1", "1,0,0,2", "1,0,0,3", "1,0,0,4", "1,0,1,1"] },
            { tag: "outputs", i: false, o: true, devices: ["1,0,0,5"] },
            { tag: "neither", i: false, o: false, devices: [] }
        ]
    }
    function test_inOutFilter(d) {
        var t = makeTree(loopView)
        t.inputSelected = d.i
        t.outputSelected = d.o
        t.applyInOutFilter(true)
        compare(deviceSources(t), d.devices)
    }

    function test_inOutTypeSeedsFilter() {
        var t = makeTree(loopView, { inOutType: Defines.OUT_TYPE })
        compare(deviceSources(t), ["1,0,0,5"])
    }

    // updateModel(row) opens again only the noted top-level rows.
    function test_updateModelReexpandsNotedRows() {
        var t = makeTree(entityView)
        var tree = t.treeView
        tree.collapseRecursively()
        t.treeView.forceLayout()
        compare(tree.rows, 3)
        tree.expand(0)
        t.treeView.forceLayout()
        t.updateModel(2)
        t.treeView.forceLayout()
        var tops = []
        for (var r = 0; r < tree.rows; ++r) {
            var idx = t.indexOfRow(r)
            if (!idx.parent.valid) tops.push(tree.isExpanded(r))
        }
        compare(tops, [true, false, true])
    }

    function test_selectAllNotifiesOnce() {
        var t = makeTree(loopView)
        spy.clear()
        spy.target = t
        spy.signalName = "selectedIndexesChanged"
        t.selectAll()
        compare(spy.count, 1)
        var withSource = sources(t).filter(function (s) { return s !== "" })
        compare(t.entitiesSelected.length, withSource.length)
        t.selectRow(rowOf(t, "1,0,0,2"), false, false)
        compare(t.entitiesSelected, [{ source: "1,0,0,2", description: "" }])
    }

    function test_deleteGroupMember() {
        var t = makeTree(groupView)
        select(t, ["1,0,0,5"])
        t.deleteItems()
        answer(t, Dialog.Ok)
        verify(EditorFixture.entityText("1,0,0,5") !== "")
        compare(JSON.parse(EditorFixture.entityText("4,0")).ent, undefined)
        verify(rowOf(t, "4,0") >= 0)
    }

    function test_deleteCompositeAddressInLoopView() {
        var t = makeTree(loopView)
        select(t, ["1,0,0,4"])
        spy.clear()
        spy.target = t
        spy.signalName = "itemsDeleted"
        t.deleteItems()
        answer(t, Dialog.Ok)
        compare(spy.count, 1)
        compare(EditorFixture.entityText("1,0,0,3"), "")
        compare(EditorFixture.entityText("1,0,0,4"), "")
        compare(deviceSources(t), ["1,0,0,1", "1,0,0,2", "1,0,0,5", "1,0,1,1"])
    }

    function test_deleteCompositeMemberInZoneViewRefused() {
        var t = makeTree(entityView)
        select(t, ["1,0,0,1", "1,0,0,3"])
        t.deleteItems()
        verify(t.infoDialog.text.indexOf("Composite items cannot be deleted") === 0)
        answer(t, Dialog.Ok)
        compare(EditorFixture.count(Defines.DEVICE), 6)
    }

    function test_deleteNoAnswersNothing() {
        var t = makeTree(loopView)
        select(t, ["1,0,0,1"])
        t.deleteItems()
        answer(t, Dialog.Cancel)
        compare(EditorFixture.count(Defines.DEVICE), 6)
    }

    // Deletion works from what the selected rows named before the first removal, even
    // when every removal resets the proxy.
    function test_deletionFromSnapshot() {
        var t = makeTree(loopView)
        var refilter = function () { t.model.setFilter(DynamicTreeModel.SOURCE_EXTENDED_ROLE, false, "") }
        EditorFixture.entityRemoved.connect(refilter)
        select(t, ["1,0,0,1", "1,0,0,3", "1,0,0,4", "1,0,1,1"])
        t.deleteItems()
        answer(t, Dialog.Ok)
        EditorFixture.entityRemoved.disconnect(refilter)
        compare(deviceSources(t), ["1,0,0,2", "1,0,0,5"])
        compare(EditorFixture.count(Defines.DEVICE), 2)
    }

    function test_noItems() {
        EditorFixture.clear()
        var t = makeTree(loopView)
        compare(t.treeView.rows, 0)
        verify(findChild(t, "noItems").visible)
    }

    // ------------------------------------------------------------------ rows

    // Device 2.1: stored zone 2 shows 3, typing 5 stores 4.
    function test_numbersShownAndStored() {
        var t = makeTree(loopView)
        var row = rowItem(t, "1,0,1,1")
        compare(row.entityLabel(), "2.1")
        var zone = findChild(row, "zoneCell")
        compare(zone.text, "3")
        zone.committed("5")
        compare(JSON.parse(EditorFixture.entityText("1,0,1,1")).zone, 4)
    }

    function test_compositeLabel() {
        var t = makeTree(loopView)
        var r = -1
        for (var i = 0; i < t.treeView.rows; ++i)
            if (Number(t.model.data(t.indexOfRow(i), DynamicTreeModel.ENTITY_TYPE_ROLE)) === Defines.COMPOSITE_DEVICE) r = i
        verify(r >= 0)
        var name = EntityMgrBridge.compositeToString(2)
        compare(t.treeView.itemAtCell(Qt.point(0, r)).entityLabel(), name + " ")
        t.treeView.collapse(r)
        t.treeView.forceLayout()
        compare(t.treeView.itemAtCell(Qt.point(0, r)).entityLabel(), name + " (3 - 4)")
    }

    // Under a group type, mode and description are locked; zone and area stay editable.
    function test_cellsLockedUnderGroup() {
        var t = makeTree(groupView, { visibleColumns: [0, 1, 2, 3, 5] })
        var row = rowItem(t, "1,0,0,5")
        verify(!row.groupChild)
        verify(!findChild(row, "descriptionBox").enabled)
        verify(!findChild(row, "classBox").visible)
        verify(findChild(row, "zoneCell").enabled)
        verify(!findChild(row, "disabledMode").parent.enabled)
        var loopTree = makeTree(loopView)
        var free = rowItem(loopTree, "1,0,0,1")
        verify(findChild(free, "descriptionBox").enabled)
        verify(findChild(free, "classBox").visible)
    }

    function test_modeIconsPerKind_data() {
        return [
            { tag: "zone", entities: [DynamicTreeModel.PanelVisible, DynamicTreeModel.LoopVisible, DynamicTreeModel.ZoneNoItemsVisible],
              source: "2,0,0", test: true },
            { tag: "device", entities: loopView, source: "1,0,0,1", test: false }
        ]
    }
    function test_modeIconsPerKind(d) {
        var t = makeTree(d.entities)
        var row = rowItem(t, d.source)
        compare(findChild(row, "testMode").visible, d.test)
        verify(findChild(row, "disabledMode").visible)
    }

    // Row items move between loop and device rows as loops close and open and as rows scroll
    // by: each shows only its own row's cells, in the columns of every other row, and Tab
    // edits nothing on a loop row.
    function test_reusedRowsShowTheirOwnCells() {
        // Two loops of 20 devices in a view a few rows high: scrolling hands the items of
        // device rows on to loop rows and back.
        var doc = JSON.parse(Facility.fullLoop(20, 0))
        doc.panels["0"].devices["1"] = JSON.parse(Facility.fullLoop(20, 1)).panels["0"].devices["1"]
        verify(EditorFixture.fill(JSON.stringify(doc)))
        var t = makeTree(loopView, { height: 250 })
        var loops = ["6,0,0", "6,0,1"]
        for (var l = 0; l < loops.length; ++l) {
            t.treeView.collapse(rowOf(t, loops[l]))
            t.treeView.forceLayout()
            t.treeView.expand(rowOf(t, loops[l]))
            t.treeView.forceLayout()
        }
        var groupsX = []
        var walk = []
        for (var down = 0; down < t.treeView.rows; ++down)
            walk.push(down)
        walk = walk.concat(walk.slice().reverse())
        for (var w = 0; w < walk.length; ++w) {
            var r = walk[w]
            var row = null
            // Asked again until drawn: a layout that comes late may place the view elsewhere.
            tryVerify(function () {
                t.treeView.positionViewAtRow(r, TableView.Contain)
                t.treeView.forceLayout()
                row = t.treeView.itemAtCell(Qt.point(0, r))
                return row !== null
            }, Waits.timeout, "row " + r + " is drawn")
            // The cells are placed when the row is next polished.
            waitForRendering(t.treeView)
            var kind = row.roles.entityType
            if (kind !== Defines.LOOP && kind !== Defines.DEVICE)
                continue
            var source = row.roles.source
            var description = findChild(row, "descriptionBox")
            var zone = findChild(row, "zoneCell")
            if (kind === Defines.LOOP) {
                verify(!description || !description.visible, source + " shows no description box")
                verify(!zone || !zone.visible, source + " shows no zone")
                row.forceActiveFocus()
                keyClick(Qt.Key_Tab)
                verify(!description || !description.editing, source + " edits nothing on Tab")
            } else {
                verify(description.visible, source + " shows its description box")
                verify(zone.visible, source + " shows its zone")
                compare(description.text, JSON.parse(EditorFixture.entityText(source)).txt)
                compare(zone.text, String(JSON.parse(EditorFixture.entityText(source)).zone + 1))
            }
            groupsX.push(findChild(row, "groupsLabel").parent.mapToItem(row, 0, 0).x)
        }
        verify(groupsX.length > 4)
        for (var g = 1; g < groupsX.length; ++g)
            compare(groupsX[g], groupsX[0], "the Groups column stays in place on every row")
    }

    // A row item passed from a selected row to another row (rows scrolling by, a loop closing
    // or opening) shows the colour of its new row at once, not a fade from the old one.
    function test_reusedRowsTakeTheirColourAtOnce() {
        verify(EditorFixture.fill(Facility.fullLoop(20, 0)))
        var t = makeTree(loopView, { height: 250 })
        select(t, ["1,0,0,1", "1,0,0,2", "1,0,0,3"])
        var mismatches = function () {
            var out = []
            for (var r = 0; r < t.treeView.rows; ++r) {
                var row = t.treeView.itemAtCell(Qt.point(0, r))
                if (!row) continue
                var expected = row.selected ? Style.general.selectedColor
                             : row.model.disabledRole === true ? Style.list.disabled : Qt.rgba(0, 0, 0, 0)
                var shown = findChild(row, "rowBackground").color
                if (!Qt.colorEqual(shown, expected))
                    out.push(row.roles.source + " shows " + shown + ", not " + expected)
            }
            return out
        }
        tryVerify(function () { return mismatches().length === 0 }, Waits.timeout, "the selection has faded in")
        var steps = [function () { t.treeView.positionViewAtRow(t.treeView.rows - 1, TableView.Contain) },
                     function () { t.treeView.positionViewAtRow(0, TableView.Contain) },
                     function () { t.treeView.collapse(rowOf(t, "6,0,0")) },
                     function () { t.treeView.expand(rowOf(t, "6,0,0")) }]
        for (var i = 0; i < steps.length; ++i) {
            steps[i]()
            t.treeView.forceLayout()
            compare(mismatches(), [], "step " + i)
        }
    }

    function test_clickSelection_data() {
        return [
            { tag: "shift after ctrl", steps: [["1,0,0,1", true, false], ["1,0,0,5", false, true]],
              selected: ["1,0,0,1", "1,0,0,2", "1,0,0,3", "1,0,0,4", "1,0,0,5"] },
            { tag: "ctrl adds", steps: [["1,0,0,1", false, false], ["1,0,1,1", true, false]],
              selected: ["1,0,0,1", "1,0,1,1"] },
            { tag: "plain click replaces", steps: [["1,0,0,1", false, false], ["1,0,0,2", false, false]],
              selected: ["1,0,0,2"] },
            { tag: "ctrl toggles off", steps: [["1,0,0,1", false, false], ["1,0,0,1", true, false]],
              selected: [] }
        ]
    }
    function test_clickSelection(d) {
        var t = makeTree(loopView)
        t.clearSelection()
        for (var i = 0; i < d.steps.length; ++i)
            t.selectRow(rowOf(t, d.steps[i][0]), d.steps[i][1], d.steps[i][2])
        var got = t.entitiesSelected.map(function (e) { return e.source }).filter(function (s) { return s.indexOf("1,") === 0 })
        got.sort()
        compare(got, d.selected)
    }

    function test_shiftWithNothingSelectedStartsAtTop() {
        var t = makeTree(loopView)
        t.clearSelection()
        t.selectRow(rowOf(t, "1,0,0,2"), false, true)
        verify(t.entitiesSelected.length >= 3)
        compare(t.entitiesSelected[0].source, "7,0")
    }

    function test_arrowSelection() {
        var t = makeTree(loopView)
        var last = rowOf(t, "1,0,1,1")
        t.selectRow(last, false, false)
        var row = rowItem(t, "1,0,1,1")
        row.forceActiveFocus()
        keyClick(Qt.Key_Down)
        compare(t.entitiesSelected[0].source, "1,0,1,1")
        row = rowItem(t, "1,0,1,1")
        row.forceActiveFocus()
        keyClick(Qt.Key_Up)
        compare(t.entitiesSelected[0].source, "6,0,1")
    }

    // A description edit ended by a click on another row is written once that click's
    // selection is done.
    function test_deferredEditAppliedOnce() {
        var t = makeTree(loopView)
        var r = rowOf(t, "1,0,0,2")
        spy.clear()
        spy.target = t.model
        spy.signalName = "dataChanged"
        t.treeView.modelInUse = true
        t.writeDeferred(r, "Stairs", DynamicTreeModel.DESCRIPTION_ROLE)
        compare(JSON.parse(EditorFixture.entityText("1,0,0,2")).txt, "")
        t.treeView.modelInUse = false
        compare(JSON.parse(EditorFixture.entityText("1,0,0,2")).txt, "Stairs")
        compare(spy.count, 1)
    }

    function test_dragLists_data() {
        return [
            { tag: "unselected row alone", selected: ["1,0,0,1", "1,0,0,2"], dragged: "1,0,1,1", list: ["1,0,1,1"] },
            { tag: "selected row brings the selection", selected: ["1,0,0,1", "1,0,0,2"], dragged: "1,0,0,2",
              list: ["1,0,0,1", "1,0,0,2"] }
        ]
    }
    function test_dragLists(d) {
        var t = makeTree(loopView, { enableDrag: true })
        select(t, d.selected)
        var row = rowItem(t, d.dragged)
        spy.clear()
        spy.target = t
        spy.signalName = "dragStarted"
        row.startDrag()
        compare(spy.count, 1)
        compare(row.draggedList.map(function (e) { return e.source }), d.list)
        row.finishDrag()
        verify(!t.treeView.draggingItem)
    }

    // A row dragged by the mouse starts one drag and ends it cleanly, without a binding loop.
    // The button is let go while the drag runs, as a desktop's drag delivers it.
    function test_mouseDragStartsOneDrag() {
        failOnWarning(/Binding loop detected/)
        var t = makeTree(loopView, { enableDrag: true })
        var row = rowItem(t, "1,0,0,1")
        spy.clear()
        spy.target = t
        spy.signalName = "dragStarted"
        var x = row.dataX + 4, y = row.height / 2
        var released = false
        var release = function () {
            if (released)
                return
            released = true
            mouseRelease(row, x + 60, y + 24)
        }
        t.dragStarted.connect(release)
        mousePress(row, x, y)
        for (var step = 1; step <= 6 && spy.count === 0; ++step)
            mouseMove(row, x + 10 * step, y + 4 * step)
        release()
        t.dragStarted.disconnect(release)
        tryCompare(spy, "count", 1)
        tryVerify(function () { return !t.treeView.draggingItem }, Waits.timeout, "the drag ends")
        verify(!row.Drag.active)
    }

    // Only rows of another of our trees may be dropped; anything else is refused.
    function test_dropSources_data() {
        return [
            { tag: "row of another tree", source: { draggedList: [{ source: "1,0,0,1", description: "x" }], draggedIndexList: [] }, taken: true },
            { tag: "plain text from elsewhere", source: null, taken: false },
            { tag: "object without a list", source: { text: "1,0,0,1" }, taken: false }
        ]
    }
    function test_dropSources(d) {
        var t = makeTree(groupView)
        var row = rowItem(t, "4,0")
        spy.clear()
        spy.target = t
        spy.signalName = "dragDroped"
        compare(row.dropFrom(d.source), d.taken)
        compare(spy.count, d.taken ? 1 : 0)
        if (d.taken) {
            compare(spy.signalArguments[0][0].drop[0].source, "4,0")
            compare(spy.signalArguments[0][0].drag[0].source, "1,0,0,1")
        }
    }

    function test_dropOnSelectedRowsDropsOnAll() {
        var t = makeTree(groupView)
        select(t, ["4,0", "4,1"])
        var row = rowItem(t, "4,1")
        spy.clear()
        spy.target = t
        spy.signalName = "dragDroped"
        verify(row.dropFrom({ draggedList: [{ source: "1,0,0,1", description: "" }], draggedIndexList: [] }))
        compare(spy.signalArguments[0][0].drop.map(function (e) { return e.source }), ["4,0", "4,1"])
    }
}
