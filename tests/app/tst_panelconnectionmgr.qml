import QtQuick
import QtTest
import PanelConnectionMgr 1.0

// The connection manager as screens reach it: the enum scopes under the type name and the
// properties the transfer bridge writes.
TestCase {
    id: testCase
    name: "PanelConnectionMgr"

    Component {
        id: managerComponent
        PanelConnectionMgr {}
    }

    SignalSpy {
        id: spy
    }

    function test_enumScopes_data() {
        return [
            { tag: "connection type SERIAL", value: PanelConnectionMgr.SERIAL, expected: 0 },
            { tag: "connection type CLOUD", value: PanelConnectionMgr.CLOUD, expected: 2 },
            { tag: "connection type VIRTUAL", value: PanelConnectionMgr.VIRTUAL, expected: 4 },
            { tag: "link status CONNECTED", value: PanelConnectionMgr.CONNECTED, expected: 1 },
            { tag: "link error ACCESS_NOT_GRANTED", value: PanelConnectionMgr.ACCESS_NOT_GRANTED, expected: 3 },
            { tag: "link error ALREADY_CONNECTED", value: PanelConnectionMgr.ALREADY_CONNECTED, expected: 4 },
            { tag: "result OK", value: PanelConnectionMgr.OK, expected: 0 },
            { tag: "result INCOMPATIBLE_VERSION", value: PanelConnectionMgr.INCOMPATIBLE_VERSION, expected: 5 },
            { tag: "result SOME_NACK", value: PanelConnectionMgr.SOME_NACK, expected: 6 },
            { tag: "result WRONG_ANSWER", value: PanelConnectionMgr.WRONG_ANSWER, expected: 7 },
            { tag: "result ADDRESS_OUT_OF_RANGE", value: PanelConnectionMgr.ADDRESS_OUT_OF_RANGE, expected: 10 },
            { tag: "file status Ok", value: PanelConnectionMgr.Ok, expected: 0 },
            { tag: "file status ConstrainVersion", value: PanelConnectionMgr.ConstrainVersion, expected: 4 },
            { tag: "file status PendingOperation", value: PanelConnectionMgr.PendingOperation, expected: 7 }
        ]
    }

    function test_enumScopes(data) {
        compare(data.value, data.expected)
    }

    function test_syncDateTimeWrittenAndReadBack() {
        var manager = createTemporaryObject(managerComponent, testCase)
        verify(manager)
        compare(manager.syncDateTime, true)
        spy.target = manager
        spy.signalName = "syncDateTimeChanged"
        spy.clear()
        manager.syncDateTime = false
        compare(manager.syncDateTime, false)
        compare(spy.count, 1)
        manager.syncDateTime = false
        compare(spy.count, 1)
    }

    function test_linkFromScript() {
        var manager = createTemporaryObject(managerComponent, testCase)
        compare(manager.connectionType, -1)
        manager.connectionType = PanelConnectionMgr.VIRTUAL
        compare(manager.connectionType, PanelConnectionMgr.VIRTUAL)
        compare(manager.connectionStatus, PanelConnectionMgr.NOT_CONNECTED)
        compare(manager.resultToString(PanelConnectionMgr.SOME_NACK), "some commands were refused by the panel")
        compare(manager.errorToString(PanelConnectionMgr.ACCESS_NOT_GRANTED), "access not granted")
        compare(manager.timeout, 15000)
    }
}
