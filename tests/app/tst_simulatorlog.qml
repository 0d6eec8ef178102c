import QtQuick
import QtTest
import AppSettings 1.0
import Maneuver 1.0
import sources

TestCase {
    id: testCase
    name: "SimulatorLog"
    when: windowShown
    width: 900
    height: 500

    Component { id: logComponent; SimulationLogs { width: 900; height: 500 } }

    function entry(type, ms, stamp, txt) {
        return { "info": { "type": type, "txt": txt, "timestamp": stamp, "calculatedTimestamp": ms,
                           "typeText": "Information", "icon": "qrc:/resources/icons/miscellaneous/info.svg", "delay": 30 },
                 "maneuver": { "id": 3 },
                 "effect": { "extra": { "source": { "srcHuman": "Device 1", "txt": "" } } },
                 "cause": { "extra": { "source": { "srcHuman": "Zone 2" } } } }
    }

    function test_times_data() {
        return [
            { tag: "stepped", realTime: false, line: "\n00:00:05.250: Start" },
            { tag: "real time", realTime: true, line: "\n00:00:05:250: Start" }
        ]
    }
    function test_times(data) {
        var log = createTemporaryObject(logComponent, testCase)
        log.realTime = data.realTime
        log.appendLog(entry(IncidentModel.Info, 5250, "00:00:05:250", "Start"))
        compare(log.logText, data.line)
        compare(log.rowCount, 1)
    }

    function test_activationAndStartClearing() {
        var log = createTemporaryObject(logComponent, testCase, { "totalIncidents": 1 })
        var started = createTemporaryObject(spyComponent, testCase, { "target": log, "signalName": "startPressed" })
        log.appendLog(entry(IncidentModel.Activation, 0, "", ""))
        compare(log.logText, "\n00:00:00.000: Device 1  activated from Zone 2 in Maneuver 4; delayed: 30")
        var start = findChild(log, "startButton")
        verify(start === null || start.enabled)
        log.appendLog(entry(IncidentModel.Info, 10, "", "End"))
        compare(log.rowCount, 2)
        log.pressStart()
        compare(started.count, 1)
        compare(log.logText, "")
        compare(log.rowCount, 0)
    }

    function test_startNeedsIncidentsAndStopsOnDestruction() {
        var log = logComponent.createObject(testCase, { "totalIncidents": 0 })
        verify(!log.startEnabled)
        log.totalIncidents = 2
        verify(log.startEnabled)
        var stopped = createTemporaryObject(spyComponent, testCase, { "target": log, "signalName": "stopPressed" })
        log.destroy()
        tryCompare(stopped, "count", 1)
    }

    function test_debugBox_data() {
        return [
            { tag: "developer false", stored: "false", shown: false },
            { tag: "developer true", stored: "true", shown: true }
        ]
    }
    function test_debugBox(data) {
        AppSettings.setVal("developerMode", data.stored)
        var log = createTemporaryObject(logComponent, testCase)
        compare(log.debugShown, data.shown)
        AppSettings.setVal("developerMode", "false")
    }

    function test_screenshot() {
        var log = createTemporaryObject(logComponent, testCase, { "totalIncidents": 2 })
        log.appendLog(entry(IncidentModel.Info, 0, "", "Start of simulation. Total incidents to process: 2"))
        log.appendLog(entry(IncidentModel.Activation, 5250, "", ""))
        waitForRendering(log)
        screenshots.save(log, "simulation-log")
    }

    Component { id: spyComponent; SignalSpy { } }
}
