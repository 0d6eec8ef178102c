import QtQuick
import QtTest
import PanelTestMgr 1.0

// The panel test screen's names as QML reads them through the registered type: the
// processor's results and log types, the link's status, errors and kinds.
TestCase {
    name: "PanelTestMgr"

    PanelTestMgr {
        id: mgr
    }
    SignalSpy {
        id: processed
        target: mgr
        signalName: "processing"
    }
    SignalSpy {
        id: results
        target: mgr
        signalName: "result"
    }

    function test_enumScopes_data() {
        return [
            { tag: "result", value: PanelTestMgr.SilentSent, expected: 11 },
            { tag: "log type", value: PanelTestMgr.Critical, expected: 4 },
            { tag: "link status", value: PanelTestMgr.CONNECTED, expected: 1 },
            { tag: "link kind", value: PanelTestMgr.SERIAL, expected: 0 },
            { tag: "link error", value: PanelTestMgr.ERROR_TX, expected: 2 },
            { tag: "run cancelled", value: PanelTestMgr.Cancelled, expected: 12 }
        ]
    }
    function test_enumScopes(data) {
        compare(data.value, data.expected)
    }

    function test_consoleFrameOnTheSimulatedPanel() {
        compare(mgr.connectionStatus, PanelTestMgr.NOT_CONNECTED)
        mgr.connectionType = PanelTestMgr.VIRTUAL
        mgr.port = -1
        mgr.open()
        compare(mgr.connectionStatus, PanelTestMgr.CONNECTED)
        mgr.sendFrame('{"cmd":"ping","res":{"answer":"ping"}}')
        compare(processed.count, 1)
        compare(processed.signalArguments[0][2], PanelTestMgr.CommandSent)
        tryCompare(results, "count", 1)
        compare(results.signalArguments[0][1], PanelTestMgr.Ok)
        compare(results.signalArguments[0][2], PanelTestMgr.Processing)
        verify(mgr.resultToString(PanelTestMgr.WrongAnswer).length > 0)
        mgr.close()
        compare(mgr.connectionStatus, PanelTestMgr.NOT_CONNECTED)
    }
}
