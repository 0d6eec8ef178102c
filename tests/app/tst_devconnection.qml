import QtQuick
import QtQuick.Controls
import QtQuick.Window
import QtTest
import QtCore
import AppSettings 1.0
import Defines 1.0
import PanelConnectionMgr 1.0
import "waits.js" as Waits

TestCase {
    id: testCase
    name: "DevConnection"
    when: windowShown

    // The side menu's current file name, as the screen names it.
    property string facilityUrl: ""
    property string nextFile: ""
    property var screen: null
    property var mgr: null
    property var updates: []
    property var panel: null
    readonly property string tempFolder: String(StandardPaths.writableLocation(StandardPaths.TempLocation))

    // The window's file chooser: answers with nextFile, or cancels when it is empty.
    QtObject {
        id: chooserStub
        function chooseFile(options, accepted, rejected) {
            if (testCase.nextFile === "")
                rejected()
            else
                accepted(testCase.nextFile)
        }
    }

    Window {
        width: 1400
        height: 900
        visible: true
        Loader {
            id: loader
            anchors.fill: parent
        }
    }

    Connections {
        target: loader.item
        function onDataUpdate(type) { testCase.updates.push(type) }
        function onFacilityNamed(name) { testCase.facilityUrl = name }
    }

    function init() {
        AppSettings.setVal("cloudUser", "tester")
        updates = []
        facilityUrl = ""
        loader.setSource("qrc:/sources/PanelConnection.qml", { "fileDialogs": chooserStub })
        tryVerify(function () { return loader.item !== null })
        screen = loader.item
        mgr = findChild(screen, "panelConnection")
        verify(mgr)
    }

    MainWindowFixture {
        id: app
        test: testCase
    }

    function cleanup() {
        app.stop()
        loader.source = ""
        screen = null
        if (panel) {
            panel.destroy()
            panel = null
        }
        wait(0)
    }

    function child(name) { return findChild(screen, name) }

    function selectType(index) {
        var combo = child("comboConnType")
        combo.currentIndex = index
        combo.activated(index)
    }

    function connectTcp() {
        panel = fakePanels.create()
        selectType(1)
        child("urlText").text = "127.0.0.1"
        child("portText").text = String(panel.port)
        child("buttonConnect").clicked()
        tryCompare(child("buttonConnect"), "state", "connected", Waits.timeout)
    }

    function test_types_data() {
        return [
            { tag: "usb", index: 0, type: PanelConnectionMgr.SERIAL, url: "", port: "", portShown: false,
              psw: "8052", pswShown: true, userShown: false, connect: false },
            { tag: "tcp", index: 1, type: PanelConnectionMgr.TCP_IP, url: "192.168.1.10", port: "6000", tip: "port",
              portShown: true, psw: "8052", pswShown: true, userShown: false, connect: true },
            { tag: "cloud", index: 2, type: PanelConnectionMgr.CLOUD, port: "", tip: "port", portShown: true,
              psw: "", pswShown: true, userShown: true, connect: true },
            { tag: "web socket", index: 3, type: PanelConnectionMgr.WEB_SOCKET, port: "", tip: "port",
              portShown: true, pswShown: false, userShown: false, connect: true },
            { tag: "virtual", index: 4, type: PanelConnectionMgr.VIRTUAL, url: "", port: "0", tip: "timeout",
              portShown: true, pswShown: false, userShown: false, connect: true }
        ]
    }
    function test_types(data) {
        selectType(data.index === 2 ? 1 : 2)
        child("idText").text = "7"
        child("pswText").text = "typed"
        selectType(data.index)
        compare(mgr.connectionType, data.type)
        if (data.url !== undefined)
            tryCompare(child("urlText"), "text", data.url)
        compare(child("portText").text, data.port)
        if (data.tip !== undefined)
            compare(child("portText").tip, data.tip)
        compare(child("portText").visible, data.portShown)
        compare(child("pswText").visible, data.pswShown)
        compare(child("userText").visible, data.userShown)
        compare(child("buttonConnect").enabled, data.connect)
        // The credential comes from the settings, masked; never a built-in one.
        compare(child("pswText").echoMode, TextInput.Password)
        if (data.psw !== undefined)
            compare(child("pswText").text, data.psw)
        compare(child("userText").text, "tester")
        if (data.type === PanelConnectionMgr.CLOUD)
            compare(child("idText").text, "")
        compare(mgr.port, data.port === "" ? -1 : parseInt(data.port))
    }

    function test_numberFieldsTakeDigitsOnly_data() {
        return [{ tag: "window", name: "windowText" }, { tag: "max silent", name: "slipText" },
                { tag: "timeout", name: "timeoutText" }, { tag: "port", name: "portText" }]
    }
    function test_numberFieldsTakeDigitsOnly(data) {
        selectType(1)
        var field = child(data.name)
        var texts = [["12", true], ["1a", false], ["-2", false], ["1.5", false]]
        for (var i = 0; i < texts.length; ++i) {
            field.text = texts[i][0]
            compare(field.acceptableInput, texts[i][1], texts[i][0])
        }
    }

    function test_consoleReturnWithoutLink() {
        var rcv = child("frameRcv")
        rcv.text = "old"
        var sent = 0
        mgr.frameBuilt.connect(function () { sent++ })
        screen.sendFrame()
        compare(rcv.text, "")
        wait(100)
        compare(sent, 0)
        compare(child("frameSend").text, "{ \"cmd\" : \"ping\" }")
        verify(!child("buttonSend").enabled)
    }

    function test_connectVirtualAndConsole() {
        selectType(4)
        child("portText").text = "5"
        verify(child("buttonConnect").enabled)
        child("buttonConnect").clicked()
        tryCompare(child("buttonConnect"), "state", "connected", Waits.timeout)
        compare(child("buttonConnect").text, "Disconnect")
        verify(child("buttonSend").enabled)
        verify(!child("urlText").enabled)
        verify(!child("comboConnType").enabled)
        child("buttonSend").clicked()
        tryVerify(function () { return child("frameRcv").text !== "" }, Waits.timeout)
        verify(child("elapsedTime").text.endsWith(" ms"))
        // "auto" sends again after each answer.
        var sent = 0
        mgr.frameBuilt.connect(function () { sent++ })
        child("autoSend").checked = true
        child("buttonSend").clicked()
        tryVerify(function () { return sent >= 3 }, Waits.timeout)
        child("autoSend").checked = false
        if (screenshots.enabled)
            screenshots.save(screen, "devconnection_virtual")
        child("buttonConnect").clicked()
        tryCompare(child("buttonConnect"), "state", "disconnected", Waits.timeout)
        verify(!child("buttonSend").enabled)
    }

    function test_statisticsPolled() {
        tryVerify(function () { return child("statistics").text !== "" }, Waits.timeout)
        var shown = child("statistics").text
        compare(shown, JSON.stringify(mgr.getStatus()))
        // Compact, keys in order.
        verify(shown.startsWith("{\"commands\":{\"bytesParsedRX\":0,"))
    }

    function test_generate() {
        child("loopsText").text = "3"
        child("buttonGenerate").clicked()
        compare(updates, ["disable", "update"])
        compare(facilityUrl, "Template")
    }

    function test_transferButtons() {
        connectTcp()
        // Whatever installation an earlier row left (the template has three loops) fits the panel.
        panel.loops = 16
        var download = child("buttonDownload")
        var upload = child("buttonUpload")
        verify(download.enabled)
        verify(upload.enabled)
        upload.clicked()
        compare(upload.text, "Pause")
        verify(!download.enabled)
        tryCompare(upload, "text", "Upload", Waits.timeout)
        verify(download.enabled)
        compare(updates, ["update"])
        updates = []
        download.clicked()
        compare(updates, ["disable"])
        tryCompare(download, "text", "Download", Waits.timeout)
        compare(updates, ["disable", "update"])
        verify(upload.enabled)
    }

    // Every "disable" is closed, here by "enable": the model was not replaced.
    function test_failedDownloadEndsItsDisable() {
        connectTcp()
        panel.failAt("get_entity", 1, "Nack")
        child("buttonDownload").clicked()
        tryCompare(child("buttonDownload"), "text", "Download", Waits.timeout)
        compare(updates, ["disable", "enable"])
    }

    // An error in the middle of a download (an unreadable answer) closes the link: the
    // batch cannot go on unseen and replace the installation afterwards.
    function test_errorDuringDownloadClosesTheLink() {
        connectTcp()
        panel.failAt("get_entity", 1, "NotJson")
        child("buttonDownload").clicked()
        tryCompare(child("buttonDownload"), "text", "Download", Waits.timeout)
        compare(mgr.connectionStatus, PanelConnectionMgr.NOT_CONNECTED)
        compare(child("buttonConnect").state, "disconnected")
        compare(updates, ["disable", "enable"])
        verify(child("frameRcv").text.indexOf("Error (6)") === 0)
    }

    function test_failedLoadAndSave() {
        nextFile = tempFolder + "/missing_" + Date.now() + ".ktc"
        child("buttonLoad").clicked()
        compare(updates, ["disable", "enable"])
        compare(child("frameRcv").text, "Error loading file (1)")
        compare(child("frameRcv").color, "#ff0000")
        compare(facilityUrl, "", "a failed load names nothing")
        updates = []
        nextFile = "file:///proc/no/such/folder/x.ktc"
        child("buttonSave").clicked()
        compare(updates, [])
        compare(child("frameRcv").text, "Error saving file")
    }

    function test_flashAddress_data() {
        return [
            { tag: "5000", text: "5000", address: 20480 },
            { tag: "0", text: "0", address: 0 },
            { tag: "max", text: "7fffffff", address: 2147483647 },
            { tag: "empty", text: "", address: -1 },
            { tag: "not hex", text: "zz", address: -1 },
            { tag: "too large", text: "80000000", address: -1 },
            { tag: "too long", text: "000000001", address: -1 },
            { tag: "prefixed", text: "0x10", address: -1 }
        ]
    }
    function test_flashAddress(data) {
        compare(screen.flashAddress(data.text), data.address)
    }

    function test_flashUploadAtThePeer_data() {
        return [
            { tag: "5000", text: "5000", base: 20480, answer: Dialog.Ok },
            { tag: "0", text: "0", base: 0, answer: Dialog.Ok },
            { tag: "cancelled", text: "10", base: -1, answer: Dialog.Cancel },
            { tag: "invalid", text: "zz", base: -1 }
        ]
    }
    function test_flashUploadAtThePeer(data) {
        connectTcp()
        // Any bytes make an image: the panel stores what it is sent.
        verify(mainFiles.write("image.bin", "a firmware image of a few bytes"))
        nextFile = String(mainFiles.url("image.bin"))
        child("buttonLoadCert").clicked()
        var upload = child("buttonCertUpload")
        verify(upload.enabled)
        child("addrField").text = data.text
        upload.clicked()
        if (data.answer === undefined) {
            compare(screen.flashQuestion, null)
            compare(upload.ToolTip.text, "Invalid flash address")
            verify(upload.ToolTip.visible)
            wait(200)
            compare(panel.flashSize(), 0)
            return
        }
        var question = screen.flashQuestion
        verify(question)
        compare(question.title, "Flash upload")
        verify(question.text.indexOf("from address 0x" + data.text.toUpperCase() + "?") !== -1)
        question.selected(data.answer)
        if (data.answer === Dialog.Cancel) {
            wait(200)
            compare(panel.flashSize(), 0)
            verify(upload.enabled)
            return
        }
        tryVerify(function () { return upload.enabled }, Waits.timeout)
        compare(panel.flashBase(), data.base)
        verify(panel.flashSize() > 0)
    }

    // A file that cannot be written is refused before anything is sent, in words.
    function test_flashOfMissingFileSaysWhy() {
        connectTcp()
        nextFile = tempFolder + "/missing_" + Date.now() + ".bin"
        child("buttonLoadCert").clicked()
        var upload = child("buttonCertUpload")
        upload.clicked()
        screen.flashQuestion.selected(Dialog.Ok)
        compare(upload.ToolTip.text, "Flash error: the file cannot be read")
        verify(upload.ToolTip.visible)
        verify(upload.enabled)
        wait(200)
        compare(panel.flashSize(), 0)
        compare(mgr.connectionStatus, PanelConnectionMgr.CONNECTED)
    }

    // --- in the program's window ----------------------------------------------------

    // The screen from the side menu of the program's window, started in developer mode.
    function windowScreen(width, height) {
        app.start({ width: width, height: height, developerMode: "true" })
        return app.openDeveloperScreen("Panel connection", "buttonConnect")
    }
    function shoot(name) {
        if (screenshots.enabled)
            screenshots.save(app.window.contentItem.parent, name + " " + app.window.width + "x" + app.window.height)
    }
    function chooseLink(shown, name) {
        var combo = app.byName("comboConnType", shown)
        app.click(combo)
        tryVerify(function () { return combo.popup.opened }, app.timeout, "the link list opens")
        app.clickText(name, combo.popup.contentItem)
        tryCompare(combo, "displayText", name)
        tryVerify(function () { return !combo.popup.visible }, app.timeout, "the link list closes")
    }
    // The item drawn on top at (x, y) of `item`.
    function topAt(item, x, y) {
        for (var i = item.children.length - 1; i >= 0; --i) {
            var child = item.children[i]
            if (!child.visible || child.opacity === 0)
                continue
            var p = item.mapToItem(child, x, y)
            if (p.x >= 0 && p.y >= 0 && p.x < child.width && p.y < child.height)
                return topAt(child, p.x, p.y)
        }
        return item
    }
    function within(item, ancestor) {
        for (var it = item; it; it = it.parent)
            if (it === ancestor)
                return true
        return false
    }
    // Every control shown lies whole inside the screen, and nothing else is drawn over its middle.
    function verifyControlsUsable(shown, what) {
        compare(app.clippedTexts(shown), [], what + ": nothing cut off")
        // Every control meant to be seen, also one a clipping parent hides.
        var controls = app.items(function (item) {
            return item.availableWidth !== undefined && item.background !== undefined && item.visible && item.opacity > 0
                    && item.width > 0 && item.height > 0
        }, shown)
        verify(controls.length > 10, what + ": the controls are found")
        for (var i = 0; i < controls.length; ++i) {
            var control = controls[i]
            var corner = control.mapToItem(shown, 0, 0)
            var where = what + ": " + app.describe(control) + " \"" + (control.text || "") + "\" at " + corner.x + ","
                    + corner.y + " " + control.width + "x" + control.height + " in " + shown.width + "x" + shown.height
            verify(corner.x >= -0.5 && corner.y >= -0.5 && corner.x + control.width <= shown.width + 0.5
                   && corner.y + control.height <= shown.height + 0.5, where + " lies inside the screen")
            verify(app.shownOnScreen(control), where + " is not cut off")
            app.verifyInside(control)
            verify(within(topAt(shown, corner.x + control.width / 2, corner.y + control.height / 2), control),
                   where + " is not covered")
        }
    }

    // Every control inside and usable at the smallest and a common size, for each link, and
    // laid out again when the window is widened and narrowed back.
    function test_windowLayout_data() {
        return [{ tag: "1024x600", width: 1024, height: 600 }, { tag: "1280x800", width: 1280, height: 800 }]
    }
    function test_windowLayout(data) {
        var shown = windowScreen(data.width, data.height)
        var links = ["USB", "TCP-IP", "Cloud", "Web socket", "Virtual"]
        for (var i = 0; i < links.length; ++i) {
            chooseLink(shown, links[i])
            app.nextFrame(shown)
            verifyControlsUsable(shown, links[i])
            shoot("connection screen " + links[i])
        }
        chooseLink(shown, "TCP-IP")
        var sizes = [[data.width + 300, data.height + 100], [data.width, data.height]]
        for (var s = 0; s < sizes.length; ++s) {
            app.resize(sizes[s][0], sizes[s][1])
            app.nextFrame(shown)
            verifyControlsUsable(shown, "TCP-IP at " + sizes[s][0] + "x" + sizes[s][1])
        }
        // Wide enough, the row is one line: Connect closes it at the right.
        app.resize(1600, 900)
        app.nextFrame(shown)
        var connect = app.byName("buttonConnect", shown)
        var combo = app.byName("comboConnType", shown)
        var right = null
        tryVerify(function () {
            right = connect.mapToItem(shown, connect.width, 0)
            return right.y === combo.mapToItem(shown, 0, 0).y && Math.abs(right.x - shown.width) <= 1
        }, app.timeout, "Connect ends the row's one line at the right")
        shoot("connection screen wide")
    }

    // Connected to the fake panel, File and Upload are usable: an image over 16 MiB is
    // refused with nothing sent, a small one is written from the address given.
    function test_windowFlash() {
        panel = fakePanels.create()
        mainFiles.clear()
        verify(mainFiles.write("large.bin", "x".repeat(17 * 1024 * 1024)))
        var small = new Array(513).join("flash image ")
        verify(mainFiles.write("small.bin", small))
        var shown = windowScreen(1280, 800)
        chooseLink(shown, "TCP-IP")
        app.replaceText(app.byName("urlText", shown), "127.0.0.1")
        app.replaceText(app.byName("portText", shown), String(panel.port))
        var connect = app.byName("buttonConnect", shown)
        app.click(connect)
        tryCompare(connect, "state", "connected", app.timeout)
        var file = app.byName("buttonLoadCert", shown)
        var upload = app.byName("buttonCertUpload", shown)
        tryVerify(function () { return file.enabled }, app.timeout, "File is usable once connected")
        verify(!upload.enabled, "nothing to upload before a file is chosen")

        var images = [["large.bin", 0], ["small.bin", small.length]]
        for (var i = 0; i < images.length; ++i) {
            app.click(file)
            app.pickFile(images[i][0])
            tryVerify(function () { return upload.enabled }, app.timeout, "Upload is usable once " + images[i][0] + " is chosen")
            app.click(upload)
            var question = app.waitPopupNamed("infoDialog")
            app.verifyShown(question)
            app.click(app.byText("OK", question.footer))
            app.waitNoPopup()
            if (images[i][1] === 0) {
                tryCompare(upload.ToolTip, "text", "Flash error: the file is larger than the panel's flash (16 MiB at most)")
                verify(upload.ToolTip.visible, "the refusal is shown")
                shoot("flash image refused")
            } else {
                tryVerify(function () { return panel.flashSize() === images[i][1] }, app.timeout, "the image is written")
                compare(panel.flashBase(), 0x5000)
            }
            tryVerify(function () { return upload.enabled && file.enabled }, app.timeout, "File and Upload are usable again")
            compare(panel.flashSize(), images[i][1])
        }
    }

    function test_squareEmitsItsOwnClose() {
        var closed = 0
        screen.close.connect(function () { closed++ })
        child("closeSquare").clicked(null)
        compare(closed, 1)
    }
}
