import QtQuick
import QtQuick.Controls
import QtQuick.Window
import QtTest
import AppSettings 1.0
import tools
import "waits.js" as Waits

TestCase {
    id: test
    name: "MainWindow"
    when: windowShown

    property var window: null
    property int quits: 0

    Component {
        id: windowComponent
        Loader { source: "qrc:/vyr/main.qml" }
    }

    QtObject {
        id: fakeConnection
        signal progress(int value)
        signal finished(int result)
        signal dataChanged()
        property var calls: []
        function loadFacility(url) { calls.push("load " + url); return 0 }
        function saveFacility(url) { calls.push("save " + url); return true }
        function fileError() { return "" }
        function rulesNotShownNote() { return "" }
        function closeFacility() { calls.push("close") }
    }

    // Stands in for the transfer bridge until its screens exist.
    QtObject {
        id: fakeBridge
        signal finished(int status)
        signal downloaded()
        signal cancelled()
        signal dataChanged()
        signal progress(int value)
        property bool inProgress: false
        property bool usable: true
        property var calls: []
        function configure(done) { calls.push("configure"); done(usable) }
        function downloadAll() { calls.push("download") }
        function uploadAll() { calls.push("upload") }
        function manualConnection(type) { calls.push("manual " + type) }
    }

    QtObject {
        id: fakeDialogs
        property var answers: []
        function chooseFile(options, accepted, rejected) {
            var answer = answers.shift()
            if (answer === null || answer === undefined)
                rejected()
            else
                accepted(answer)
        }
    }

    function settings(values) {
        var defaults = { rememberMenu: "true", menuSelected: "0", submenuSelected: "0", unclosedSession: "",
                         autoSave: "0", developerMode: "false" }
        for (var key in defaults)
            AppSettings.setVal(key, values[key] !== undefined ? values[key] : defaults[key])
    }

    function start(values) {
        settings(values || {})
        var loader = createTemporaryObject(windowComponent, test)
        tryVerify(function () { return loader.item !== null })
        window = loader.item
        window.quitApp = function () { test.quits++ }
        window.sideMenu.panelConnection = fakeConnection
        window.sideMenu.fileDialogs = fakeDialogs
        window.panelConnectionBridge = fakeBridge
        quits = 0
        fakeConnection.calls = []
        fakeBridge.calls = []
        fakeBridge.inProgress = false
        fakeBridge.usable = true
        fakeDialogs.answers = []
        // The first view loads after the menu animation.
        tryCompare(window.systemBar, "facilityStatus", "")
        return window
    }

    function cleanup() {
        if (window) {
            window.quitting = true
            var dialog = window.sideMenu.actions.activeDialog
            if (dialog)
                dialog.destroy()
            window.close()
            window = null
        }
    }

    function hidden(value) {
        return window.flickContextual.getProperty(value, "hidden")
    }

    function visibleContextual() {
        var names = []
        var bar = window.flickContextual
        for (var i = 0; i < bar.rowCount(); ++i) {
            if (!bar.getRoles(i).hidden)
                names.push(bar.getRoles(i).name)
        }
        return names.join(",")
    }

    function question() {
        return window.sideMenu.actions.activeDialog
    }

    function openFacility(url) {
        window.sideMenu.openFile(url)
        fakeConnection.finished(0)
        compare(window.sideMenu.facilityUrl, url)
    }

    // --- menus ---------------------------------------------------------------

    function test_rememberedMenu_data() {
        return [
            { tag: "maneuvers simulate", remember: "true", menu: "1", sub: "0,1", menuIndex: 1, subIndex: 1, shown: "Help" },
            { tag: "defaults", remember: "true", menu: "0", sub: "0", menuIndex: 0, subIndex: 0, shown: "Collapse,Filter,Add,Select all" },
            { tag: "position beyond list", remember: "true", menu: "1", sub: "0,7", menuIndex: 1, subIndex: 0, shown: "Filter,Select all" },
            { tag: "menu out of range", remember: "true", menu: "9", sub: "", menuIndex: 0, subIndex: 0, shown: "Collapse,Filter,Add,Select all" },
            { tag: "not remembered", remember: "false", menu: "1", sub: "0,1", menuIndex: 0, subIndex: 0, shown: "Collapse,Filter,Add,Select all" }
        ]
    }

    function test_rememberedMenu(data) {
        start({ rememberMenu: data.remember, menuSelected: data.menu, submenuSelected: data.sub })
        compare(window.flickMenu.currentIndex, data.menuIndex)
        compare(window.flickSubMenu.currentIndex, data.subIndex)
        compare(visibleContextual(), data.shown)
    }

    function test_menuChoiceStoredOnlyWhenRemembered_data() {
        return [ { tag: "remember", remember: "true", stored: true }, { tag: "forget", remember: "no", stored: false } ]
    }

    function test_menuChoiceStoredOnlyWhenRemembered(data) {
        start({ rememberMenu: data.remember })
        AppSettings.setVal("menuSelected", "untouched")
        AppSettings.setVal("submenuSelected", "untouched")
        window.flickMenu.currentIndex = 1
        window.flickSubMenu.currentIndex = 1
        compare(AppSettings.getVal("menuSelected"), data.stored ? "1" : "untouched")
        compare(AppSettings.getVal("submenuSelected"), data.stored ? "0,1" : "untouched")
    }

    function test_contextualPerSubMenu_data() {
        return [
            { tag: "loop", menu: 0, sub: 0, shown: "Collapse,Filter,Add,Select all" },
            { tag: "device", menu: 0, sub: 1, shown: "Collapse,Filter,Add,Select all" },
            { tag: "group", menu: 0, sub: 2, shown: "Collapse,Filter,Add,Select all" },
            { tag: "virtual", menu: 0, sub: 3, shown: "Filter,Add,Select all" },
            { tag: "maneuver edit", menu: 1, sub: 0, shown: "Filter,Select all" },
            { tag: "simulate", menu: 1, sub: 1, shown: "Help" }
        ]
    }

    function test_contextualPerSubMenu(data) {
        start()
        window.flickMenu.currentIndex = data.menu
        window.flickSubMenu.currentIndex = data.sub
        compare(visibleContextual(), data.shown)
    }

    function test_disabledMainEntriesCannotBeChosen() {
        start()
        window.flickMenu.currentIndex = 2
        compare(window.flickMenu.currentIndex, -1)
    }

    function test_viewSwitchShowsLoading() {
        start()
        window.flickSubMenu.currentIndex = 2
        compare(window.systemBar.facilityStatus, "Loading...")
        tryCompare(window.systemBar, "facilityStatus", "")
    }

    function test_viewAsksToChangeContextual() {
        start()
        window.mainView.updateContextual(DefinesQML.Copy, "hidden", false)
        verify(!hidden(DefinesQML.Copy))
        window.mainView.updateContextual(DefinesQML.Copy, "counter", 3)
        compare(window.flickContextual.getProperty(DefinesQML.Copy, "counter"), 3)
    }

    function test_saveShortcutFollowsChanges() {
        start()
        verify(window.shortcuts.getProperty(DefinesQML.Save, "disabled"))
        window.sideMenu.dataChanged = true
        verify(!window.shortcuts.getProperty(DefinesQML.Save, "disabled"))
    }

    // --- resizing ------------------------------------------------------------

    function test_resizeOnlyWhenWindowed() {
        start()
        window.visibility = Window.Maximized
        verify(!window.resizeHover.enabled)
        verify(!window.borderArea.enabled)
        window.visibility = Window.Windowed
        tryVerify(function () { return window.resizeHover.enabled })
    }

    function test_resizeBandPress_data() {
        return [
            { tag: "bottom-right corner", x: -3, y: -3, edges: Qt.BottomEdge | Qt.RightEdge },
            { tag: "title bar top", x: 300, y: 4, edges: Qt.TopEdge },
            { tag: "left edge", x: 2, y: 300, edges: Qt.LeftEdge }
        ]
    }

    function test_resizeBandPress(data) {
        start()
        var edges = []
        window.startResize = function (e) { edges.push(e) }
        window.visibility = Window.Windowed
        tryVerify(function () { return window.resizeHover.enabled })
        waitForRendering(window.contentItem)
        var x = data.x < 0 ? window.width + data.x : data.x
        var y = data.y < 0 ? window.height + data.y : data.y
        mouseMove(window.contentItem, x, y)
        // The band takes presses once the pointer's hover has reached it.
        tryVerify(function () { return window.borderArea.enabled && window.borderArea.containsMouse })
        mousePress(window.contentItem, x, y)
        tryVerify(function () { return edges.length === 1 })
        mouseRelease(window.contentItem, x, y)
        compare(edges[0], data.edges)
    }

    function test_pressOutsideBandReachesContent() {
        start()
        var edges = []
        window.startResize = function (e) { edges.push(e) }
        window.visibility = Window.Windowed
        tryVerify(function () { return window.resizeHover.enabled })
        waitForRendering(window.contentItem)
        mouseMove(window.contentItem, 400, 300)
        verify(!window.borderArea.enabled)
        mouseClick(window.flickMenu.list.itemAtIndex(1))
        compare(window.flickMenu.currentIndex, 1)
        compare(edges, [])
    }

    // --- closing -------------------------------------------------------------

    function test_closeSequence_data() {
        return [
            { tag: "no changes", changed: false, url: "file:///tmp/a.ktc", answer: "", save: -9, quits: 1 },
            { tag: "changes, no", changed: true, url: "file:///tmp/a.ktc", answer: "no", save: -9, quits: 1 },
            { tag: "changes, dismissed", changed: true, url: "file:///tmp/a.ktc", answer: "dismiss", save: -9, quits: 0 },
            { tag: "changes, yes, saved", changed: true, url: "file:///tmp/a.ktc", answer: "yes", save: 0, quits: 1 },
            { tag: "changes, yes, save failed", changed: true, url: "file:///tmp/a.ktc", answer: "yes", save: 2, quits: 0 },
            { tag: "no location, no", changed: true, url: "", answer: "no", save: -9, quits: 1 },
            { tag: "no location, yes, cancelled", changed: true, url: "", answer: "yes", save: -1, quits: 0 },
            { tag: "no location, yes, saved", changed: true, url: "", answer: "yes", save: 0, quits: 1 }
        ]
    }

    function test_closeSequence(data) {
        start()
        if (data.url !== "")
            openFacility(data.url)
        window.sideMenu.dataChanged = data.changed
        compare(AppSettings.getVal("unclosedSession"), data.url)
        fakeDialogs.answers = [data.save === -1 ? null : "file:///tmp/target"]
        window.systemBar.closeApp()
        if (data.answer === "") {
            compare(question(), null)
        } else {
            verify(question().text.indexOf("save") >= 0)
            if (data.answer === "yes")
                question().accept()
            else if (data.answer === "no")
                question().standardButton(Dialog.No).clicked()
            else
                question().reject()
        }
        if (data.save >= 0)
            fakeConnection.finished(data.save)
        compare(quits, data.quits)
        compare(AppSettings.getVal("unclosedSession"), data.quits ? "" : window.sideMenu.facilityUrl)
        if (!data.quits)
            verify(window.sideMenu.dataChanged)
    }

    function test_platformCloseRunsTheSameSequence() {
        start()
        openFacility("file:///tmp/a.ktc")
        window.sideMenu.dataChanged = true
        window.close()
        verify(window.visible)
        verify(question().text.indexOf("save") >= 0)
        question().standardButton(Dialog.No).clicked()
        compare(quits, 1)
        compare(AppSettings.getVal("unclosedSession"), "")
    }

    // --- start ---------------------------------------------------------------

    // Each answer by its own button or key: a No is a click on No, not a dismissal.
    function test_unclosedSession_data() {
        return [
            { tag: "Yes opens", button: Dialog.Yes, opens: true },
            { tag: "No forgets", button: Dialog.No, opens: false },
            { tag: "Escape forgets", key: Qt.Key_Escape, opens: false }
        ]
    }

    function test_unclosedSession(data) {
        start({ unclosedSession: "file:///tmp/left.ktc" })
        var asked = window.appSettings.sessionQuestion
        verify(asked)
        verify(asked.text.indexOf("unclosed session") >= 0)
        tryCompare(asked, "opened", true)
        if (data.key !== undefined) {
            // Keys go to the window that has the focus, and in it to the question, which
            // opened before the window was active.
            window.requestActivate()
            tryVerify(function () { return window.active }, Waits.timeout, "the window takes the keys")
            // The question takes the keyboard back from what the window built after it, one
            // event later: the installer's key comes once it holds it.
            tryVerify(function () { return asked.activeFocus }, Waits.timeout, "the question holds the keyboard")
            keyClick(data.key)
        } else
            mouseClick(asked.standardButton(data.button))
        tryCompare(window.appSettings, "sessionQuestion", null, Waits.timeout, "the question is answered")
        if (data.opens) {
            compare(fakeConnection.calls, ["load file:///tmp/left.ktc"])
            fakeConnection.finished(0)
            compare(window.sideMenu.facilityUrl, "file:///tmp/left.ktc")
            compare(AppSettings.getVal("unclosedSession"), "file:///tmp/left.ktc")
        } else {
            compare(fakeConnection.calls, [])
            compare(AppSettings.getVal("unclosedSession"), "")
        }
    }

    function test_settingsChangeRefreshesMirror_data() {
        return [
            { tag: "avatar only", key: "avatarPath", developer: true },
            { tag: "several keys", key: "", developer: false }
        ]
    }

    // Values are read again from the settings; an avatar change re-reads the avatar alone.
    function test_settingsChangeRefreshesMirror(data) {
        start({ developerMode: "false" })
        window.appSettings.developerMode = true
        AppSettings.setVal("avatarPath", "file:///tmp/me.png")
        AppSettings.settingsChanged(data.key, "")
        compare(window.appSettings.avatarPath, "file:///tmp/me.png")
        compare(window.appSettings.developerMode, data.developer)
        AppSettings.setVal("avatarPath", "")
    }

    function test_languageChangeRebuildsSideMenu() {
        start()
        var files = window.sideMenu.navMenuAction.item
        var extra = window.sideMenu.navMenuExtra.item
        language.setLanguage("es_ES")
        tryVerify(function () {
            return window.sideMenu.navMenuAction.item !== files && window.sideMenu.navMenuExtra.item !== extra
        })
        language.setLanguage("en_US")
    }

    // --- auto-save -----------------------------------------------------------

    function test_autoSaveWritesOnlyChanges() {
        start({ autoSave: "5" })
        openFacility("file:///tmp/a.ktc")
        verify(window.autoSaveTimer.running)
        compare(window.autoSaveTimer.interval, 5 * 60 * 1000)
        window.autoSaveTimer.triggered()
        compare(fakeConnection.calls, ["load file:///tmp/a.ktc"])
        window.sideMenu.dataChanged = true
        window.autoSaveTimer.triggered()
        compare(fakeConnection.calls[1], "save file:///tmp/a.ktc")
        // A second expiry while the save runs skips its turn.
        window.autoSaveTimer.triggered()
        compare(fakeConnection.calls.length, 2)
        fakeConnection.finished(0)
        verify(!window.sideMenu.dataChanged)
    }

    // A change the bridge reports while a save writes is the installer's (a save's own
    // renumbering is not reported): it stays unsaved once the save ends.
    function test_changeWhileSavingStaysUnsaved() {
        start({ autoSave: "5" })
        openFacility("file:///tmp/a.ktc")
        verify(window.sideMenu.loadFinished)
        window.sideMenu.dataChanged = true
        window.autoSaveTimer.triggered()
        compare(fakeConnection.calls[1], "save file:///tmp/a.ktc")
        fakeBridge.dataChanged()
        fakeConnection.finished(0)
        verify(window.sideMenu.dataChanged)
    }

    function test_autoSaveOffWithoutFacility() {
        start({ autoSave: "5" })
        verify(!window.autoSaveTimer.running)
    }

    // --- transfers -----------------------------------------------------------

    function test_download_data() {
        return [
            { tag: "stored connection", usable: true, calls: "configure,download", status: "Downloading..." },
            { tag: "manual connection", usable: false, calls: "configure,manual 1", status: "" }
        ]
    }

    function test_download(data) {
        start()
        fakeBridge.usable = data.usable
        window.shortcuts.selected(2, DefinesQML.Download)
        compare(fakeBridge.calls.join(","), data.calls)
        compare(window.systemBar.facilityStatus, data.status)
        fakeBridge.finished(1)
        compare(window.systemBar.facilityStatus, "")
        // Only a download that ended well marks the installation as changed.
        verify(!window.sideMenu.dataChanged)
        fakeBridge.downloaded()
        verify(window.sideMenu.dataChanged)
    }

    function test_downloadAsksToSaveFirst() {
        start()
        openFacility("file:///tmp/a.ktc")
        window.sideMenu.dataChanged = true
        window.shortcuts.selected(2, DefinesQML.Download)
        compare(fakeBridge.calls, [])
        question().accept()
        compare(fakeConnection.calls[1], "save file:///tmp/a.ktc")
        fakeConnection.finished(2)
        // The save failed: nothing is downloaded over the unsaved changes.
        compare(fakeBridge.calls, [])
        question().destroy()
    }

    function test_upload() {
        start()
        window.shortcuts.selected(1, DefinesQML.Upload)
        compare(fakeBridge.calls.join(","), "configure,upload")
        compare(window.systemBar.facilityStatus, "Uploading...")
        fakeBridge.finished(0)
        compare(window.systemBar.facilityStatus, "")
        verify(!window.sideMenu.dataChanged)
    }

    // A cancelled download leaves no status text and no handler for a later attempt's outcome.
    function test_cancelledTransferDetachesItsHandler() {
        start()
        window.shortcuts.selected(2, DefinesQML.Download)
        compare(window.systemBar.facilityStatus, "Downloading...")
        fakeBridge.cancelled()
        compare(window.systemBar.facilityStatus, "")
        compare(window.pendingTransferHandler, null)
        window.shortcuts.selected(1, DefinesQML.Upload)
        compare(window.systemBar.facilityStatus, "Uploading...")
        fakeBridge.finished(0)
        compare(window.systemBar.facilityStatus, "")
        compare(window.pendingTransferHandler, null)
    }

    function test_bridgeChangesIgnoredWhileLoading() {
        start()
        window.sideMenu.loadFinished = false
        fakeBridge.dataChanged()
        verify(!window.sideMenu.dataChanged)
        window.sideMenu.loadFinished = true
        fakeBridge.dataChanged()
        verify(window.sideMenu.dataChanged)
    }

    function test_transferDisablesBars() {
        start()
        fakeBridge.inProgress = true
        verify(!window.systemBar.enabled)
        verify(!window.shortcuts.enabled)
        verify(!window.flickContextual.enabled)
        verify(window.flickMenu.enabled)
        fakeBridge.inProgress = false
        verify(window.systemBar.enabled)
    }
}
