import QtQuick
import QtTest
import Maneuver 1.0
import sources
import "waits.js" as Waits

TestCase {
    id: testCase
    name: "SimulatorIncidents"
    when: windowShown
    width: 900
    height: 500

    Component { id: viewerComponent; IncidentViewer { width: 900; height: 500 } }
    IncidentModel { id: store }

    // Delay timers whose delays name them: 0, 1, 2...
    function viewerWith(count) {
        store.clear()
        var viewer = createTemporaryObject(viewerComponent, testCase)
        for (var i = 0; i < count; ++i)
            viewer.addIncidents([], i)
        viewer.clearSelection()
        return viewer
    }
    function delays() {
        var list = []
        for (var row = 0; row < store.counter; ++row)
            list.push(store.data(store.index(row, 0), IncidentModel.DelayRole))
        return list
    }

    function test_adding() {
        var viewer = viewerWith(0)
        viewer.addIncidents([{ "source": "" }, { "source": "" }], 7)
        viewer.addIncidents([], 0)
        compare(viewer.incidentsCount, 3)
        compare(delays(), [7, 7, 0])
    }

    function test_clicks_data() {
        return [
            { tag: "shift from nothing", clicks: [[5, true, false]], count: 6, anchor: 5 },
            { tag: "shift back adds nothing", clicks: [[5, true, false], [2, true, false]], count: 6, anchor: 2 },
            { tag: "ctrl on a selected row", clicks: [[3, false, false], [3, false, true]], count: 1, anchor: 3 },
            { tag: "ctrl adds", clicks: [[3, false, false], [4, false, true]], count: 2, anchor: 4 },
            { tag: "plain click leaves one", clicks: [[5, true, false], [1, false, false]], count: 1, anchor: 1 }
        ]
    }
    function test_clicks(data) {
        var viewer = viewerWith(7)
        for (var i = 0; i < data.clicks.length; ++i)
            viewer.clickRow(data.clicks[i][0], data.clicks[i][1], data.clicks[i][2])
        compare(viewer.incidentsSelected, data.count)
        var selected = 0
        for (var row = 0; row < store.counter; ++row)
            selected += viewer.isSelected(row) ? 1 : 0
        compare(selected, data.count)
    }

    function test_deletionWhileTheListShrinks() {
        var viewer = viewerWith(5)
        viewer.clickRow(1, false, false)
        viewer.clickRow(3, false, true)
        viewer.removeSelected()
        compare(delays(), [0, 2, 4])
        compare(viewer.incidentsSelected, 0)
    }

    function test_deleteAsksFirst() {
        var viewer = viewerWith(2)
        viewer.selectAll()
        viewer.deleteItems()
        verify(viewer.confirmation !== null)
        viewer.confirmation.reject()
        tryCompare(viewer, "confirmation", null)
        compare(store.counter, 2)
    }

    function test_rowMoves() {
        var viewer = viewerWith(4)
        var held = { "heldBy": viewer, "heldRow": 0 }
        verify(viewer.heldRowEntered(held, 1))
        verify(viewer.heldRowEntered(held, 2))
        compare(delays(), [1, 2, 0, 3])
        verify(!viewer.heldRowEntered({ "heldBy": testCase, "heldRow": 0 }, 1))
        verify(!viewer.heldRowEntered(null, 1))
    }

    // The handle of the row shown at that position.
    function rowHandle(viewer, row) {
        var found = null
        var walk = function (item) {
            for (var i = 0; i < item.children.length && !found; ++i) {
                var child = item.children[i]
                if (child.heldBy === viewer && child.heldRow === row && child.visible)
                    found = child.children[0]
                else
                    walk(child)
            }
        }
        walk(viewer)
        return found
    }

    // A row dragged by the mouse moves as it passes the rows below and lets go quietly: no
    // binding loop when the button is released while the drag runs.
    function test_rowDragByMouse() {
        failOnWarning(/Binding loop detected/)
        var viewer = viewerWith(4)
        viewer.parent = testCase.parent
        waitForRendering(viewer)
        var handle = rowHandle(viewer, 0)
        verify(handle !== null)
        var start = handle.mapToItem(viewer, viewer.dragWidth / 2, handle.height / 2)
        mousePress(viewer, start.x, start.y, Qt.LeftButton)
        for (var step = 1; step <= 16; ++step)
            mouseMove(viewer, start.x, start.y + 5 * step, -1, Qt.LeftButton)
        verify(handle.drag.active, "the drag runs")
        mouseRelease(viewer, start.x, start.y + 80, Qt.LeftButton)
        tryCompare(handle, "pressed", false)
        compare(delays(), [1, 2, 0, 3])
    }

    // The list takes no flicks (a press selects or drags a row); the wheel scrolls it.
    function test_wheelScrollsTheList() {
        var viewer = viewerWith(30)
        viewer.parent = testCase.parent
        waitForRendering(viewer)
        var list = findChild(viewer, "incidentList")
        verify(list.contentHeight > list.height)
        compare(list.contentY, list.originY)
        mouseWheel(list, list.width / 2, list.height / 2, 0, -120)
        tryVerify(function () { return list.contentY > list.originY }, Waits.timeout, "the list scrolled down")
    }

    function test_drops_data() {
        return [
            { tag: "cause tree", source: { "inOutType": "in", "draggedList": [{ "source": "" }, { "source": "" }] }, added: 2 },
            { tag: "other program", source: null, added: 0 },
            { tag: "row drag", source: { "heldRow": 0 }, added: 0 }
        ]
    }
    function test_drops(data) {
        var viewer = viewerWith(0)
        compare(viewer.entityDropped(data.source), data.added > 0)
        compare(store.counter, data.added)
    }

    function test_editing() {
        var viewer = viewerWith(1)
        var index = store.index(0, 0)
        verify(store.setData(index, "12000", IncidentModel.DelayRole))
        compare(store.data(index, IncidentModel.DelayRole), 12000)
    }

    // A run takes incidents by position: nothing may be removed under it, and it ends with the table.
    function test_noRemovalDuringARunAndStopOnLeaving() {
        var viewer = viewerWith(0)
        viewer.addIncidents([], 100)
        viewer.addIncidents([], 0)
        viewer.selectAll()
        var entries = []
        viewer.logUpdate.connect(function (json) { entries.push(json.info.txt) })
        viewer.setRealTime(true)
        viewer.startSimulation()
        verify(viewer.simulationRunning)
        viewer.deleteItems()
        compare(viewer.confirmation, null)
        viewer.removeSelected()
        compare(store.counter, 2)
        viewer.destroy()
        tryVerify(function () { return entries.some(function (t) { return String(t).indexOf("User stopped") === 0 }) })
        store.realTime = false
    }

    function test_screenshot() {
        var viewer = viewerWith(3)
        viewer.clickRow(1, false, false)
        waitForRendering(viewer)
        screenshots.save(viewer, "incident-table")
    }
}
