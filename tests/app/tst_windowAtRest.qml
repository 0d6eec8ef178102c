import QtQuick
import QtQuick.Controls
import QtTest
import Defines 1.0
import EditorTest 1.0
import EntityMgrBridge 1.0
import "editorfacility.js" as Facility

// The program's window left alone draws nothing: after an open, a view switch, a save, a
// transfer and an import, each done through the window as an installer does it.
TestCase {
    id: testCase
    name: "WindowAtRest"
    when: windowShown

    MainWindowFixture {
        id: app
        test: testCase
    }

    property var panel: null
    property int frames: 0

    function countFrame() {
        frames++
    }

    function init() {
        mainFiles.clear()
    }

    function cleanup() {
        if (app.window)
            app.window.frameSwapped.disconnect(countFrame)
        app.stop()
        if (panel)
            panel.destroy()
        panel = null
    }

    // Waits until the window has drawn no frame for a whole second: what the action set moving
    // (a menu folding, a colour fading) ends well within the wait, while a window that keeps
    // drawing at rest never gets there.
    function verifyAtRest(after) {
        var seen = -1
        var quietSince = 0
        tryVerify(function () {
            if (frames !== seen) {
                seen = frames
                quietSince = Date.now()
                return false
            }
            return Date.now() - quietSince >= 1000
        }, app.timeout, "the window stops drawing after " + after)
    }

    function chooseInFileDialog(name) {
        var dialog = app.waitFileDialog()
        app.verifyShown(dialog)
        dialog.currentFolder = mainFiles.folderUrl()
        app.clickText(name, app.popupItem(dialog))
        app.clickText("Open", app.popupItem(dialog))
        app.waitNoPopup()
    }

    // The stored one-panel project, its panel linked to the fake panel on loopback, opened
    // through Open... in a window just started.
    function openOnePanel() {
        panel = fakePanels.create()
        var text = mainFiles.storedFixture("onepanel-project.json")
        verify(text.length > 0, "the stored one-panel project is read")
        var doc = JSON.parse(text)
        var link = doc.panels["0"].settings.slots.vyr
        link.connectionType = Defines.TCP_IP
        link.connectionUrl = "127.0.0.1"
        link.connectionPort = panel.port
        verify(mainFiles.write("OnePanel.ktc", JSON.stringify(doc)))

        app.start()
        app.window.frameSwapped.connect(countFrame)
        verifyAtRest("the start")
        var sideMenu = app.window.sideMenu
        app.clickSideAction("Open...")
        chooseInFileDialog("OnePanel.ktc")
        tryCompare(sideMenu, "facilityUrl", String(mainFiles.url("OnePanel.ktc")), app.timeout)
        tryCompare(sideMenu.actions, "busy", false, app.timeout)
        app.waitByText("Panel 1", app.window.mainView)
        // The stored file names no version of this program: the window says so, and rests
        // with the message shown as well as without it.
        var message = app.waitPopupNamed("infoDialog")
        app.verifyShown(message)
        verifyAtRest("an open")
        app.clickText("OK", message.footer)
        app.waitNoPopup()
        verifyAtRest("the message is closed")
    }

    // The actions after the open, as an installer does them.
    readonly property var actions: ({
        // The device view: the same screen as the loop view, built again for its rows.
        viewSwitch: function () {
            app.clickText("Device", app.window.flickSubMenu)
            tryCompare(app.window.flickSubMenu, "currentIndex", 1, app.timeout)
            app.settle()
        },
        // A change, saved to the open file without a question.
        save: function () {
            var sideMenu = app.window.sideMenu
            sideMenu.markChanged()
            app.clickMenu("Save")
            tryCompare(sideMenu, "dataChanged", false, app.timeout)
            tryCompare(sideMenu.actions, "busy", false, app.timeout)
        },
        upload: function () {
            app.clickMenu("Upload")
            var status = app.waitPopupNamed("transferStatusDialog")
            tryCompare(status, "text", "Upload completed", app.timeout)
            app.click(app.byName("closeButton", app.popupItem(status)))
            app.waitNoPopup()
            tryCompare(app.window, "transferInProgress", false, app.timeout)
            verify(panel.storedCount("device") > 0, "the devices reached the panel")
        },
        importWorkbook: function () {
            verify(mainFiles.makeWorkbook("swapped", "Site.xlsx"))
            app.clickSideAction("Import XLSX")
            chooseInFileDialog("Site.xlsx")
            tryCompare(app.window.sideMenu, "facilityUrl", "Site.ktc", app.timeout)
            tryCompare(app.window.sideMenu.actions, "busy", false, app.timeout)
        }
    })

    function test_nothingDrawnAtRest_data() {
        return [
            { tag: "open" },
            { tag: "view switch", action: "viewSwitch" },
            { tag: "save", action: "save" },
            { tag: "transfer", action: "upload" },
            { tag: "import", action: "importWorkbook" }
        ]
    }

    function test_nothingDrawnAtRest(data) {
        openOnePanel()
        if (data.action) {
            actions[data.action]()
            verifyAtRest("the " + data.tag)
        }
    }

    // Waits until the condition holds, asking it once per sample. The thread and inotify counts
    // change on other threads, and tryVerify asks its condition once more after it held: a
    // thread starting or ending between the two asks would fail it. The message may be a
    // function, so that it tells the counts seen at the end.
    function waitUntil(condition, what) {
        for (var waited = 0; waited <= app.timeout; waited += 50) {
            if (condition())
                return
            wait(50)
        }
        fail(typeof what === "function" ? what() : what)
    }

    // The thread and inotify counts once they have held for half a second.
    function steadyCounts(what) {
        var last = null
        var since = 0
        waitUntil(function () {
            var now = [processProbe.threadCount(), processProbe.inotifyCount()]
            if (last === null || now[0] !== last[0] || now[1] !== last[1]) {
                last = now
                since = Date.now()
                return false
            }
            return Date.now() - since >= 500
        }, what + ": the counts kept changing")
        return last
    }

    // A file dialog left with Escape or Cancel ends what it started (its folder list's thread
    // and inotify instance): after a first one, which may start what the process keeps, the
    // counts come back to where they were however many are left.
    function test_fileDialogsLeaveNothing_data() {
        return [
            { tag: "Open...", action: "Open..." },
            { tag: "Save as...", action: "Save as..." }
        ]
    }

    function test_fileDialogsLeaveNothing(data) {
        if (data.action === "Save as...")
            openOnePanel()
        else
            app.start()
        var leave = function (how) {
            app.clickSideAction(data.action)
            var dialog = app.waitFileDialog()
            app.verifyShown(dialog)
            if (how === "Escape")
                keyClick(Qt.Key_Escape)
            else
                app.clickText("Cancel", app.popupItem(dialog))
            app.waitNoPopup()
        }
        leave("Escape")
        var counts = steadyCounts("the first dialog has ended what it started")
        var threads = counts[0]
        var inotify = counts[1]
        for (var i = 0; i < 6; ++i)
            leave(i % 2 ? "Escape" : "Cancel")
        waitUntil(function () { return processProbe.threadCount() <= threads },
                  function () { return "the threads come back to " + threads + ", not " + processProbe.threadCount() })
        waitUntil(function () { return processProbe.inotifyCount() <= inotify },
                  function () { return "the inotify instances come back to " + inotify + ", not " + processProbe.inotifyCount() })
    }

    // The developer's raw pane used, then the view switched: nothing is left animating where
    // nobody sees it (the timer that drives animations stops).
    function test_restAfterRawPane() {
        app.start({ developerMode: "true" })
        verify(EditorFixture.fill(Facility.small()))
        app.window.mainView.update()
        app.window.frameSwapped.connect(countFrame)
        app.clickText("Devices", app.window.flickMenu)
        app.clickText("Loop", app.window.flickSubMenu)
        var screen = null
        tryVerify(function () {
            screen = app.window.mainView.screen
            return screen && screen.tree !== undefined && app.window.mainView.loader.status === Loader.Ready
        }, app.timeout, "the loop view is shown")
        screen.updateModel()
        var tree = screen.tree
        var row = null
        tryVerify(function () {
            tree.treeView.forceLayout()
            var rows = app.items(function (item) {
                return item.treeView === tree.treeView && item.roles !== undefined && item.row >= 0
                        && tree.sourceOfRow(item.row) === "1,0,0,1" && app.shownOnScreen(item)
            }, tree)
            row = rows.length > 0 ? rows[0] : null
            return row !== null
        }, app.timeout, "the tree shows device 1.1")
        mouseClick(row, row.dataX + 4, row.height / 2)
        // The pane opens as the developer opens it: its split handle dragged to the left.
        var handle = tree.mapToItem(screen, tree.width + 2, tree.height / 2)
        mouseDrag(screen, handle.x, handle.y, -screen.width / 2, 0)
        var input = null
        tryVerify(function () {
            input = app.byName("jsonInput", screen)
            return input !== null && app.partlyShown(input) && input.text.indexOf("Lobby MCP") >= 0
        }, app.timeout, "the raw pane shows the device")
        mouseClick(input, 20, 20)
        input.selectAll()
        app.typeText(input.text.replace("Lobby MCP", "Lobby"))
        app.click(app.byName("updateButton", screen))
        tryVerify(function () { return EntityMgrBridge.getEntity("1,0,0,1").txt === "Lobby" }, app.timeout,
                  "the raw pane's record is kept")
        app.clickText("Device", app.window.flickSubMenu)
        tryCompare(app.window.flickSubMenu, "currentIndex", 1, app.timeout)
        app.settle()
        tryVerify(function () { return !processProbe.animationRunning() }, app.timeout,
                  "the animation timer stops once the views are left alone")
        verifyAtRest("the raw pane and a view switch")
    }
}
