import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtTest
import QtCore
import PanelTestMgr 1.0
import "qrc:/tools/common.js" as Common
import "waits.js" as Waits

TestCase {
    id: testCase
    name: "PanelTest"
    when: windowShown
    width: 1000
    height: 800

    property string nextFile: ""
    property var screen: null
    property var mgr: null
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
        width: 1000
        height: 800
        visible: true
        Item {
            id: host
            anchors.fill: parent
        }
    }

    function init() {
        screen = Common.load_dinamic_obj("qrc:/sources/PanelTest.qml", host, { "fileDialogs": chooserStub })
        verify(screen)
        mgr = findChild(screen, "panelTest")
        verify(mgr)
        // Console answers land without a timestamp, so the log can be compared whole.
        findChild(screen, "timestamp").checked = false
    }

    MainWindowFixture {
        id: app
        test: testCase
    }

    function cleanup() {
        app.stop()
        screen.destroy()
        screen = null
        wait(0)
    }

    function scriptUrl(name, lines) {
        var url = tempFolder + "/" + name + "_" + Date.now() + ".ktl"
        verify(mgr.saveLog(url, lines.join("<br>")))
        return url
    }

    function log() { return screen.log }

    function connectVirtual() {
        findChild(screen, "comboConnType").currentIndex = 4
        screen.applyConnectionType(4)
        findChild(screen, "urlText").text = "virtual"
        findChild(screen, "buttonConnect").clicked()
        tryCompare(mgr, "connectionStatus", PanelTestMgr.CONNECTED, Waits.timeout)
    }

    function test_processingEntries_data() {
        return [
            { tag: "script line", line: 3, test: "{\"cmd\":\"ping\"}", result: PanelTestMgr.CommandSent,
              expected: "; <font color=\"#0000FF\">Line: 3; processing >> {\"cmd\":\"ping\"}</font>; " },
            { tag: "comment hidden without verbose", line: 1, test: "# c", result: PanelTestMgr.CommentLine, expected: "" },
            { tag: "comment with verbose", verbose: true, line: 1, test: "# c", result: PanelTestMgr.CommentLine,
              expected: "; <font color=\"#0000FF\">Line: 1; processing >> # c</font>; <br>" },
            { tag: "empty line never", verbose: true, line: 2, test: "", result: PanelTestMgr.EmptyLine, expected: "" },
            { tag: "console frame", console: true, line: 0, test: "{}", result: PanelTestMgr.CommandSent,
              expected: "<font color=\"#0000FF\"> ← {}</font>" },
            // Outside text stays text: markup is escaped and placeholders inside it stay literal.
            { tag: "markup in a line", line: 4, test: "<img src=\"x\">%1", result: PanelTestMgr.CommandSent,
              expected: "; <font color=\"#0000FF\">Line: 4; processing >> &lt;img src=\"x\"&gt;%1</font>; " }
        ]
    }
    function test_processingEntries(data) {
        findChild(screen, "verbose").checked = data.verbose === true
        screen.sentFromConsole = data.console === true
        mgr.processing(data.line, data.test, data.result)
        compare(log(), data.expected)
    }

    function test_silentBlocks_data() {
        return [
            { tag: "shown", show: true, expected: 3 },
            { tag: "collapsed", show: false, expected: 1 }
        ]
    }
    function test_silentBlocks(data) {
        findChild(screen, "showSilent").checked = data.show
        for (var i = 1; i <= 3; ++i)
            mgr.processing(i, "{\"cmd\":\"s\",\"flags\":\"S\"}", PanelTestMgr.SilentSent)
        compare(log().split("processing >>").length - 1, data.expected)
        if (!data.show)
            verify(log().endsWith(" ......... <br>"))
        mgr.processing(4, "{\"cmd\":\"x\"}", PanelTestMgr.CommandSent)
        mgr.processing(5, "{\"cmd\":\"s\",\"flags\":\"S\"}", PanelTestMgr.SilentSent)
        compare(log().split("processing >>").length - 1, data.expected + 2)
    }

    function test_resultEntries_data() {
        return [
            { tag: "ok short", value: PanelTestMgr.Ok, type: PanelTestMgr.Processing, answer: "{}", expectedAnswer: "x",
              expected: "<font color=\"#00FF00\">result (0): Ok; lapse: 7</font><br>" },
            { tag: "ok without expected answer", value: PanelTestMgr.Ok, type: PanelTestMgr.Processing, answer: "{}",
              expectedAnswer: "", expected: "<font color=\"#006400\">result (0): Ok; lapse: 7</font><br>" },
            { tag: "warning long", value: PanelTestMgr.Timeout, type: PanelTestMgr.Warning, answer: "",
              expectedAnswer: "", expected: "<font color=\"#FFA500\">result (4): Timeout; type: 2; answer: ; lapse: 7</font><br>" },
            { tag: "critical with markup answer", value: PanelTestMgr.WrongAnswer, type: PanelTestMgr.Critical,
              answer: "<b>%1</b>&", expectedAnswer: "",
              expected: "<font color=\"#9400D3\">result (7): Wrong answer; type: 4; answer: &lt;b&gt;%1&lt;/b&gt;&amp;; lapse: 7</font><br>" },
            { tag: "info not logged", value: PanelTestMgr.Ok, type: PanelTestMgr.Info, answer: "", expectedAnswer: "",
              expected: "" },
            { tag: "console answer", console: true, value: PanelTestMgr.Ok, type: PanelTestMgr.Error, answer: "{\"a\":1}",
              expectedAnswer: "", expected: "<br><font color=\"#FF0000\"> → {\"a\":1}</font><br>" }
        ]
    }
    function test_resultEntries(data) {
        screen.sentFromConsole = data.console === true
        mgr.result(1, data.value, data.type, "req", data.answer, data.expectedAnswer, 7)
        compare(log(), data.expected)
        compare(screen.sentFromConsole, data.console === true && data.type === PanelTestMgr.Info)
    }

    function test_errorsLoggedButCommandErrors() {
        mgr.error(PanelTestMgr.ERROR_COMMAND)
        compare(log(), "")
        mgr.error(1)
        compare(log(), "<br><font color=\"#FF0000\">Error (1): Error opening port</font><br>")
    }

    // The plain copy of the log gives back exactly the outside text.
    function test_escapedTextComesBackPlain() {
        mgr.processing(1, "<img src=\"file:///x\">&lt;", PanelTestMgr.CommandSent)
        compare(mgr.uncolorize(log()), "; Line: 1; processing >> <img src=\"file:///x\">&lt;; ")
    }

    function test_connectionTypes_data() {
        return [
            { tag: "tcp", index: 1, port: "6000", tip: "port", portShown: true },
            { tag: "cloud", index: 2, port: "9091", tip: "port", portShown: true },
            { tag: "web socket", index: 3, port: "7000", tip: "port", portShown: true },
            { tag: "virtual", index: 4, port: "0", tip: "timeout", portShown: true, url: "" },
            { tag: "usb without ports", index: 0, port: "", tip: "", portShown: false, url: "" }
        ]
    }
    function test_connectionTypes(data) {
        findChild(screen, "comboConnType").currentIndex = data.index
        screen.applyConnectionType(data.index)
        compare(mgr.connectionType, data.index)
        compare(findChild(screen, "portText").text, data.port)
        compare(findChild(screen, "portTipText").text, data.tip)
        compare(findChild(screen, "portText").visible, data.portShown)
        if (data.url !== undefined) {
            compare(findChild(screen, "urlText").text, data.url)
            verify(!findChild(screen, "buttonConnect").enabled)
        }
    }

    function test_loadAndRun() {
        var button = findChild(screen, "buttonRun")
        verify(!button.enabled)
        nextFile = scriptUrl("script", ["# comment", "{\"cmd\":\"ping\"}"])
        findChild(screen, "loadButton").clicked()
        compare(findChild(screen, "fileName").text, nextFile)
        connectVirtual()
        tryCompare(button, "enabled", true)
        compare(button.text, "Run test")
        button.clicked()
        verify(log().indexOf("Test started<br>") !== -1)
        tryCompare(button, "text", "Run test", Waits.timeout)
        tryVerify(function () { return log().indexOf("Test finished: ") !== -1 }, Waits.timeout)
        verify(button.enabled)
        if (screenshots.enabled)
            screenshots.save(screen, "paneltest_run")
    }

    // A wrong answer counts as an error: the run ends with 0 but reads "KO" in red.
    function test_runWithWrongAnswerEndsKo() {
        nextFile = scriptUrl("wrong", ["{\"test\":{\"cmd\":\"ping\"},\"res\":{\"never\":123}}"])
        findChild(screen, "loadButton").clicked()
        connectVirtual()
        var button = findChild(screen, "buttonRun")
        tryCompare(button, "enabled", true)
        button.clicked()
        tryVerify(function () { return log().indexOf("Test finished: ") !== -1 }, Waits.timeout)
        verify(log().indexOf("<font color=\"#FF0000\">Test finished: KO; elapsed time: ") !== -1, log())
        compare(button.text, "Run test")
    }

    function test_finishColours_data() {
        return [
            { tag: "ok", counters: false, result: 0, colour: "#00FF00", text: "OK" },
            { tag: "cancelled", counters: false, result: PanelTestMgr.Cancelled, colour: "#00FF00", text: "Test cancelled" }
        ]
    }
    function test_finishColours(data) {
        var runButton = findChild(screen, "buttonRun")
        screen.elapsed = Date.now()
        screen.onFinished(data.result)
        verify(log().indexOf("<font color=\"" + data.colour + "\">Test finished: " + data.text + "; elapsed time: ") !== -1)
    }

    // A failed load keeps the script shown before and says why in the file row, not in the
    // test's log; the next good load or save takes the reason away.
    function test_failedLoadAndSave() {
        var good = scriptUrl("good", ["{\"cmd\":\"ping\"}"])
        var fileError = findChild(screen, "fileError")
        var refusals = [
            [tempFolder + "/missing_" + Date.now() + ".ktt", "No such file or directory"],
            // Past the size bound.
            [scriptUrl("oversized", ["#" + "x".repeat(13 * 1024 * 1024)]),
             "The file is larger than any test script (12 MiB at most)."],
            // Past the line bound: 92 001 comment lines (empty lines do not count).
            [scriptUrl("manylines", new Array(92002).fill("#")),
             "The script would have more lines than any test script (92000 at most)."]
        ]
        for (var i = 0; i < refusals.length; ++i) {
            nextFile = good
            findChild(screen, "loadButton").clicked()
            compare(fileError.text, "")
            verify(!fileError.visible)
            nextFile = refusals[i][0]
            findChild(screen, "loadButton").clicked()
            compare(findChild(screen, "fileName").text, good)
            compare(fileError.text, "Cannot open " + nextFile + ": " + refusals[i][1])
            verify(fileError.visible)
        }
        compare(log(), "", "nothing of the file row goes into the test's log")
        screen.appendLog("line")
        nextFile = "file:///proc/no/such/folder/log.ktl"
        findChild(screen, "saveButton").clicked()
        compare(fileError.text, "Cannot write file:///proc/no/such/folder/log.ktl")
        compare(log(), "line")
        nextFile = tempFolder + "/saved_" + Date.now() + ".ktl"
        findChild(screen, "saveButton").clicked()
        compare(fileError.text, "")
    }

    // In the program's window: a refused script says why, whole and inside the window; a good
    // one loaded next shows its name and takes the refusal away.
    function test_windowRefusedThenLoaded() {
        mainFiles.clear()
        verify(mainFiles.write("refused.ktt", new Array(92002).join("#\n")))
        verify(mainFiles.write("good.ktt", "{\"cmd\":\"ping\"}\n"))
        app.start({ width: 1024, height: 600, developerMode: "true" })
        var shown = app.openDeveloperScreen("Panel test", "loadButton")
        var refusals = function () {
            return app.items(function (item) {
                return item.text !== undefined && String(item.text).indexOf("Cannot open") !== -1 && app.shownOnScreen(item)
            }, shown)
        }
        app.click(app.byName("loadButton", shown))
        compare(app.waitFileDialog().title, "Select test script", "the chooser names what it opens")
        app.pickFile("refused.ktt")
        var found = []
        tryVerify(function () { found = refusals(); return found.length === 1 }, app.timeout, "the refusal is shown")
        verify(String(found[0].text).indexOf(String(mainFiles.url("refused.ktt"))
                                             + ": The script would have more lines than any test script (92000 at most).") !== -1,
               found[0].text)
        app.verifyInside(found[0])
        compare(app.clippedTexts(shown), [], "nothing of the screen is cut off")
        if (screenshots.enabled)
            screenshots.save(app.window.contentItem.parent, "paneltest refused script")

        app.click(app.byName("loadButton", shown))
        app.pickFile("good.ktt")
        tryCompare(app.byName("fileName", shown), "text", String(mainFiles.url("good.ktt")))
        app.nextFrame(shown)
        compare(refusals(), [], "no refusal is left on the screen")
    }

    function test_closeSignal() {
        var closed = 0
        screen.close.connect(function () { closed++ })
        findChild(screen, "closeArea").clicked(null)
        compare(closed, 1)
    }

    // A console frame repeated without end is stopped from the run button, with no script loaded.
    function test_stopEndsConsoleRepeats() {
        connectVirtual()
        var button = findChild(screen, "buttonRun")
        verify(!button.enabled)
        compare(button.text, "Run test")
        findChild(screen, "frameSend").editText = "{\"cmd\":\"ping\",\"repeat\":1000000000}"
        mouseClick(findChild(screen, "buttonSend"))
        tryCompare(mgr, "consoleRepeating", true, Waits.timeout)
        compare(button.text, "Stop")
        verify(button.enabled)
        mouseClick(button)
        compare(mgr.consoleRepeating, false)
        compare(button.text, "Run test")
        verify(!button.enabled)
        verify(log().indexOf("Test started") === -1)
    }

    function test_frameHistory() {
        connectVirtual()
        var combo = findChild(screen, "frameSend")
        var count = combo.count
        screen.addFrame("{ \"cmd\" : \"ping\" }")
        compare(combo.count, count + 1) // the empty entry
        screen.addFrame("{ \"cmd\" : \"ping\" }")
        compare(combo.count, count + 1)
        compare(combo.editText, "")
    }
}
