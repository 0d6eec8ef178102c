import QtQuick
import QtTest
import AppSettings 1.0
import Maneuver 1.0
import sources
import tools

TestCase {
    id: testCase
    name: "SimulatorScreen"
    when: windowShown
    width: 1400
    height: 900

    Component { id: screenComponent; ManeuverSimulator { width: 1400; height: 900 } }
    IncidentModel { id: store }

    function entities(count) {
        var list = []
        for (var i = 0; i < count; ++i)
            list.push({ "source": "", "description": "" })
        return list
    }
    function screenWith(incidents, tablet) {
        store.clear()
        AppSettings.setVal("tabletMode", tablet || "false")
        var screen = createTemporaryObject(screenComponent, testCase)
        for (var i = 0; i < incidents; ++i)
            screen.incidents.addIncidents([], 0)
        screen.updateModel()
        return screen
    }

    function test_counters() {
        var screen = screenWith(4)
        screen.tree.entitiesSelected = entities(3)
        screen.incidents.clickRow(0, false, false)
        screen.incidents.clickRow(2, false, true)
        compare(screen.ctxOptions[DefinesQML.Contextual.Clear].counter, 5)
        compare(screen.ctxOptions[DefinesQML.Contextual.Delete].counter, 2)
        compare(screen.ctxOptions[DefinesQML.Contextual.Delete].hidden, false)
        screen.tree.entitiesSelected = []
        compare(screen.ctxOptions[DefinesQML.Contextual.Clear].counter, 2)
        compare(screen.ctxOptions[DefinesQML.Contextual.Clear].hidden, false)
        compare(screen.menuEntries().map(function (e) { return e.value }),
                [DefinesQML.Contextual.Delete, DefinesQML.Contextual.Clear, DefinesQML.Contextual.SelectAll])
        screen.contextualAction(0, DefinesQML.Contextual.Clear, Qt.point(0, 0))
        compare(screen.ctxOptions[DefinesQML.Contextual.Clear].hidden, true)
        compare(screen.menuEntries().map(function (e) { return e.value }), [DefinesQML.Contextual.SelectAll])
    }

    // The engine keeps an earlier page's real-time choice; a new page shows "Real time" off and
    // must not run in real time.
    function test_newPageStartsStepped() {
        store.realTime = true
        var screen = screenWith(0)
        screen.incidents.addIncidents([], 100)
        compare(screen.log.realTime, false)
        screen.log.pressStart()
        verify(!screen.incidents.simulationRunning)
        verify(screen.log.rowCount > 0)
    }

    // During a run Delete is not offered: removals would shift the list under the run.
    function test_deleteHiddenDuringARun() {
        var screen = screenWith(0)
        screen.incidents.addIncidents([], 100)
        screen.incidents.selectAll()
        compare(screen.ctxOptions[DefinesQML.Contextual.Delete].hidden, false)
        screen.log.realTime = true
        screen.log.pressStart()
        verify(screen.incidents.simulationRunning)
        compare(screen.ctxOptions[DefinesQML.Contextual.Delete].hidden, true)
        screen.log.pressStart()
        verify(!screen.incidents.simulationRunning)
        compare(screen.ctxOptions[DefinesQML.Contextual.Delete].hidden, false)
    }

    function test_leavingMidRunStopsIt() {
        store.clear()
        var screen = screenComponent.createObject(testCase)
        screen.incidents.addIncidents([], 100)
        var entries = []
        screen.incidents.logUpdate.connect(function (json) { entries.push(String(json.info.txt)) })
        screen.log.realTime = true
        screen.log.pressStart()
        verify(screen.incidents.simulationRunning)
        screen.destroy()
        tryVerify(function () { return entries.some(function (t) { return t.indexOf("User stopped") === 0 }) })
        store.realTime = false
    }

    function test_tabletSetting_data() {
        return [
            { tag: "stored false", stored: "false", drag: true },
            { tag: "stored true", stored: "true", drag: false }
        ]
    }
    function test_tabletSetting(data) {
        var screen = screenWith(0, data.stored)
        compare(screen.tabletMode, data.drag)
        compare(screen.tree.enableDrag, data.drag)
    }

    function test_screenshot() {
        var screen = screenWith(3)
        screen.log.pressStart()
        waitForRendering(screen)
        screenshots.save(screen, "simulator")
    }
}
