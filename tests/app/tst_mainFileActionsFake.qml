import QtQuick
import QtQuick.Controls
import QtTest
import AppSettings 1.0
import menu

// File actions against a scripted connection: each result, including the ones a real file
// cannot produce on demand, and the order of events.
Item {
    id: scene
    width: 1200
    height: 800

    QtObject {
        id: fakeConnection
        signal progress(int value)
        signal finished(int result)
        signal dataChanged()
        property var calls: []
        property int startResult: 0
        property bool saveStarts: true
        function loadFacility(url) { calls.push("load " + url); return startResult }
        function saveFacility(url) { calls.push("save " + url); return saveStarts }
        function fileError() { return "" }
        function rulesNotShownNote() { return "" }
        function closeFacility() { calls.push("close") }
        function newFacility(name) { calls.push("new " + name); return true }
        function deleteFacility(url) { calls.push("delete " + url); return true }
    }

    QtObject {
        id: fakeBridge
        signal progress(int value)
        signal finished(int status)
        signal dataAvailable(var data)
        signal rowsLeftOut(var counts, var entries)
        signal importNotes(var notes)
        property var calls: []
        property int facilities: 0
        function getCounter(type) { return facilities }
        property bool starts: true
        function importXlsx(url) { calls.push("import " + url); return starts }
        function exportXlsx(url) { calls.push("xlsx " + url); return starts }
        function fileError() { return "" }
        function exportPdf(url) { calls.push("pdf " + url); return starts }
    }

    // Answers the next file dialog: a URL accepts, null rejects.
    QtObject {
        id: fakeDialogs
        property var answers: []
        property var asked: []
        function chooseFile(options, accepted, rejected) {
            asked.push(options)
            var answer = answers.shift()
            if (answer === null || answer === undefined)
                rejected()
            else
                accepted(answer)
        }
    }

    QtObject {
        id: fakeHost
        property bool busy: false
        property string status: ""
        function setBusyIndicator(value) { busy = value }
        function setStatusMsg(text) { status = text }
    }

    Component {
        id: sideMenuComponent
        SideMenu {
            width: 0
            height: 800
            host: fakeHost
            fileDialogs: fakeDialogs
        }
    }

    TestCase {
        id: test
        name: "MainFileActionsFake"
        when: windowShown

        property var menu: null
        property var events: []

        function init() {
            fakeConnection.calls = []
            fakeConnection.startResult = 0
            fakeConnection.saveStarts = true
            fakeBridge.calls = []
            fakeBridge.facilities = 0
            fakeBridge.starts = true
            fakeDialogs.answers = []
            fakeDialogs.asked = []
            events = []
            menu = createTemporaryObject(sideMenuComponent, scene)
            menu.panelConnection = fakeConnection
            menu.entityBridge = fakeBridge
            menu.fileSaved.connect(function (r) { test.events.push("fileSaved " + r) })
            menu.dataUpdated.connect(function (u, only) { test.events.push("dataUpdated " + u + " " + only) })
        }

        function cleanup() {
            var dialog = menu.actions.activeDialog
            if (dialog)
                dialog.destroy()
        }

        // Answers the open question or message: true for Yes/Ok, false for No.
        function answer(yes) {
            var dialog = menu.actions.activeDialog
            verify(dialog, "a question is open")
            if (yes)
                dialog.accept()
            else
                dialog.standardButton(Dialog.No).clicked()
        }

        function openFacility(url) {
            menu.openFile(url)
            fakeConnection.finished(0)
            compare(menu.facilityUrl, url)
        }

        // The window follows the back end: a failure that left the installation as it was keeps
        // its file and save state; one that changed the installation drops both.
        function test_failedLoad_data() {
            return [
                { tag: "reading keeps previous", result: 1, touched: false, keeps: true },
                { tag: "pending keeps previous", result: 7, touched: false, keeps: true },
                { tag: "processing, model untouched", result: 3, touched: false, keeps: true },
                { tag: "processing, model changed", result: 3, touched: true, keeps: false },
                { tag: "writing status, model changed", result: 2, touched: true, keeps: false }
            ]
        }

        // A failed load shows an error and never adopts the URL, so no save writes over it.
        function test_failedLoad(data) {
            openFacility("file:///tmp/good.ktc")
            menu.dataChanged = true
            menu.openFile("file:///tmp/bad.ktc")
            if (data.touched)
                fakeConnection.dataChanged()
            fakeConnection.finished(data.result)
            var dialog = menu.actions.activeDialog
            verify(dialog.title.indexOf("Error!") >= 0)
            verify(dialog.detailedText.indexOf(String(data.result)) >= 0)
            compare(menu.facilityUrl, data.keeps ? "file:///tmp/good.ktc" : "")
            compare(menu.dataChanged, data.keeps)
            verify(menu.loadFinished)
            compare(AppSettings.getVal("unclosedSession"), menu.facilityUrl)
        }

        function test_loadRefusedAtStartIsAnError() {
            fakeConnection.startResult = 7
            menu.openFile("file:///tmp/x.ktc")
            verify(menu.actions.activeDialog.title.indexOf("Error!") >= 0)
            compare(menu.facilityUrl, "")
            verify(!menu.actions.busy)
        }

        function test_failedReopenEmptiesSession() {
            AppSettings.setVal("unclosedSession", "file:///tmp/gone.ktc")
            menu.openFile("file:///tmp/gone.ktc")
            fakeConnection.finished(1)
            compare(AppSettings.getVal("unclosedSession"), "")
        }

        function test_loadOrder() {
            var progress = []
            menu.progress.connect(function (v) { progress.push(v) })
            menu.openFile("file:///tmp/a.ktc")
            verify(!menu.loadFinished)
            fakeConnection.progress(40)
            fakeConnection.finished(0)
            compare(progress, [40, 0])
            compare(events[0], "dataUpdated file:///tmp/a.ktc false")
            compare(events[1], "dataUpdated a true")
            verify(menu.loadFinished)
            // Signals of later operations no longer reach the finished load.
            fakeConnection.finished(3)
            compare(menu.facilityUrl, "file:///tmp/a.ktc")
        }

        function test_versionDialogs_data() {
            return [
                { tag: "constrained", result: 4, title: "red" },
                { tag: "greater", result: 6, title: "orange" },
                { tag: "different", result: 5, title: "" }
            ]
        }

        function test_versionDialogs(data) {
            menu.openFile("file:///tmp/v.ktc")
            fakeConnection.finished(data.result)
            compare(menu.facilityUrl, "file:///tmp/v.ktc")
            var dialog = menu.actions.activeDialog
            if (data.title === "")
                compare(dialog, null)
            else
                verify(dialog.title.indexOf(data.title) >= 0)
        }

        function test_saveResults_data() {
            return [
                { tag: "ok", result: 0, url: "file:///tmp/n", changed: false, finalUrl: "file:///tmp/n.ktc" },
                { tag: "write error", result: 2, url: "file:///tmp/n", changed: true, finalUrl: "file:///tmp/a.ktc" }
            ]
        }

        // Only a successful save moves the location and clears the changes.
        function test_saveResults(data) {
            openFacility("file:///tmp/a.ktc")
            menu.dataChanged = true
            fakeDialogs.answers = [data.url]
            menu.actions.saveAs()
            fakeConnection.finished(data.result)
            compare(menu.facilityUrl, data.finalUrl)
            compare(menu.dataChanged, data.changed)
            if (data.result !== 0)
                verify(menu.actions.activeDialog.title.indexOf("Error!") >= 0)
        }

        function test_cancelledFirstSaveReportsCancel() {
            menu.facilityUrl = "downloaded"
            menu.dataChanged = true
            fakeDialogs.answers = [null]
            menu.saveFile()
            compare(events[events.length - 1], "fileSaved -1")
            verify(menu.dataChanged)
            compare(fakeConnection.calls.length, 0)
        }

        function test_changeDuringSaveStaysUnsaved() {
            openFacility("file:///tmp/a.ktc")
            menu.dataChanged = true
            menu.saveFile()
            compare(fakeHost.status, "Saving...")
            menu.markChanged()
            fakeConnection.finished(0)
            verify(menu.dataChanged)
            compare(fakeHost.status, "")
            compare(events[events.length - 1], "fileSaved 0")
        }

        function test_oneFileActionAtATime() {
            openFacility("file:///tmp/a.ktc")
            menu.dataChanged = true
            menu.saveFile()
            menu.saveFile()
            verify(!menu.autoSave())
            compare(fakeConnection.calls.filter(function (c) { return c.indexOf("save") === 0 }).length, 1)
            fakeConnection.finished(0)
            // The second save runs once the first has ended.
            tryVerify(function () {
                return fakeConnection.calls.filter(function (c) { return c.indexOf("save") === 0 }).length === 2
            })
            fakeConnection.finished(0)
        }

        function test_autoSaveOnlyWithChanges() {
            openFacility("file:///tmp/a.ktc")
            verify(!menu.autoSave())
            compare(fakeConnection.calls, ["load file:///tmp/a.ktc"])
            menu.dataChanged = true
            verify(menu.autoSave())
            fakeConnection.finished(0)
            verify(!menu.dataChanged)
        }

        function test_closeAsksAndWaitsForSave_data() {
            return [
                { tag: "no", yes: false, save: -9, closes: true },
                { tag: "yes saved", yes: true, save: 0, closes: true },
                { tag: "yes failed", yes: true, save: 2, closes: false }
            ]
        }

        function test_closeAsksAndWaitsForSave(data) {
            openFacility("file:///tmp/a.ktc")
            menu.dataChanged = true
            menu.actions.close()
            verify(menu.actions.activeDialog.text.indexOf("save") >= 0)
            answer(data.yes)
            if (data.yes)
                fakeConnection.finished(data.save)
            compare(fakeConnection.calls.indexOf("close") >= 0, data.closes)
            compare(menu.facilityUrl, data.closes ? "" : "file:///tmp/a.ktc")
            compare(menu.dataChanged, !data.closes)
        }

        function test_closeWithoutLocationAsksForOne() {
            menu.facilityUrl = "downloaded"
            menu.dataChanged = true
            fakeDialogs.answers = [null]
            menu.actions.close()
            answer(true)
            // The location dialog was cancelled: nothing is saved, nothing is closed.
            compare(fakeDialogs.asked.length, 1)
            verify(fakeConnection.calls.indexOf("close") < 0)
            verify(menu.dataChanged)
        }

        function test_openAsksBeforeReplacing() {
            openFacility("file:///tmp/a.ktc")
            menu.dataChanged = true
            fakeDialogs.answers = ["file:///tmp/b.ktc"]
            menu.actions.open()
            verify(menu.actions.activeDialog.text.indexOf("save") >= 0)
            answer(false)
            compare(fakeConnection.calls[fakeConnection.calls.length - 1], "load file:///tmp/b.ktc")
            fakeConnection.finished(0)
            compare(menu.facilityUrl, "file:///tmp/b.ktc")
            verify(!menu.dataChanged)
        }

        function test_importGivesOnlyAName() {
            fakeDialogs.answers = ["file:///tmp/site.xlsx"]
            menu.actions.importXlsx()
            verify(!menu.loadFinished)
            fakeBridge.finished(0)
            compare(menu.facilityUrl, "site.ktc")
            verify(menu.loadFinished)
            // The first save asks for a target instead of writing over the workbook.
            menu.dataChanged = true
            fakeDialogs.answers = [null]
            menu.saveFile()
            compare(fakeDialogs.asked.length, 2)
            verify(fakeDialogs.asked[1].save)
            compare(fakeConnection.calls.length, 0)
        }

        function test_importTellsWhatItLeftOut() {
            fakeDialogs.answers = ["file:///tmp/site.xlsx"]
            menu.actions.importXlsx()
            var entry = 'Sheet "<b>Devices</b>", row 4: reason'
            fakeBridge.rowsLeftOut({ rows: 2, duplicates: 1, maneuvers: 0, blocks: 5, groupNumbers: 0,
                                     rulesRemoved: 3, emptied: 1 }, [entry])
            fakeBridge.finished(0)
            compare(menu.facilityUrl, "site.ktc")
            var dialog = menu.actions.activeDialog
            verify(dialog && dialog.visible)
            verify(dialog.width > 0 && dialog.height > 0)
            // Each kind that has any, counted as what it is.
            verify(dialog.text.indexOf("Rows that could not be read and were left out: 2") >= 0, dialog.text)
            verify(dialog.text.indexOf("earlier row: 1") >= 0, dialog.text)
            verify(dialog.text.indexOf("Cause and effect blocks left out: 5") >= 0, dialog.text)
            verify(dialog.text.indexOf("not in the workbook: 3") >= 0, dialog.text)
            verify(dialog.text.indexOf("Maneuvers kept with no cause and no effect: 1") >= 0, dialog.text)
            verify(dialog.text.indexOf("Maneuvers that could not be read") < 0, dialog.text)
            verify(dialog.text.indexOf("Group memberships") < 0, dialog.text)
            // The workbook's texts show as typed, in the list.
            var list = findChild(dialog.contentItem, "entryList")
            verify(list && list.visible)
            compare(list.count, 1)
            var shown = findChild(list.contentItem, "entry")
            compare(shown.text, entry)
            compare(shown.textFormat, Text.PlainText)
            answer(true)
            // An import that left nothing out says nothing (once the question about the
            // unsaved first import is answered).
            fakeDialogs.answers = ["file:///tmp/site.xlsx"]
            menu.actions.importXlsx()
            answer(false)
            fakeBridge.finished(0)
            compare(menu.actions.activeDialog, null)
        }

        // The import's notes are told whether or not it left anything out, below the counts,
        // as typed.
        function test_importTellsItsNotes_data() {
            return [
                { tag: "nothing left out", counts: null },
                { tag: "with rows left out", counts: { rows: 1 } }
            ]
        }

        function test_importTellsItsNotes(data) {
            fakeDialogs.answers = ["file:///tmp/site.xlsx"]
            menu.actions.importXlsx()
            var notes = ['Kept from the open installation, as a workbook does not carry them: the installation\'s '
                         + 'name, "<b>Hotel</b>".', "A rule belongs to a maneuver the installation does not hold."]
            if (data.counts)
                fakeBridge.rowsLeftOut(data.counts, ["Sheet \"Devices\", row 4: reason"])
            fakeBridge.importNotes(notes)
            fakeBridge.finished(0)
            var dialog = menu.actions.activeDialog
            verify(dialog && dialog.visible)
            compare(dialog.title, "Workbook imported")
            var lines = data.counts ? ["Rows that could not be read and were left out: 1"] : []
            compare(dialog.text, lines.concat(['Kept from the open installation, as a workbook does not carry them: '
                                               + 'the installation\'s name, "&lt;b&gt;Hotel&lt;/b&gt;".',
                                               notes[1]]).join("<br>"))
            answer(true)
        }

        function test_failedImport_data() {
            return [
                { tag: "installation kept", touched: false },
                { tag: "installation changed", touched: true }
            ]
        }

        function test_failedImport(data) {
            openFacility("file:///tmp/a.ktc")
            menu.dataChanged = true
            fakeDialogs.answers = ["file:///tmp/site.xlsx"]
            menu.actions.importXlsx()
            answer(false)
            if (data.touched)
                fakeConnection.dataChanged()
            fakeBridge.finished(5)
            verify(menu.actions.activeDialog.title.indexOf("Error!") >= 0)
            compare(menu.facilityUrl, data.touched ? "" : "file:///tmp/a.ktc")
            compare(menu.dataChanged, !data.touched)
        }

        function test_failedExportShowsError() {
            openFacility("file:///tmp/a.ktc")
            fakeDialogs.answers = ["file:///tmp/out.pdf"]
            menu.actions.exportDocument("pdf")
            compare(fakeBridge.calls, ["pdf file:///tmp/out.pdf"])
            fakeBridge.finished(1)
            verify(menu.actions.activeDialog.title.indexOf("Error!") >= 0)
            verify(!fakeHost.busy)
        }

        function test_documentJobRefusedToStart() {
            openFacility("file:///tmp/a.ktc")
            fakeBridge.starts = false
            fakeDialogs.answers = ["file:///tmp/out.xlsx"]
            menu.actions.exportDocument("xlsx")
            verify(menu.actions.activeDialog.title.indexOf("Error!") >= 0)
            verify(!menu.actions.busy)
            verify(!fakeHost.busy)
        }

        function test_deleteUnsavedDeletesNoFile() {
            menu.facilityUrl = "site.ktc"
            menu.actions.remove()
            answer(true)
            compare(fakeConnection.calls, ["close"])
            compare(menu.facilityUrl, "")
        }

        function test_newFacility() {
            openFacility("file:///tmp/a.ktc")
            menu.dataChanged = true
            menu.actions.newFacility()
            var nameDialog = menu.actions.activeDialog
            verify(!nameDialog.valid)
            nameDialog.field.text = "x"
            verify(!nameDialog.valid)
            nameDialog.field.text = "new site.ktc"
            verify(nameDialog.valid)
            nameDialog.accept()
            // Unsaved changes are asked about before the facility is replaced.
            verify(menu.actions.activeDialog.text.indexOf("save") >= 0)
            answer(false)
            compare(fakeConnection.calls.slice(1), ["close", "new new site.ktc"])
            compare(menu.facilityUrl, "new site.ktc")
        }
    }
}
