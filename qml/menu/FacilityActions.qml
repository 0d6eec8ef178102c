import QtQuick
import QtQuick.Controls
import Tools 1.0
import tools
import "qrc:/tools/common.js" as Common
import "qrc:/tools/question.js" as Question
import "qrc:/tools/openEdit.js" as OpenEdit
import "facilityRules.js" as Rules

// The file and document actions of the side menu. One action runs at a time: a request that
// arrives while another runs (or while a panel transfer runs) waits for its turn.
Item {
    id: actions

    property var menu                 // the side menu: facilityUrl, dataChanged, loadFinished, signals
    property var host                 // setBusyIndicator(bool), setStatusMsg(text)
    property var connection           // PanelConnectionMgr of the side menu
    property var bridge: null
    property var dialogParent
    property var fileDialogs          // chooseFile(options, accepted(url), rejected())
    property bool transferRunning: false
    readonly property bool wasm: (typeof platformOS === "undefined" ? -1 : parseInt(platformOS)) === Tools.Wasm

    property bool busy: false
    property var waiting: []
    property bool saving: false
    property bool changedWhileSaving: false
    property var activeDialog: null

    // --- turn keeping -------------------------------------------------------

    // Runs `action(release)` when no other file action or transfer runs; `release` ends the turn.
    // A text still being typed in the window is committed as the turn starts, as a click
    // elsewhere commits it: the action saves, sends, exports or asks about what the installer
    // typed. `leaveEdit` leaves it being typed (auto-save, which the installer did not ask for).
    function exclusive(action, leaveEdit) {
        if (busy || transferRunning) {
            waiting.push({ action: action, leaveEdit: leaveEdit })
            return
        }
        busy = true
        if (!leaveEdit)
            OpenEdit.commit(Window.window, Overlay.overlay)
        var released = false
        action(function () {
            if (released)
                return
            released = true
            busy = false
            Qt.callLater(actions.runNext)
        })
    }

    function runNext() {
        if (busy || transferRunning || waiting.length === 0)
            return
        var next = waiting.shift()
        exclusive(next.action, next.leaveEdit)
    }

    onTransferRunningChanged: if (!transferRunning) Qt.callLater(runNext)

    // A change reported while a save runs keeps the facility marked as changed afterwards.
    function noteChange() {
        if (saving)
            changedWhileSaving = true
    }

    // --- dialogs ------------------------------------------------------------

    function setBusy(on) {
        if (host)
            host.setBusyIndicator(on)
    }

    function setStatus(text) {
        if (host)
            host.setStatusMsg(text)
    }

    // destructive: Yes removes something, so Enter answers No (see InfoDialog).
    // Returns the dialog shown, or null.
    function showMessage(title, text, buttons, detail, answered, destructive) {
        var dialog = Common.load_dinamic_obj("/widgets/InfoDialog.qml", dialogParent)
        if (!dialog) {
            // No answer at all: callers treat it as neither Yes nor No.
            if (answered)
                answered(undefined)
            return null
        }
        dialog.title = title
        dialog.text = text
        dialog.buttons = buttons
        if (detail)
            dialog.detailedText = detail
        dialog.destructive = destructive === true
        activeDialog = dialog
        dialog.selected.connect(function (value) {
            if (actions.activeDialog === dialog)
                actions.activeDialog = null
            dialog.destroy()
            if (answered)
                answered(value)
        })
        dialog.open()
        return dialog
    }

    // reason: why the file could not be read or written, in the system's or the reader's
    // words; shown as written, under the text.
    function showError(text, code, document, reason) {
        var shown = reason ? text + "<br>" + Common.escapeMarkup(reason) : text
        showMessage(qsTr("<font color='red'>Error!</font>"), shown, Dialog.Ok, Rules.errorDetail(code, document))
    }

    // Connects a one-shot handler to the bridge's finished, starts the job, and reports a
    // job that refused to start as a failure.
    function runDocumentJob(start, onFinished) {
        var done = false
        var handler = function (status) {
            bridge.finished.disconnect(handler)
            done = true
            onFinished(status)
        }
        bridge.finished.connect(handler)
        if (!start() && !done) {
            bridge.finished.disconnect(handler)
            onFinished(Rules.Status.ErrorWritingFile)
        }
    }

    // A Yes/No question whose answer runs one of branches.yes, .no and .dismissed (question.js):
    // Escape or a question that cannot be shown runs neither Yes nor No.
    function ask(title, text, branches, destructive) {
        showMessage(title, text, Dialog.Yes | Dialog.No, "", function (value) { Question.run(value, branches) },
                    destructive)
    }

    // Installation files unless the action names other files (see FileChooser).
    function choose(options, accepted, rejected) {
        fileDialogs.chooseFile(options, accepted, rejected)
    }

    // --- unsaved changes ----------------------------------------------------

    // Calls `proceed(true)` once the changes are saved or the user drops them with No;
    // `proceed(false)` when the question is dismissed (Escape) or the save did not complete,
    // so nothing is thrown away.
    function askToSave(proceed) {
        if (!menu.dataChanged) {
            proceed(true)
            return
        }
        ask(qsTr("<font color='blue'>Information</font>"), qsTr("Do you want to save file?"), {
            yes: function () { saveInner(true, function (result) { proceed(result === Rules.Status.Ok) }) },
            no: function () { proceed(true) },
            dismissed: function () { proceed(false) }
        })
    }

    // --- load ---------------------------------------------------------------

    // Notes whether the installation model changes while a job runs: a failed job that left
    // it untouched keeps the current facility, its file and its save state.
    function watchModel() {
        var watch = { touched: false }
        var onChange = function () { watch.touched = true }
        connection.dataChanged.connect(onChange)
        watch.stop = function () { connection.dataChanged.disconnect(onChange) }
        return watch
    }

    function loadUrl(url, release) {
        menu.loadFinished = false
        var watch = watchModel()
        var onProgress = function (value) { menu.progress(value) }
        var onFinished = function (result) {
            connection.progress.disconnect(onProgress)
            connection.finished.disconnect(onFinished)
            watch.stop()
            finishLoad(String(url), result, watch.touched)
            release()
        }
        connection.progress.connect(onProgress)
        connection.finished.connect(onFinished)
        var started = connection.loadFacility(url)
        if (started !== Rules.Status.Ok) {
            connection.progress.disconnect(onProgress)
            connection.finished.disconnect(onFinished)
            watch.stop()
            finishLoad(String(url), started, watch.touched)
            release()
        }
    }

    function finishLoad(url, result, touched) {
        menu.progress(0)
        setBusy(false)
        if (Rules.loadAdopted(result)) {
            menu.dataUpdated(url, false)
            menu.facilityUrl = url
            // What an opened file left out (memberships past the limit) is told with it. The
            // installation then differs from its file: it is unsaved, so Save keeps it and a
            // close asks first.
            var leftOut = connection.fileError()
            menu.dataChanged = !!leftOut
            var message = Rules.versionMessage(result)
            // Rules the file holds as written that the maneuver screens cannot show are named
            // too; they change nothing of the file.
            var notShown = connection.rulesNotShownNote()
            var told = [leftOut, notShown].filter(function (note) { return note !== "" })
                                          .map(function (note) { return Common.escapeMarkup(note).replace(/\n/g, "<br>") })
                                          .join("<br>")
            if (message)
                showMessage(message.title, told ? message.text + "<br>" + told : message.text, Dialog.Ok)
            else if (leftOut)
                showMessage(qsTr("The facility file was opened with changes."), told, Dialog.Ok)
            else if (told)
                showMessage(qsTr("The facility file was opened."), told, Dialog.Ok)
        } else {
            showError(qsTr("The facility file could not be opened."), result, false, connection.fileError())
            if (touched)
                forgetFacility()
            // The stored session names the facility that is open now, so a file that failed
            // to reopen is not offered again.
            menu.storeSession()
        }
        menu.loadFinished = true
    }

    // The installation on screen is no longer the one of the current file.
    function forgetFacility() {
        menu.facilityUrl = ""
        menu.dataChanged = false
        menu.dataUpdated("", false)
    }

    function openFile(url) {
        exclusive(function (release) { loadUrl(url, release) })
    }

    function open() {
        exclusive(function (release) {
            if (wasm) {
                openInBrowser(release)
                return
            }
            choose({}, function (url) {
                askToSave(function (go) {
                    if (!go) {
                        release()
                        return
                    }
                    setBusy(true)
                    loadUrl(url, release)
                })
            }, release)
        })
    }

    function openInBrowser(release) {
        askToSave(function (go) {
            if (!go) {
                release()
                return
            }
            var tools = Qt.createQmlObject("import Tools 1.0; Tools {}", actions)
            tools.fileOpened.connect(function (filename, data) {
                menu.loadFinished = false
                var watch = watchModel()
                var result = connection.processFacility(data)
                watch.stop()
                finishLoad(filename, result, watch.touched)
                tools.destroy()
            })
            tools.openFile("Configuration file (*.ktc)")
            release()
        })
    }

    // --- save ---------------------------------------------------------------

    function saveFile(leaveEdit) {
        exclusive(function (release) { saveInner(true, function () { release() }) }, leaveEdit)
    }

    // Auto-save writes only unsaved changes and never waits behind another action. A text
    // being typed stays open: it is not the installer's yet.
    function autoSave() {
        if (busy || transferRunning || !menu.dataChanged)
            return false
        saveFile(true)
        return true
    }

    function saveInner(announce, done) {
        console.debug("Saving file", menu.facilityUrl)
        if (Rules.hasLocation(menu.facilityUrl)) {
            write(menu.facilityUrl, announce, done)
            return
        }
        if (wasm) {
            askName(function (name) {
                menu.facilityUrl = name
                writeInBrowser(announce, done)
            }, function () {
                finishSave(Rules.Cancelled, announce, done)
            })
            return
        }
        choose({ save: true, currentFile: menu.facilityUrl },
               function (url) { write(String(url), announce, done) },
               function () { finishSave(Rules.Cancelled, announce, done) })
    }

    function finishSave(result, announce, done) {
        if (announce)
            menu.fileSaved(result)
        done(result)
    }

    function write(url, announce, done) {
        setBusy(true)
        setStatus(qsTr("Saving..."))
        saving = true
        changedWhileSaving = false
        var onProgress = function (value) { menu.progress(value) }
        var onFinished = function (result) {
            connection.progress.disconnect(onProgress)
            connection.finished.disconnect(onFinished)
            saving = false
            if (result === Rules.Status.Ok) {
                menu.facilityUrl = Rules.withExtension(url)
                menu.dataChanged = changedWhileSaving
            } else {
                console.error("Error saving file. Code:", result)
                showError(qsTr("The facility file could not be saved."), result, false, connection.fileError())
            }
            setBusy(false)
            setStatus("")
            menu.progress(0)
            finishSave(result, announce, done)
        }
        connection.progress.connect(onProgress)
        connection.finished.connect(onFinished)
        if (!connection.saveFacility(url))
            onFinished(Rules.Status.PendingOperation)
    }

    function writeInBrowser(announce, done) {
        var data = connection.getFacility(true)
        // No bytes: the installation is larger than any project file the program opens again.
        if (data.byteLength === 0) {
            finishSave(Rules.Status.ErrorWritingFile, announce, done)
            return
        }
        var tools = Qt.createQmlObject("import Tools 1.0; Tools {}", actions)
        tools.saveFile(data, Rules.lastSegment(menu.facilityUrl))
        tools.destroy()
        menu.dataChanged = false
        finishSave(Rules.Status.Ok, announce, done)
    }

    function saveAs() {
        exclusive(function (release) {
            choose({ save: true, currentFile: menu.facilityUrl },
                   function (url) { write(String(url), false, function () { release() }) },
                   release)
        })
    }

    // --- new, close, delete -------------------------------------------------

    function closingSteps() {
        connection.closeFacility()
        if (menu.facilityUrl !== "")
            menu.facilityUrl = ""
        else
            menu.dataUpdated(menu.facilityUrl, false)
        menu.dataChanged = false
        menu.dataUpdated("", false)
    }

    function close() {
        exclusive(function (release) {
            askToSave(function (go) {
                if (go)
                    closingSteps()
                release()
            })
        })
    }

    function newFacility() {
        exclusive(function (release) {
            askName(function (name) {
                askToSave(function (go) {
                    if (go) {
                        closingSteps()
                        menu.facilityUrl = name
                        connection.newFacility(name)
                        menu.dataUpdated(name, false)
                    }
                    release()
                })
            }, release)
        })
    }

    function remove() {
        exclusive(function (release) {
            var url = menu.facilityUrl
            ask(qsTr("<font color='orange'>Attention!</font>"),
                qsTr("<font>Are you sure you want to delete facility<br><b>%1</b>?</font>").arg(Common.escapeMarkup(Rules.baseName(url))),
                {
                    yes: function () {
                        // A facility that was never saved has no file to delete.
                        if (Rules.hasLocation(url) && !connection.deleteFacility(url))
                            showError(qsTr("The facility file could not be deleted."), Rules.Status.ErrorWritingFile)
                        closingSteps()
                        release()
                    },
                    no: release,
                    dismissed: release
                }, true)
        })
    }

    // The facility-name dialog: Ok only while the whole text is a valid file name.
    function askName(accepted, rejected) {
        var dialog = Common.load_dinamic_obj("/menu/FacilityNameDialog.qml", dialogParent)
        if (!dialog) {
            rejected()
            return
        }
        activeDialog = dialog
        dialog.accepted.connect(function () {
            var name = dialog.currentText()
            actions.activeDialog = null
            dialog.destroy()
            accepted(name)
        })
        dialog.rejected.connect(function () {
            actions.activeDialog = null
            dialog.destroy()
            rejected()
        })
    }

    // --- workbooks and report -----------------------------------------------

    function importXlsx() {
        exclusive(function (release) {
            if (wasm) {
                importInBrowser(release)
                return
            }
            choose({ nameFilters: [qsTr("Excel file (*.xlsx)")], title: qsTr("Select excel file to import") },
                   function (url) {
                       askToSave(function (go) {
                           if (!go) {
                               release()
                               return
                           }
                           setBusy(true)
                           runImport(String(url), url, undefined, release)
                       })
                   }, release)
        })
    }

    function runImport(name, url, data, release) {
        menu.loadFinished = false
        var leftOut = null
        var notes = []
        var onLeftOut = function (counts, entries) {
            leftOut = { counts: counts, entries: entries }
        }
        var onNotes = function (told) {
            for (var i = 0; i < told.length; ++i)
                notes.push(told[i])
        }
        bridge.rowsLeftOut.connect(onLeftOut)
        bridge.importNotes.connect(onNotes)
        var watch = watchModel()
        runDocumentJob(function () {
            return data === undefined ? bridge.importXlsx(url) : bridge.importXlsx("", data)
        }, function (status) {
            bridge.rowsLeftOut.disconnect(onLeftOut)
            bridge.importNotes.disconnect(onNotes)
            watch.stop()
            setBusy(false)
            if (status === Rules.Job.Ok) {
                menu.facilityUrl = Rules.importedName(name)
                // What is on screen is in no project file yet: Save and quitting offer to keep it.
                menu.dataChanged = true
                menu.dataUpdated(menu.facilityUrl, false)
                if (leftOut || notes.length > 0)
                    showImported(leftOut, notes)
            } else {
                showError(qsTr("The workbook could not be imported."), status, true, bridge.fileError())
                if (watch.touched)
                    forgetFacility()
            }
            menu.loadFinished = true
            release()
        })
    }

    // The counts of what an import left out, each kind that has any, above a list of every
    // one; the entries hold the workbook's own texts, which the list shows as typed. Below the
    // counts, the import's notes (what it kept from the open installation, rules no maneuver
    // screen shows), told even when nothing was left out.
    function showImported(leftOut, notes) {
        var counts = leftOut ? leftOut.counts : {}
        var lines = [
            [counts.rows, qsTr("Rows that could not be read and were left out: %1")],
            [counts.duplicates, qsTr("Rows left out because they repeat an element of an earlier row: %1")],
            [counts.maneuvers, qsTr("Maneuvers that could not be read and were left out, with their causes and effects: %1")],
            [counts.blocks, qsTr("Cause and effect blocks left out: %1")],
            [counts.groupNumbers, qsTr("Group memberships left out: %1")],
            [counts.rulesRemoved, qsTr("Rules removed because the element they name is not in the workbook: %1")],
            [counts.emptied, qsTr("Maneuvers kept with no cause and no effect: %1")],
            [counts.hiddenEmpty, qsTr("Maneuvers and rules given a new one's values as a hidden cell was empty: %1")],
            [counts.defaulted, qsTr("New elements, which the open installation did not hold, given a new element's values: %1")],
            [counts.typeReset, qsTr("Devices whose changed Type gave them a new device's values: %1")],
            [counts.rowless, qsTr("Zones, areas and groups kept for the elements that name them, with no row of their own: %1")],
            [counts.ignored, qsTr("Cells holding text the import does not use, which it ignored: %1")]
        ].filter(function (line) { return line[0] > 0 })
         .map(function (line) { return line[1].arg(line[0]) })
         .concat(notes)
         .map(function (line) { return Common.escapeMarkup(line) })
        var dialog = showMessage(qsTr("Workbook imported"), lines.join("<br>"), Dialog.Ok)
        if (dialog && leftOut)
            dialog.entries = leftOut.entries
    }

    function importInBrowser(release) {
        askToSave(function (go) {
            if (!go) {
                release()
                return
            }
            var tools = Qt.createQmlObject("import Tools 1.0; Tools {}", actions)
            tools.fileOpened.connect(function (filename, data) {
                tools.destroy()
                actions.exclusive(function (inner) { runImport(filename, "", data, inner) })
            })
            tools.openFile("Excel file (*.xlsx)")
            release()
        })
    }

    function exportDocument(kind) {
        var pdf = kind === "pdf"
        exclusive(function (release) {
            if (wasm) {
                exportInBrowser(pdf, release)
                return
            }
            choose({ save: true,
                     nameFilters: [pdf ? qsTr("PDF file (*.pdf)") : qsTr("Excel file (*.xlsx)")],
                     defaultSuffix: pdf ? "pdf" : "xlsx",
                     title: pdf ? qsTr("Select PDF file to export") : qsTr("Select excel file to export") },
                   function (url) {
                       setBusy(true)
                       var onProgress = function (value) { menu.progress(value) }
                       if (pdf)
                           bridge.progress.connect(onProgress)
                       runDocumentJob(function () {
                           return pdf ? bridge.exportPdf(url) : bridge.exportXlsx(url)
                       }, function (status) {
                           if (pdf)
                               bridge.progress.disconnect(onProgress)
                           menu.progress(0)
                           setBusy(false)
                           if (status !== 0)
                               showError(pdf ? qsTr("The report could not be exported.")
                                             : qsTr("The workbook could not be exported."), status, true,
                                         bridge.fileError())
                           release()
                       })
                   }, release)
        })
    }

    function exportInBrowser(pdf, release) {
        setBusy(true)
        var onData = function (data) {
            bridge.dataAvailable.disconnect(onData)
            var name = Rules.baseName(menu.facilityUrl) + (pdf ? ".html" : ".xlsx")
            var tools = Qt.createQmlObject("import Tools 1.0; Tools {}", actions)
            tools.saveFile(data, name)
            tools.destroy()
            setBusy(false)
            menu.dataUpdated(Rules.baseName(name), true)
            release()
        }
        bridge.dataAvailable.connect(onData)
        // Without a file the job ends before it returns: false means no data came.
        if (!(pdf ? bridge.exportPdf("") : bridge.exportXlsx(""))) {
            bridge.dataAvailable.disconnect(onData)
            setBusy(false)
            showError(pdf ? qsTr("The report could not be exported.") : qsTr("The workbook could not be exported."),
                      Rules.Status.ErrorWritingFile, true, bridge.fileError())
            release()
        }
    }
}
