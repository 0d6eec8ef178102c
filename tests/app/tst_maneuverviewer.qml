import QtQuick
import QtTest
import AppSettings 1.0
import Maneuver 1.0
import sources
import "waits.js" as Waits
import "drags.js" as Drags

TestCase {
    id: testCase
    name: "ManeuverViewer"
    when: windowShown
    width: 1200
    height: 700

    Component { id: viewerComponent; ManeuverViewer { width: 1200; height: 700 } }
    Component { id: spyComponent; SignalSpy { } }
    ManeuverModel { id: store }

    function device(id) { return "1,0,1," + id }
    function entities(ids) { return ids.map(function (id) { return { "source": device(id), "description": "" } }) }

    // Maneuver n has cause device n + 1 and effect device 101 + n (addresses run from 1).
    function viewerWith(count, settings) {
        store.updateModel()
        while (store.rowCount() > 0)
            store.removeManeuver(store.index(0, 0))
        for (var n = 0; n < count; ++n)
            store.addManeuver({ "maneuver": { "flags": 1, "type": 1 }, "causes": [device(n + 1)], "effects": [device(101 + n)] })
        AppSettings.setVal("tabletMode", settings && settings.tablet ? settings.tablet : "false")
        AppSettings.setVal("developerMode", settings && settings.developer ? settings.developer : "false")
        // A test that clicks needs the viewer shown: the test case itself is not.
        var viewer = createTemporaryObject(viewerComponent, settings && settings.shown ? testCase.parent : testCase)
        viewer.updateModel()
        return viewer
    }
    function causesOf(viewer, row) {
        return viewer.model.data(viewer.model.index(row, 0), ManeuverModel.CAUSES_ROLE).causes || []
    }
    function effectsOf(viewer, row) {
        return viewer.model.data(viewer.model.index(row, 0), ManeuverModel.EFFECTS_ROLE).effects || []
    }
    function ids(viewer) {
        var list = []
        for (var row = 0; row < viewer.rows; ++row)
            list.push(viewer.idOf(viewer.model.index(row, 0)))
        return list
    }
    // The shown item of that name: the table keeps rows it no longer shows, hidden, for reuse.
    function shownItem(parent, name) {
        for (var i = 0; i < parent.children.length; ++i) {
            var child = parent.children[i]
            if (!child.visible)
                continue
            if (child.objectName === name)
                return child
            var found = shownItem(child, name)
            if (found)
                return found
        }
        return null
    }
    // The rule lists lay their texts out without a binding loop.
    function init() {
        failOnWarning(/Binding loop detected/)
    }

    function closeDialog(viewer) {
        if (viewer.lastDialog)
            viewer.lastDialog.destroy()
        viewer.lastDialog = null
    }

    function test_creation_data() {
        return [
            { tag: "causes dragged onto effects", emitter: "effect", drag: [1, 2], drop: [9], causes: 2, effects: 1 },
            { tag: "effects dragged onto causes", emitter: "cause", drag: [9], drop: [1, 2], causes: 2, effects: 1 }
        ]
    }
    function test_creation(data) {
        var viewer = viewerWith(0)
        var result = viewer.appendManeuver({ "drag": entities(data.drag), "drop": entities(data.drop) }, data.emitter,
                                           { "logic": "or" })
        verify(result >= 0)
        compare(viewer.rows, 1)
        compare(causesOf(viewer, 0).length, data.causes)
        compare(effectsOf(viewer, 0).length, data.effects)
        compare(effectsOf(viewer, 0)[0].extra.source.src, "[1,0,1,9]")
        var maneuver = viewer.model.data(viewer.model.index(0, 0), ManeuverModel.MANEUVER_ROLE)
        compare(maneuver.type, ManeuverModel.Or)
        compare(maneuver.flags & 1, 1)
    }

    function test_creationErrorShowsTheCode() {
        var viewer = viewerWith(0)
        var many = []
        for (var i = 0; i < 4097; ++i)
            many.push(i)
        verify(viewer.appendManeuver({ "drag": entities(many), "drop": entities([1]) }, "effect", { "logic": "or" }) < 0)
        verify(viewer.lastDialog !== null)
        compare(viewer.lastDialog.detailedText, "Error (-2): " + store.errorToString(-2))
        closeDialog(viewer)
    }

    function test_appendToSeveralManeuvers() {
        var viewer = viewerWith(3)
        viewer.clickRow(0, false, false)
        viewer.clickRow(2, false, true)
        verify(viewer.appendCauses(entities([50, 51])))
        compare([causesOf(viewer, 0).length, causesOf(viewer, 1).length, causesOf(viewer, 2).length], [3, 1, 3])
        verify(viewer.appendEffects(entities([60])))
        compare(effectsOf(viewer, 2).length, 2)
    }

    // Rows 5, 2 and 3 go in row order, whatever the order of selection.
    function test_deleteOrder() {
        var viewer = viewerWith(7)
        viewer.clickRow(5, false, false)
        viewer.clickRow(2, false, true)
        viewer.clickRow(3, false, true)
        var removed = createTemporaryObject(spyComponent, testCase, { "target": viewer, "signalName": "maneuverRemoved" })
        viewer.removeSelectedItems()
        compare(ids(viewer), [0, 1, 4, 6])
        compare(removed.count, 1)
        compare(viewer.totalSelection, 0)
    }

    function test_deleteAsksOnlyWithASelection() {
        var viewer = viewerWith(2)
        viewer.deleteItems()
        compare(viewer.lastDialog, null)
        viewer.clickRow(1, false, false)
        viewer.deleteItems()
        verify(viewer.lastDialog !== null)
        closeDialog(viewer)
        compare(viewer.rows, 2)
    }

    function test_selection_data() {
        return [
            { tag: "shift from 7 to 4 keeps 3", clicks: [[3, false, false], [7, false, true], [4, true, false]],
              selected: [3, 4, 5, 6, 7] },
            { tag: "shift with nothing selected", clicks: [[2, true, false]], selected: [0, 1, 2] },
            { tag: "plain click leaves one", clicks: [[1, false, false], [4, false, false]], selected: [4] }
        ]
    }
    function test_selection(data) {
        var viewer = viewerWith(9)
        for (var i = 0; i < data.clicks.length; ++i)
            viewer.clickRow(data.clicks[i][0], data.clicks[i][1], data.clicks[i][2])
        var selected = []
        for (var row = 0; row < viewer.rows; ++row) {
            if (viewer.isRowSelected(row))
                selected.push(row)
        }
        compare(selected, data.selected)
        compare(viewer.totalSelection, data.selected.length)
    }

    function test_itemsAndTotalSelection() {
        var viewer = viewerWith(3)
        viewer.setItemSelected(true, causesOf(viewer, 0)[0], true)
        viewer.setItemSelected(true, causesOf(viewer, 1)[0], true)
        viewer.setItemSelected(false, effectsOf(viewer, 2)[0], true)
        viewer.selectRow(2, ItemSelectionModel.Toggle)
        compare(viewer.totalSelection, 4)
        viewer.setItemSelected(true, causesOf(viewer, 1)[0], false)
        compare(viewer.totalSelection, 3)
        viewer.clickItem(true, causesOf(viewer, 2)[0])
        compare(viewer.totalSelection, 1)
        viewer.selectAll()
        compare(viewer.totalSelection, viewer.rows + 1)
    }

    // Selections name causes and maneuvers by id: a filter change or a reset cannot turn them
    // onto other rows.
    function test_selectionSurvivesFiltersAndResets() {
        var viewer = viewerWith(5)
        var cause = causesOf(viewer, 3)[0]
        viewer.setItemSelected(true, cause, true)
        viewer.setCausesFilter([{ "source": device(3) }, { "source": device(4) }])
        compare(viewer.rows, 2)
        viewer.setFilterLogic(true)
        viewer.removeSelectedItems()
        viewer.resetFilters()
        compare(viewer.rows, 5)
        compare(causesOf(viewer, 3).length, 0)
        compare(causesOf(viewer, 0).length, 1)

        viewer.setItemSelected(true, causesOf(viewer, 4)[0], true)
        viewer.updateModel()
        compare(viewer.causesSelection.length, 0)
        compare(viewer.totalSelection, 0)
    }

    function test_rowDrops_data() {
        return [
            { tag: "cause tree onto a row", source: { "inOutType": "in", "draggedList": entities([7, 8, 9]) },
              acted: true, causes: 4, effects: 1, signal: "causeAdded" },
            { tag: "effect tree onto a row", source: { "inOutType": "out", "draggedList": entities([7]) },
              acted: true, causes: 1, effects: 2, signal: "effectAdded" },
            { tag: "other program", source: null, acted: false, causes: 1, effects: 1, signal: "" },
            { tag: "a dragged row", source: { "deleteItem": { "index": 0 } }, acted: false, causes: 1, effects: 1,
              signal: "" }
        ]
    }
    function test_rowDrops(data) {
        var viewer = viewerWith(2)
        var causeSpy = createTemporaryObject(spyComponent, testCase, { "target": viewer, "signalName": "causeAdded" })
        var effectSpy = createTemporaryObject(spyComponent, testCase, { "target": viewer, "signalName": "effectAdded" })
        compare(viewer.rowDropped(data.source, 1), data.acted)
        compare(causesOf(viewer, 1).length, data.causes)
        compare(effectsOf(viewer, 1).length, data.effects)
        compare(causeSpy.count, data.signal === "causeAdded" ? 1 : 0)
        compare(effectSpy.count, data.signal === "effectAdded" ? 1 : 0)
    }

    function test_chipsAndCounter() {
        var viewer = viewerWith(10)
        var header = findChild(viewer, "manHeader")
        verify(viewer.filterDropped({ "inOutType": "in", "draggedList": entities([1, 2, 3]) }))
        verify(viewer.filterDropped({ "inOutType": "in", "draggedList": entities([1, 2, 3]) }))
        compare(viewer.filterChips.length, 3)
        compare(viewer.rows, 3)
        compare(viewer.headerTexts()[1], "Maneuvers: 3 of 10")
        verify(!viewer.filterDropped(null))
        compare(viewer.filterChips.length, 3)

        viewer.filterDropped({ "inOutType": "out", "draggedList": entities([105]) })
        compare(viewer.rows, 4)
        viewer.setFilterLogic(true)
        compare(viewer.rows, 0)
        viewer.setFilterLogic(false)
        viewer.removeChip(0)
        compare(viewer.rows, 3)
        viewer.resetChips()
        compare(viewer.rows, 10)
        compare(viewer.headerTexts()[1], "Maneuvers: 10")
    }

    function test_settings_data() {
        return [
            { tag: "defaults", tablet: "false", developer: "false", tabletMode: true, developerMode: true },
            { tag: "touch panel, developer true", tablet: "true", developer: "true", tabletMode: false, developerMode: false }
        ]
    }
    function test_settings(data) {
        var viewer = viewerWith(1, { "tablet": data.tablet, "developer": data.developer })
        compare(viewer.tabletMode, data.tabletMode)
        compare(viewer.enableDrag, data.tabletMode)
        compare(viewer.developerMode, data.developerMode)
        waitForRendering(viewer)
        var row = findChild(viewer, "maneuverRow0")
        verify(row !== null)
        compare(row.idText, data.developerMode ? "ID: 1 (1)" : "ID: 1")
    }

    function test_rowHeights_data() {
        return [
            { tag: "one cause", extra: 0, expanded: false, height: 65 },
            { tag: "two causes", extra: 1, expanded: false, height: 120 },
            { tag: "one cause, expanded", extra: 0, expanded: true, height: 95 },
            { tag: "two causes, expanded", extra: 1, expanded: true, height: 150 }
        ]
    }
    function test_rowHeights(data) {
        var viewer = viewerWith(1)
        if (data.extra)
            viewer.rowDropped({ "inOutType": "in", "draggedList": entities([40]) }, 0)
        viewer.setExpanded(0, data.expanded)
        // Rows are measured once drawn: a short text leaves the row at its usual height.
        tryVerify(function () { return viewer.rowHeight(0) === data.height }, Waits.timeout,
                  "row height " + viewer.rowHeight(0) + " settles at " + data.height)
    }

    // The table's exact height: each row shown by its own size (two rules make a tall row, an
    // expanded row adds its header), 5 between rows; hidden rows count nothing.
    function test_contentHeightCountsTheRowsShown() {
        var viewer = viewerWith(5)
        viewer.rowDropped({ "inOutType": "in", "draggedList": entities([40]) }, 1)
        viewer.rowDropped({ "inOutType": "out", "draggedList": entities([41]) }, 3)
        viewer.setExpanded(2, true)
        viewer.setExpanded(4, true)
        // Rows are measured once drawn at their width: the height settles after layout.
        tryCompare(viewer, "contentHeight", 65 + 120 + 95 + 120 + 95 + 4 * 5, Waits.timeout)
        viewer.filterDropped({ "inOutType": "in", "draggedList": entities([2, 3, 4]) })
        compare(ids(viewer), [1, 2, 3])
        tryCompare(viewer, "contentHeight", 120 + 95 + 120 + 2 * 5, Waits.timeout)
    }

    // A row, a cause or an effect dragged by the mouse (towards the delete area) starts its
    // drag; the button let go while the drag runs, as a desktop delivers it, ends it without
    // a binding loop.
    function test_dragEndsQuietly_data() {
        return [
            { tag: "maneuver row", area: "rowMouseArea", x: 600 },
            { tag: "cause", area: "causeMouseArea", x: 100 },
            { tag: "effect", area: "effectMouseArea", x: 100 }
        ]
    }
    function test_dragEndsQuietly(data) {
        var viewer = viewerWith(1, { "shown": true })
        compare(viewer.enableDrag, true)
        waitForRendering(viewer)
        var area = shownItem(shownItem(viewer, "maneuverRow0"), data.area)
        verify(area !== null)
        // The item that carries the drag: the row's area itself, a rule's proxy. Pressed
        // where the area has no handler above it.
        var dragged = area.drag.target
        compare(Drags.releaseDuringDrag(testCase, area, dragged.Drag, data.x, 10, 6), 1)
        tryCompare(area, "pressed", false)
        compare(dragged.Drag.active, false)
    }

    // The description and the enabled switch are made when the row is expanded, and write
    // the maneuver.
    function test_expandedRowEditsTheManeuver() {
        var viewer = viewerWith(1, { "shown": true })
        waitForRendering(viewer)
        var row = shownItem(viewer, "maneuverRow0")
        verify(row !== null)
        compare(findChild(row, "descriptionBox"), null)
        mouseClick(findChild(row, "expandIcon"))
        // The table lays its rows out again for the new height: the row shown may be another.
        tryVerify(function () {
            row = shownItem(viewer, "maneuverRow0")
            return row !== null && findChild(row, "descriptionBox") !== null
        })
        waitForRendering(viewer)
        var index = viewer.model.index(0, 0)
        var enabledSwitch = findChild(row, "enabledSwitch")
        verify(enabledSwitch.checked)
        mouseClick(enabledSwitch)
        tryVerify(function () { return viewer.model.data(index, ManeuverModel.IS_DISABLED_ROLE) === true }, Waits.timeout,
                  "the maneuver is disabled")
        var input = findChild(findChild(row, "descriptionBox"), "input")
        mouseClick(input)
        verify(input.activeFocus, "the description takes the keys")
        keyClick(Qt.Key_H)
        keyClick(Qt.Key_A)
        keyClick(Qt.Key_L)
        keyClick(Qt.Key_L)
        keyClick(Qt.Key_Return)
        tryVerify(function () { return viewer.model.data(index, ManeuverModel.MANEUVER_ROLE).txt === "hall" }, Waits.timeout,
                  "the description is written")
        mouseClick(findChild(row, "expandIcon"))
        tryVerify(function () {
            row = shownItem(viewer, "maneuverRow0")
            return row !== null && findChild(row, "descriptionBox") === null
        })
    }

    // The wheel scrolls the table wherever the pointer rests on a row: over its middle column,
    // over a rule or over the row's edge.
    function test_wheelScrollsTheTable_data() {
        return [
            { tag: "middle column", area: "rowMouseArea", x: 0.5 },
            { tag: "cause", area: "causeMouseArea", x: 0.5 },
            { tag: "effect", area: "effectMouseArea", x: 0.5 }
        ]
    }
    function test_wheelScrollsTheTable(data) {
        var viewer = viewerWith(30, { "shown": true })
        waitForRendering(viewer)
        var table = findChild(viewer, "maneuverTable")
        verify(table.contentHeight > table.height)
        compare(table.contentY, 0)
        var area = shownItem(shownItem(viewer, "maneuverRow1"), data.area)
        verify(area !== null)
        mouseWheel(area, area.width * data.x, area.height / 2, 0, -120)
        tryVerify(function () { return table.contentY > 0 }, Waits.timeout, "the table scrolled down")
    }

    function test_screenshot() {
        var viewer = viewerWith(4)
        viewer.rowDropped({ "inOutType": "in", "draggedList": entities([40, 41]) }, 1)
        viewer.setExpanded(1, true)
        viewer.clickRow(2, false, false)
        waitForRendering(viewer)
        screenshots.save(viewer, "maneuver-viewer")
    }
}
