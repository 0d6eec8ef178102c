import QtQuick
import QtQuick.Controls
import QtTest
import AppSettings 1.0
import Defines 1.0
import menu
import "waits.js" as Waits

// The side menu's file actions on the real back end, in a scratch folder.
Item {
    id: scene
    width: 1200
    height: 800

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
        property string status: ""
        property var statuses: []
        function setBusyIndicator(value) {}
        function setStatusMsg(text) { status = text; statuses.push(text) }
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
        name: "MainFileActions"
        when: windowShown

        property var menu: null
        property var events: []

        function init() {
            mainFiles.clear()
            fakeDialogs.answers = []
            fakeDialogs.asked = []
            fakeHost.statuses = []
            events = []
            menu = createTemporaryObject(sideMenuComponent, scene)
            verify(menu.panelConnection, "the connection manager is registered")
            verify(menu.entityBridge, "the installation bridge is registered")
            menu.panelConnection.closeFacility()
            menu.progress.connect(function (v) { test.events.push("progress " + v) })
            menu.fileSaved.connect(function (r) { test.events.push("fileSaved " + r) })
            menu.dataUpdated.connect(function (u, only) { test.events.push("dataUpdated " + u + " " + only) })
            menu.loadFinishedChanged.connect(function () { test.events.push("loadFinished " + menu.loadFinished) })
        }

        function cleanup() {
            var dialog = menu.actions.activeDialog
            if (dialog)
                dialog.destroy()
        }

        function idle() {
            tryCompare(menu.actions, "busy", false, Waits.timeout)
        }

        function facilities() {
            return menu.entityBridge.getCounter(Defines.FACILITY)
        }

        function makeFacility(name) {
            menu.actions.newFacility()
            menu.actions.activeDialog.field.text = name
            menu.actions.activeDialog.accept()
            idle()
            compare(facilities(), 1)
        }

        function saveAsFirst(name) {
            menu.dataChanged = true
            fakeDialogs.answers = [mainFiles.url(name)]
            menu.saveFile()
            idle()
        }

        function test_newThenSaveAddsExtension() {
            makeFacility("site.ktc")
            compare(menu.facilityUrl, "site.ktc")
            events = []
            saveAsFirst("site")
            verify(mainFiles.exists("site.ktc"))
            verify(!mainFiles.exists("site"))
            compare(menu.facilityUrl, String(mainFiles.url("site.ktc")))
            verify(!menu.dataChanged)
            // Progress ends at 0 before the save is reported.
            compare(events[events.length - 1], "fileSaved 0")
            compare(events[events.length - 2], "progress 0")
            compare(fakeHost.statuses, ["Saving...", ""])
        }

        function test_saveKeepsLocation() {
            makeFacility("site.ktc")
            saveAsFirst("site.ktc")
            var url = menu.facilityUrl
            menu.dataChanged = true
            menu.saveFile()
            idle()
            compare(menu.facilityUrl, url)
            compare(mainFiles.list(), ["site.ktc"])
        }

        function test_openOrder() {
            makeFacility("site.ktc")
            saveAsFirst("site.ktc")
            var url = menu.facilityUrl
            menu.actions.close()
            idle()
            compare(facilities(), 0)
            events = []
            menu.openFile(url)
            idle()
            compare(facilities(), 1)
            compare(menu.facilityUrl, url)
            compare(events[0], "loadFinished false")
            compare(events[events.length - 1], "loadFinished true")
            var reload = events.indexOf("dataUpdated " + url + " false")
            verify(reload > 0)
            verify(events.indexOf("progress 0") < reload)
            compare(menu.actions.activeDialog, null)
        }

        function test_saveAsMovesLocation() {
            makeFacility("site.ktc")
            saveAsFirst("a.ktc")
            fakeDialogs.answers = [mainFiles.url("b")]
            menu.actions.saveAs()
            idle()
            compare(menu.facilityUrl, String(mainFiles.url("b.ktc")))
            compare(mainFiles.list(), ["a.ktc", "b.ktc"])
        }

        function test_closeAndDelete() {
            makeFacility("site.ktc")
            saveAsFirst("site.ktc")
            menu.actions.remove()
            menu.actions.activeDialog.accept()
            idle()
            verify(!mainFiles.exists("site.ktc"))
            compare(menu.facilityUrl, "")
            compare(facilities(), 0)
        }

        function test_failedLoads_data() {
            return [
                { tag: "missing file", keeps: true },
                { tag: "not a facility", text: "this is no facility", keeps: true },
                // The reason is shown, not only logged.
                { tag: "no rule list", keeps: true, reason: "The file holds no rule list.",
                  text: '{"settings":{},"panels":{"0":{"settings":{}}},"areas":{},"groups":{},"vmodules":{}}' }
            ]
        }

        function test_failedLoads(data) {
            makeFacility("site.ktc")
            saveAsFirst("good.ktc")
            var good = menu.facilityUrl
            if (data.text)
                mainFiles.write("bad.ktc", data.text)
            menu.openFile(mainFiles.url("bad.ktc"))
            idle()
            verify(menu.actions.activeDialog.title.indexOf("Error!") >= 0)
            if (data.reason)
                verify(menu.actions.activeDialog.text.indexOf(data.reason) >= 0, menu.actions.activeDialog.text)
            compare(menu.facilityUrl, data.keeps ? good : "")
            verify(!menu.dataChanged)
            // Nothing was written over either file.
            verify(mainFiles.exists("good.ktc"))
            compare(mainFiles.read("bad.ktc"), data.text || "")
        }

        function test_failedSaveKeepsState() {
            makeFacility("site.ktc")
            saveAsFirst("good.ktc")
            var good = menu.facilityUrl
            menu.dataChanged = true
            fakeDialogs.answers = [mainFiles.url("missing-folder/other")]
            menu.actions.saveAs()
            idle()
            verify(menu.actions.activeDialog.title.indexOf("Error!") >= 0)
            // The system's reason is shown, not only that the save failed.
            verify(menu.actions.activeDialog.text.indexOf("No such file or directory") >= 0,
                   menu.actions.activeDialog.text)
            compare(menu.facilityUrl, good)
            verify(menu.dataChanged)
        }

        function test_versionDialogs_data() {
            return [
                { tag: "constrained", version: Defines.SW_VERSION_CONSTRAIN, title: "red" },
                { tag: "greater", version: "99.0.0", title: "orange" },
                { tag: "different", version: "0.9.0", title: "" }
            ]
        }

        function test_versionDialogs(data) {
            makeFacility("site.ktc")
            verify(menu.panelConnection.saveFacility(mainFiles.url("plain.ktc"), false, false))
            var text = mainFiles.read("plain.ktc")
            var changed = text.replace(/"version":"[^"]*"/, "\"version\":\"" + data.version + "\"")
            verify(changed !== text)
            mainFiles.write("old.ktc", changed)
            menu.openFile(mainFiles.url("old.ktc"))
            idle()
            compare(menu.facilityUrl, String(mainFiles.url("old.ktc")))
            var dialog = menu.actions.activeDialog
            if (data.title === "")
                compare(dialog, null)
            else
                verify(dialog.title.indexOf(data.title) >= 0)
        }

        function test_exportThenImport() {
            makeFacility("site.ktc")
            saveAsFirst("site.ktc")
            fakeDialogs.answers = [mainFiles.url("book")]
            menu.actions.exportDocument("xlsx")
            idle()
            verify(mainFiles.exists("book.xlsx"))
            fakeDialogs.answers = [mainFiles.url("report")]
            menu.actions.exportDocument("pdf")
            idle()
            verify(mainFiles.exists("report.pdf"))
            compare(menu.actions.activeDialog, null)

            fakeDialogs.answers = [mainFiles.url("book.xlsx")]
            menu.actions.importXlsx()
            idle()
            // Imported over the open facility, whose settings it keeps: its note says which.
            var note = menu.actions.activeDialog
            verify(note && note.visible)
            compare(note.title, "Workbook imported")
            verify(note.text.indexOf("Kept from the open installation, as a workbook does not carry them: the "
                                     + "installation's name") === 0, note.text)
            note.accept()
            compare(menu.actions.activeDialog, null)
            compare(menu.facilityUrl, "book.ktc")
            var bookSize = mainFiles.size("book.xlsx")
            // The first save after an import asks for a target; the workbook stays as it was.
            menu.dataChanged = true
            fakeDialogs.answers = [null]
            menu.saveFile()
            idle()
            verify(fakeDialogs.asked[fakeDialogs.asked.length - 1].save)
            compare(mainFiles.size("book.xlsx"), bookSize)
            verify(!mainFiles.exists("book.xlsx.ktc"))
        }

        function test_importTellsWhatItLeftOut() {
            makeFacility("site.ktc")
            saveAsFirst("site.ktc")
            verify(mainFiles.makeWorkbook("repeatedrows", "repeated.xlsx"))
            fakeDialogs.answers = [mainFiles.url("repeated.xlsx")]
            menu.actions.importXlsx()
            idle()
            compare(menu.facilityUrl, "repeated.ktc")
            var dialog = menu.actions.activeDialog
            verify(dialog && dialog.visible)
            verify(dialog.width > 0 && dialog.height > 0)
            verify(dialog.text.indexOf("left out: 1") >= 0, dialog.text)
            verify(dialog.text.indexOf("earlier row: 2") >= 0, dialog.text)
            dialog.accept()
            compare(menu.actions.activeDialog, null)
        }

        function test_importOfWrongWorkbook() {
            makeFacility("site.ktc")
            mainFiles.write("wrong.xlsx", "not a workbook")
            fakeDialogs.answers = [mainFiles.url("wrong.xlsx")]
            menu.actions.importXlsx()
            idle()
            verify(menu.actions.activeDialog.title.indexOf("Error!") >= 0)
            // The installation on screen was kept, and so is its name.
            compare(facilities(), 1)
            compare(menu.facilityUrl, "site.ktc")
            verify(menu.loadFinished)
        }
    }
}
