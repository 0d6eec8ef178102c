import QtQuick
import QtQuick.Controls
import QtTest
import AppSettings 1.0
import Defines 1.0
import EntityMgrBridge 1.0
import EditorTest 1.0
import Maneuver 1.0
import tools
import "editorfacility.js" as Facility

// The simulator: incidents, their columns and the tree's groups, and a run's log.
WindowEditorCase {
    name: "WindowSimulator"

    // A new incident shows its type and sub-type.
    function test_newIncidentShowsItsType() {
        start(Facility.small())
        var screen = openScreen("Maneuvers", "Simulate")
        doubleClickRow(screen.tree, "1,0,0,1")
        tryCompare(screen.incidents, "incidentsCount", 1)
        var combos = []
        tryVerify(function () {
            combos = app.items(function (item) {
                return item instanceof ComboBox && app.shownOnScreen(item)
            }, screen.incidents)
            return combos.length === 2
        }, app.timeout, "the incident shows its two lists")
        for (var i = 0; i < combos.length; ++i) {
            verify(combos[i].currentIndex >= 0, "a value is chosen")
            verify(combos[i].displayText !== "", "the value is shown")
        }
    }

    // Every column of an incident is within reach: the table's sideways bar is shown, dragged
    // to its end it brings Delay and Enabled into view, and a click on Enabled turns it off.
    function test_incidentColumnsInReach_data() {
        return [{ tag: "1024x600", width: 1024, height: 600 }, { tag: "1280x800", width: 1280, height: 800 }]
    }
    function test_incidentColumnsInReach(data) {
        start(Facility.small(), { width: data.width, height: data.height })
        var screen = openScreen("Maneuvers", "Simulate")
        doubleClickRow(screen.tree, "1,0,0,1")
        tryCompare(screen.incidents, "incidentsCount", 1)
        var row = null
        tryVerify(function () {
            var rows = app.items(function (item) { return item.enableRole !== undefined && item.delayRole !== undefined },
                                 screen.incidents)
            row = rows.length > 0 ? rows[0] : null
            return row !== null
        }, app.timeout, "the incident is drawn")
        var cells = [app.byName("incidentDelay", row), app.byName("incidentEnabled", row)]
        var inPane = function (item) {
            var left = item.mapToItem(screen.incidents, 0, 0).x
            return app.shownOnScreen(item) && left >= 0 && left + item.width <= screen.incidents.width + 0.5
        }
        if (!inPane(cells[0]) || !inPane(cells[1])) {
            var bars = app.items(function (item) {
                return item instanceof ScrollBar && item.orientation === Qt.Horizontal && app.shownOnScreen(item)
            }, screen.incidents)
            verify(bars.length === 1, "the table has a sideways bar")
            var bar = bars[0]
            app.verifyInside(bar)
            tryVerify(function () { return bar.contentItem.opacity > 0.5 }, app.timeout, "the sideways bar is drawn")
            mouseDrag(bar, 5, bar.height / 2, bar.width, 0)
        }
        tryVerify(function () { return inPane(cells[0]) && inPane(cells[1]) }, app.timeout, "Delay and Enabled come into view")
        shoot("incident columns")
        app.verifyInside(cells[0])
        app.verifyInside(cells[1])
        verify(row.enableRole, "a new incident is enabled")
        app.click(cells[1])
        tryVerify(function () { return row.enableRole === false }, app.timeout, "a click turns the incident off")
    }

    // In the simulator's tree the Groups cells draw inside their column, also for a device in
    // many groups.
    function test_groupColumnStaysInItsCells_data() {
        return [{ tag: "1024x600", width: 1024, height: 600 }, { tag: "1280x800", width: 1280, height: 800 }]
    }
    function test_groupColumnStaysInItsCells(data) {
        var doc = JSON.parse(Facility.small())
        for (var g = 2; g < 20; ++g)
            doc.groups[String(g)] = { txt: "g" + g, flags: 1, type: 1, ent: [[0, 1]] }
        start(JSON.stringify(doc), { width: data.width, height: data.height })
        var screen = openScreen("Maneuvers", "Simulate")
        treeRow(screen.tree, "1,0,0,1")
        // Scrolled to its right end, as the tree's bar would, so the picture shows the Groups column.
        var view = screen.tree.treeView
        view.contentX = Math.max(0, view.contentWidth - view.width)
        // The rows scrolled into view are laid out and filled between frames.
        var labels = []
        tryVerify(function () {
            labels = app.items(function (item) {
                return item.objectName === "groupsLabel" && item.text !== "" && item.visible
            }, screen.tree)
            return labels.length >= 1
        }, app.timeout, "the device shows its groups")
        app.nextFrame(view)
        shoot("simulator tree")
        for (var i = 0; i < labels.length; ++i) {
            var label = labels[i]
            var cell = label.parent
            var cells = cell.parent.children
            var before = cells[Array.prototype.indexOf.call(cells, cell) - 1]
            var drawnLeft = cell.x + (label.width - label.contentWidth) / 2
            var drawnRight = cell.x + (label.width + label.contentWidth) / 2
            verify(cell.x >= before.x + before.width - 0.5, "the Groups cell starts after its neighbour")
            verify(drawnLeft >= cell.x - 0.5 && drawnRight <= cell.x + cell.width + 0.5,
                   "\"" + label.text + "\" drawn from " + drawnLeft + " to " + drawnRight + " within its cell "
                   + cell.x + "+" + cell.width)
        }
    }

    // A Groups cell cut short shows its whole list, as plain text, to the pointer resting on it.
    function test_longGroupListReadable() {
        var doc = JSON.parse(Facility.small())
        for (var g = 2; g < 20; ++g)
            doc.groups[String(g)] = { txt: "g" + g, flags: 1, type: 1, ent: [[0, 1]] }
        start(JSON.stringify(doc), { width: 1024, height: 600 })
        var screen = openScreen("Maneuvers", "Simulate")
        treeRow(screen.tree, "1,0,0,1")
        // Scrolled to its right end, as the tree's bar would, to bring the Groups column into view.
        var view = screen.tree.treeView
        view.contentX = Math.max(0, view.contentWidth - view.width)
        var label = null
        tryVerify(function () {
            app.nextFrame(view)
            if (view.moving)
                return false
            var rows = app.items(function (item) {
                return item.treeView === view && item.roles !== undefined && item.roles.source === "1,0,0,1"
            }, screen.tree)
            if (rows.length === 0 || !wholeInView(rows[0], view)) {
                for (var r = 0; r < view.rows; ++r)
                    if (screen.tree.sourceOfRow(r) === "1,0,0,1")
                        view.positionViewAtRow(r, TableView.Contain)
                return false
            }
            label = app.byName("groupsLabel", rows[0])
            return label !== null && app.shownOnScreen(label)
        }, app.timeout, "the device's Groups cell is shown")
        verify(label.truncated, "the list is cut short in its cell")
        mouseMove(label, label.width / 2, label.height / 2)
        // The tip of the cell under the pointer. On a loaded machine the view now and then keeps
        // a second item for the row, drawn over the first at the same place: the pointer's
        // hover, and so the tip, goes to the one on top.
        var tip = null
        tryVerify(function () {
            var labels = app.items(function (item) {
                return item.objectName === "groupsLabel" && rowSource(item, view) === "1,0,0,1"
            }, screen.tree)
            for (var l = 0; l < labels.length; ++l)
                for (var k = 0; k < labels[l].resources.length; ++k) {
                    var candidate = labels[l].resources[k]
                    if (candidate.objectName === "groupsTip" && candidate.opened) tip = candidate
                }
            return tip !== null
        }, app.timeout, "the tip shows")
        shoot("groups tip")
        compare(tip.text, "3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20")
        compare(tip.contentItem.textFormat, Text.PlainText)
        verify(!tip.contentItem.truncated, "the whole list shows")
        app.verifyInside(tip.contentItem)
        mouseMove(app.window.contentItem, 5, 5)
        tryVerify(function () { return !tip.visible }, app.timeout, "the tip goes with the pointer")
    }

    // The source of the row of `view` that shows `item`, or undefined.
    function rowSource(item, view) {
        for (var it = item; it; it = it.parent)
            if (it.treeView === view && it.roles !== undefined)
                return it.roles.source
        return undefined
    }

    // A run of the simulator lights the sounder but changes nothing that is saved: the
    // installation is not marked changed.
    SignalSpy { id: runSpy; signalName: "finished" }

    function test_simulationLeavesNothingToSave() {
        start(Facility.small())
        rules.updateModel()
        verify(rules.addManeuver({ "maneuver": { "flags": 1, "type": 1 }, "causes": ["1,0,0,1"], "effects": ["1,0,0,5"] }) >= 0)
        var sideMenu = app.window.sideMenu
        var screen = openScreen("Maneuvers", "Simulate")
        doubleClickRow(screen.tree, "1,0,0,1")
        tryCompare(screen.incidents, "incidentsCount", 1)
        sideMenu.dataChanged = false
        runSpy.clear()
        runSpy.target = screen.incidents
        app.clickText("Start", screen.log)
        runSpy.wait(app.timeout)
        compare(runSpy.signalArguments[0][0], 1, "the run lit one effect")
        app.nextFrame(screen)
        compare(sideMenu.dataChanged, false, "nothing to save after a run")
    }

    // A run's log belongs to the installation it ran on: opening another facility, or
    // downloading one from the panel, empties it.
    function test_simulationLogGoesWithTheInstallation_data() {
        return [{ tag: "another facility opened", download: false }, { tag: "download", download: true }]
    }
    function test_simulationLogGoesWithTheInstallation(data) {
        mainFiles.clear()
        verify(mainFiles.write("Two.ktc", Facility.twoPanelProject(Defines.SW_VERSION)))
        var panel = data.download ? fakePanels.create() : null
        var doc = JSON.parse(Facility.small())
        if (panel)
            doc.panels["0"].settings.slots = { "vyr": { "connectionType": Defines.TCP_IP, "connectionUrl": "127.0.0.1",
                                                        "connectionPort": panel.port, "userName": "", "userPsw": "8052" } }
        start(JSON.stringify(doc))
        rules.updateModel()
        verify(rules.addManeuver({ "maneuver": { "flags": 1, "type": 1 }, "causes": ["1,0,0,1"], "effects": ["1,0,0,5"] }) >= 0)
        var sideMenu = app.window.sideMenu
        var screen = openScreen("Maneuvers", "Simulate")
        doubleClickRow(screen.tree, "1,0,0,1")
        tryCompare(screen.incidents, "incidentsCount", 1)
        runSpy.clear()
        runSpy.target = screen.incidents
        app.clickText("Start", screen.log)
        runSpy.wait(app.timeout)
        var logLine = function (start) {
            return app.items(function (item) {
                return item instanceof Text && String(item.text).indexOf(start) === 0 && app.shownOnScreen(item)
            }, screen.log).length > 0
        }
        tryVerify(function () { return logLine("End of simulation") }, app.timeout, "the run's log is shown")
        shoot("simulation log before the installation is replaced")

        sideMenu.dataChanged = false
        if (data.download) {
            app.clickMenu("Download")
            var status = app.waitPopupNamed("transferStatusDialog")
            tryCompare(status, "text", "Download completed", app.timeout)
            app.click(app.byName("closeButton", app.popupItem(status)))
            app.waitNoPopup()
            panel.destroy()
        } else {
            openProject("Two.ktc")
        }
        compare(app.window.mainView.screen, screen, "the simulator is still shown")
        tryCompare(screen.log, "rowCount", 0)
        app.nextFrame(screen)
        verify(!logLine("Start of simulation") && !logLine("End of simulation"), "no line of the earlier run is shown")
        compare(screen.log.logText, "")
        verify(!app.byText("Copy to clipboard", screen.log).enabled, "nothing is left to copy")
        shoot("simulation log after the installation is replaced")
    }

    // Stop pressed while a run goes on, the run ending before the release: nothing starts again.
    function test_stopPressedAsTheRunEnds() {
        start(Facility.small())
        var screen = openScreen("Maneuvers", "Simulate")
        screen.incidents.addIncident({ "source": "1,0,0,1" }, 30)
        app.clickText("Real time", screen)
        app.clickText("Start", screen)
        tryVerify(function () { return screen.incidents.simulationRunning }, app.timeout, "the run starts")
        var rows = screen.log.rowCount
        var stop = app.waitByText("Stop", screen)
        mousePress(stop)
        screen.incidents.stopSimulation()
        mouseRelease(stop)
        wait(0)
        verify(!screen.incidents.simulationRunning, "no new run")
        verify(screen.log.rowCount >= rows, "the log is kept")
    }
}
