import QtQuick
import QtQuick.Controls
import QtTest
import Defines 1.0
import EditorTest 1.0
import EntityMgrBridge 1.0
import PanelConnectionMgr 1.0
import sources
import "waits.js" as Waits

TestCase {
    id: testCase
    name: "TransferBridge"
    when: windowShown
    width: 800
    height: 600

    property var panel: null

    Component {
        id: hostComponent
        Item {
            width: 800
            height: 600
            property alias bridge: theBridge
            property var events: []
            PanelConnectionBridge {
                id: theBridge
                connectionFormSource: Qt.resolvedUrl("ConnectionFormStub.qml")
                onDownloaded: parent.events.push("downloaded")
                onFinished: function (status) { parent.events.push("finished:" + status) }
                onProgress: function (value) { if (value === 0) parent.events.push("progress:0") }
                onCancelled: parent.events.push("cancelled")
                onDataChanged: parent.events.push("dataChanged")
            }
        }
    }

    function storeBlock(block) {
        EntityMgrBridge.removeEntity("[7,0]")
        if (block === null)
            return
        verify(EntityMgrBridge.addEntity({ "panel": 0, "txt": "Panel", "slots": { "vyr": block } }))
    }

    function tcpBlock(port) {
        return { "connectionType": Defines.TCP_IP, "connectionUrl": "127.0.0.1", "connectionPort": port,
                 "userName": "", "userPsw": "8052", "syncDateTime": true }
    }

    function createHost(block) {
        storeBlock(block)
        var host = createTemporaryObject(hostComponent, testCase)
        verify(host)
        return host
    }

    function manager(host) {
        return findChild(host.bridge, "panelConnection")
    }

    function closeButton(dialog) {
        return findChild(dialog.footer, "closeButton")
    }

    function formDialog(host) {
        return host.bridge.connectionForm
    }

    // Configures the bridge and waits for its answer: a USB link waits for a port search.
    function configured(host) {
        var result
        host.bridge.configure(function (ready) { result = ready })
        tryVerify(function () { return result !== undefined }, Waits.timeout, "the bridge answers")
        return result
    }

    // A port search such as the connection form runs when it shows, answered.
    function searchPorts(host) {
        var answered = false
        var mark = function () { answered = true }
        manager(host).commPortsFound.connect(mark)
        manager(host).findCommPorts()
        tryVerify(function () { return answered }, Waits.timeout, "the port search answers")
        manager(host).commPortsFound.disconnect(mark)
    }

    // Each row starts from an empty installation in English, whatever an earlier row left
    // when it failed part way.
    function init() {
        EditorFixture.clear()
        serialPorts.plug([])
        panel = fakePanels.create()
    }

    function cleanup() {
        if (panel)
            panel.destroy()
        panel = null
        EditorFixture.clear()
        language.setLanguage("en_US")
        serialPorts.useSystemPorts()
    }

    function test_successfulTransfer_data() {
        return [
            { tag: "download", download: true, events: ["downloaded", "finished:0", "progress:0"],
              text: "Download completed" },
            { tag: "upload", download: false, events: ["finished:0", "progress:0"], text: "Upload completed" }
        ]
    }
    function test_successfulTransfer(data) {
        var host = createHost(tcpBlock(panel.port))
        verify(configured(host))
        if (data.download)
            host.bridge.downloadAll()
        else
            host.bridge.uploadAll()
        var dialog = host.bridge.statusDialog
        verify(dialog)
        var button = closeButton(dialog)
        var texts = []
        button.textChanged.connect(function () { texts.push(button.text) })
        compare(dialog.title, "Panel transfer (127.0.0.1)")
        compare(button.text, "Cancel")
        tryCompare(host, "events", data.events, Waits.timeout)
        compare(dialog.text, data.text)
        compare(host.bridge.inProgress, false)
        tryCompare(texts, "length", 1, Waits.timeout)
        compare(texts, ["Close (5)"])
        if (screenshots.enabled)
            screenshots.save(testCase.Window.window.contentItem, "transfer_" + data.tag + "_completed")
        // Counts down in one-second steps and then goes away.
        var start = Date.now()
        tryVerify(function () { return host.bridge.statusDialog === null }, Waits.timeout)
        compare(texts, ["Close (5)", "Close (4)", "Close (3)", "Close (2)", "Close (1)", "Close (0)"])
        verify(Date.now() - start >= 4000)
        compare(host.events, data.events)
    }

    // Devices on a loop the panel lacks: the dialog names the loop, and the panel hears
    // nothing of the installation.
    // The reason is shown whole: in French it takes more lines than the dialog's least height.
    // The expected texts are the translation files' own, so a wrong French text fails on the comparison.
    function test_uploadToAPanelShortOfLoops_data() {
        return [
            { tag: "en_US", locale: "en_US", close: "Close",
              text: "Error uploading: devices lie on loops the panel does not have; none of the configuration was sent.\n"
                    + "The installation has devices on Loop 3, which the panel does not have (number of loops the "
                    + "panel reports: 2)." },
            { tag: "fr_FR", locale: "fr_FR", close: "Fermer",
              text: "Erreur d'envoi : des appareils se trouvent sur des boucles que la centrale n'a pas ; rien de la "
                    + "configuration n'a été envoyé.\n"
                    + "L'installation a des appareils sur Boucle 3, que la centrale n'a pas (nombre de boucles indiqué "
                    + "par la centrale : 2)." }
        ]
    }
    function test_uploadToAPanelShortOfLoops(data) {
        language.setLanguage(data.locale)
        var host = createHost(tcpBlock(panel.port))
        verify(EntityMgrBridge.addEntity({ "address": [2, 1], "class": 1, "zone": 0, "flags": 1, "txt": "far" }))
        host.events = []
        panel.loops = 2
        verify(configured(host))
        host.bridge.uploadAll()
        var dialog = host.bridge.statusDialog
        verify(dialog, "the status dialog shows")
        tryCompare(host, "events", ["finished:1", "progress:0"], Waits.timeout)
        compare(dialog.text, data.text)
        compare(panel.commandNames(), ["level_get", "sys_info"])
        var label = findChild(dialog.contentItem, "statusLabel")
        verify(label, "the dialog has its status label")
        tryVerify(function () { return label.y + label.height <= dialog.contentItem.height && label.lineCount > 3 },
                  Waits.timeout, "the reason fits the dialog")
        compare(label.height, label.implicitHeight)
        verify(dialog.height <= host.height)
        compare(closeButton(dialog).text, data.close)
        if (screenshots.enabled)
            screenshots.save(testCase.Window.window.contentItem, "transfer_loops_refused_" + data.locale)
    }

    function test_pressDuringCountdownClosesAtOnce() {
        var host = createHost(tcpBlock(panel.port))
        verify(configured(host))
        host.bridge.uploadAll()
        var dialog = host.bridge.statusDialog
        tryVerify(function () { return dialog.text === "Upload completed" }, Waits.timeout)
        closeButton(dialog).clicked()
        compare(host.bridge.statusDialog, null)
        compare(host.events, ["finished:0", "progress:0"])
    }

    function test_failures_data() {
        return [
            { tag: "nothing listening", fault: "closed",
              text: "Error: the panel at 127.0.0.1, port %1, could not be reached\nThe installation was not changed." },
            { tag: "drop mid-download", fault: "Drop", command: "get_entity",
              text: "Error downloading: disconnected\nThe installation was not changed." },
            { tag: "drop mid-upload", fault: "Drop", command: "clear_all_db", upload: true,
              text: "Error uploading: disconnected\nThe upload stopped part way: the panel now holds an incomplete "
                    + "configuration and needs a new upload." }
        ]
    }
    function test_failures(data) {
        var port = panel.port
        if (data.fault === "closed") {
            // Its deletion, deferred to the event loop, closes the listening socket.
            var left = fakePanels.alive() - 1
            panel.destroy()
            panel = null
            tryVerify(function () { return fakePanels.alive() === left }, Waits.timeout, "the panel stops listening")
        } else {
            panel.failAt(data.command, 1, data.fault)
        }
        var host = createHost(tcpBlock(port))
        var before = EntityMgrBridge.getCounter(Defines.PANEL)
        verify(configured(host))
        if (data.upload)
            host.bridge.uploadAll()
        else
            host.bridge.downloadAll()
        var dialog = host.bridge.statusDialog
        tryCompare(dialog, "text", data.text.replace("%1", port), Waits.timeout)
        compare(host.events, ["finished:1", "progress:0"])
        compare(dialog.showProgress, false)
        compare(host.bridge.inProgress, false)
        compare(EntityMgrBridge.getCounter(Defines.PANEL), before)
        if (screenshots.enabled)
            screenshots.save(testCase.Window.window.contentItem, "transfer_failed_" + data.tag.replace(/ /g, "_"))
        // Its button ends the failed attempt without a second outcome, and says so.
        compare(closeButton(dialog).text, "Close")
        closeButton(dialog).clicked()
        compare(host.bridge.statusDialog, null)
        compare(host.events, ["finished:1", "progress:0"])
    }

    function test_refusedPasswordRetriesInTheSameDialog() {
        panel.level = 0
        panel.code = 1111
        var host = createHost(tcpBlock(panel.port))
        verify(configured(host))
        host.bridge.uploadAll()
        var status = host.bridge.statusDialog
        tryVerify(function () { return formDialog(host) !== null }, Waits.timeout)
        var form = formDialog(host)
        compare(form.title, "Access not granted. Enter the correct password")
        compare(form.contentItem.item.connectionType, Defines.TCP_IP)
        compare(form.contentItem.item.loadedSources, ["[7,0]"])
        compare(host.bridge.inProgress, false)
        compare(host.events, [])
        if (screenshots.enabled)
            screenshots.save(testCase.Window.window.contentItem, "transfer_password")
        form.accept()
        compare(host.bridge.inProgress, true)
        compare(host.bridge.statusDialog, status)
        compare(manager(host).password, "1111")
        tryCompare(host, "events", ["finished:0", "progress:0"], Waits.timeout)
        compare(status.text, "Upload completed")
    }

    // A cancel reports itself, so the host can drop what it prepared for the outcome.
    function test_cancelReportsCancelled_data() {
        return [
            { tag: "status dialog while connecting", fault: "NoAnswer" },
            { tag: "password form", code: 1111 }
        ]
    }
    function test_cancelReportsCancelled(data) {
        if (data.fault)
            panel.failAt("", 1, data.fault)
        if (data.code) {
            panel.level = 0
            panel.code = data.code
        }
        var host = createHost(tcpBlock(panel.port))
        verify(configured(host))
        host.bridge.downloadAll()
        if (data.code) {
            tryVerify(function () { return formDialog(host) !== null }, Waits.timeout)
            formDialog(host).reject()
        } else {
            tryVerify(function () { return manager(host).connectionStatus === PanelConnectionMgr.CONNECTED }, Waits.timeout)
            closeButton(host.bridge.statusDialog).clicked()
        }
        compare(host.bridge.statusDialog, null)
        compare(host.bridge.inProgress, false)
        compare(host.events, ["cancelled", "progress:0"])
        wait(200)
        compare(host.events, ["cancelled", "progress:0"])
    }

    function test_configure_data() {
        return [
            { tag: "no panel", block: null, result: false, password: "8052", sync: true },
            { tag: "serial without a panel port", block: { "connectionType": Defines.SERIAL }, result: false,
              password: "8052", sync: true },
            // The first transfer of a session takes the port that is there now.
            { tag: "serial with a panel port", block: { "connectionType": Defines.SERIAL }, ports: ["/dev/ttyACM3"],
              result: true, url: "/dev/ttyACM3", type: Defines.SERIAL, password: "8052", sync: true },
            { tag: "tcp", block: { "connectionType": Defines.TCP_IP, "connectionUrl": "10.0.0.9",
                                   "connectionPort": 6001, "userName": "", "userPsw": "1234", "syncDateTime": "true" },
              result: true, url: "10.0.0.9", port: 6001, password: "1234", sync: true },
            { tag: "tcp with empty url", block: { "connectionType": Defines.TCP_IP, "connectionUrl": "",
                                                  "connectionPort": 6000, "syncDateTime": false },
              result: true, url: "", port: 6000, sync: false },
            { tag: "sync as text false", block: { "connectionType": Defines.TCP_IP, "connectionUrl": "h",
                                                  "connectionPort": 1, "syncDateTime": "false" },
              result: true, url: "h", port: 1, sync: false },
            { tag: "cloud", block: { "connectionType": Defines.CLOUD, "connectionUrl": "h" }, result: false },
            { tag: "virtual", block: { "connectionType": Defines.VIRTUAL, "connectionUrl": "h" }, result: false },
            { tag: "unknown number", block: { "connectionType": 42, "connectionUrl": "h" }, result: false },
            // A file edited by hand, or written by an older form, holds the type as text.
            { tag: "tcp stored as text", block: { "connectionType": "1", "connectionUrl": "10.0.0.9",
                                                  "connectionPort": 6001 },
              result: true, url: "10.0.0.9", port: 6001 },
            { tag: "serial stored as text", block: { "connectionType": "0", "connectionUrl": "" }, ports: ["/dev/ttyACM3"],
              result: true, url: "/dev/ttyACM3", type: Defines.SERIAL },
            { tag: "text naming no type", block: { "connectionType": "tcp", "connectionUrl": "h" }, result: false }
        ]
    }
    function test_configure(data) {
        if (data.ports)
            serialPorts.plug(data.ports)
        var host = createHost(data.block)
        compare(configured(host), data.result)
        var mgr = manager(host)
        if (data.password !== undefined)
            compare(String(mgr.password), data.password)
        if (data.sync !== undefined)
            compare(mgr.syncDateTime, data.sync)
        if (data.url !== undefined) {
            compare(mgr.url, data.url)
            if (data.port !== undefined)
                compare(mgr.port, data.port)
            compare(mgr.connectionType, data.type !== undefined ? data.type : Defines.TCP_IP)
        }
    }

    // Each USB transfer searches again: a panel plugged into another port, or pulled out,
    // since the last transfer is seen.
    function test_usbPortFollowsReplugs() {
        var host = createHost({ "connectionType": Defines.SERIAL })
        var mgr = manager(host)
        serialPorts.plug(["/dev/ttyACM0"])
        verify(configured(host))
        compare(mgr.url, "/dev/ttyACM0")
        serialPorts.plug(["/dev/ttyUSB1"])
        verify(configured(host))
        compare(mgr.url, "/dev/ttyUSB1")
        serialPorts.plug([])
        verify(!configured(host))
    }

    function test_manualConnection_data() {
        return [
            { tag: "ok with a usable block uploads", accept: true, usable: true, chosen: Defines.TCP_IP,
              events: ["finished:0", "progress:0"], saves: 1 },
            // No port found: the form is not saved, and the window says why.
            { tag: "ok with usb and no port", accept: true, usable: false, chosen: Defines.SERIAL,
              events: ["finished:1", "progress:0"], saves: 0,
              text: "No panel was found on a USB port: connect the panel's USB cable, or choose another connection." },
            { tag: "cancel", accept: false, usable: true, chosen: Defines.TCP_IP, events: ["cancelled", "progress:0"],
              saves: 0 }
        ]
    }
    function test_manualConnection(data) {
        var host = createHost({ "connectionType": Defines.SERIAL })
        host.bridge.manualConnection(PanelConnectionBridge.Upload)
        var form = formDialog(host)
        verify(form)
        var stub = form.contentItem.item
        compare(form.title, "Edit panel connection")
        compare(form.contentItem.item.connectionType, Defines.SERIAL)
        compare(form.contentItem.item.onlyConnection, true)
        if (screenshots.enabled && data.accept && data.usable)
            screenshots.save(testCase.Window.window.contentItem, "transfer_manual_connection")
        // The form saves the block; the stub leaves that to the test.
        storeBlock(data.usable ? tcpBlock(panel.port) : { "connectionType": Defines.SERIAL })
        searchPorts(host)
        stub.chosenType = data.chosen
        host.events = []
        if (data.accept)
            form.accept()
        else
            form.reject()
        compare(stub.saves, data.saves)
        tryCompare(host, "events", data.events, Waits.timeout)
        if (data.text) {
            compare(host.bridge.statusDialog.text, data.text)
            tryCompare(host.bridge.statusDialog, "opened", true)
            if (screenshots.enabled)
                screenshots.save(testCase.Window.window.contentItem, "transfer_no_usb_port")
            compare(host.bridge.statusDialog.showProgress, false)
            closeButton(host.bridge.statusDialog).clicked()
            compare(host.bridge.statusDialog, null)
            compare(host.events, data.events)
        }
    }

    // An upload the installation cannot make says why at once: no form, no link, nothing changed.
    function test_uploadRefused_data() {
        return [
            { tag: "no facility", panels: 0, manual: true,
              text: "Error uploading: there is no facility to upload: open or create one first." },
            { tag: "two panels", panels: 2, manual: false,
              text: "Error uploading: the facility holds several panels, and an upload carries the configuration "
                    + "of one panel; nothing was sent." }
        ]
    }
    function test_uploadRefused(data) {
        var host = createHost(null)
        manager(host).closeFacility()
        for (var p = 0; p < data.panels; ++p)
            verify(EntityMgrBridge.addEntity({ "panel": p, "txt": "Panel " + p,
                                               "slots": { "vyr": tcpBlock(panel.port) } }))
        host.events = []
        if (data.manual) {
            host.bridge.manualConnection(PanelConnectionBridge.Upload)
        } else {
            verify(configured(host))
            host.bridge.uploadAll()
        }
        compare(formDialog(host), null)
        var dialog = host.bridge.statusDialog
        verify(dialog)
        compare(dialog.text, data.text)
        compare(dialog.showProgress, false)
        compare(host.events, ["finished:1", "progress:0"])
        compare(EntityMgrBridge.getCounter(Defines.PANEL), data.panels)
        compare(manager(host).connectionStatus, PanelConnectionMgr.NOT_CONNECTED)
        compare(panel.commandNames().length, 0)
        tryCompare(dialog, "opened", true)
        if (screenshots.enabled)
            screenshots.save(testCase.Window.window.contentItem, "transfer_refused_" + data.tag.replace(/ /g, "_"))
        compare(closeButton(dialog).text, "Close")
        closeButton(dialog).clicked()
        compare(host.bridge.statusDialog, null)
        compare(host.events, ["finished:1", "progress:0"])
    }

    function test_dataChangedOnlyBetweenAttempts() {
        var host = createHost(tcpBlock(panel.port))
        verify(configured(host))
        host.bridge.downloadAll()
        tryCompare(host.events, "length", 3, Waits.timeout)
        compare(host.events, ["downloaded", "finished:0", "progress:0"])
        storeBlock(tcpBlock(panel.port))
        verify(host.events.indexOf("dataChanged") !== -1)
    }
}
