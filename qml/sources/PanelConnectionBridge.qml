import QtQuick
import QtQuick.Controls
import PanelConnectionMgr 1.0
import Defines 1.0
import Tools 1.0
import widgets
import "qrc:/tools/common.js" as Common
import "EditorLogic.js" as Logic

// The user's transfer with the panel: configures its manager from the stored connection of
// the panel the installation holds, runs one download or upload at a time in a status dialog,
// asks for the installer password when access is refused, and reports the outcome to its host.
Item {
    id: rootPanelConnectionBridge

    enum Status { Ok, ErrorConnection }
    enum Type { Upload, Download }

    property bool inProgress: false
    // The connection form shown in the password and connection dialogs.
    property url connectionFormSource: "qrc:/sources/PanelEditor.qml"

    // Outcome of the running attempt not yet reported to the host.
    property bool outcomePending: false
    property bool downloading: false
    // The link of the running attempt was opened (a drop before it means nobody answered).
    property bool linked: false
    property var statusDialog: null
    property var connectionForm: null

    readonly property int editMode: 1

    signal downloaded()
    signal finished(var status)
    signal progress(var value)
    signal dataChanged()
    // The user gave up the attempt (status or password dialog): no finished() follows.
    signal cancelled()

    anchors.fill: parent

    // Sets the manager up from the stored connection of the panel the installation holds, then
    // calls done(true) when the link can be opened, done(false) when not. A USB link takes the
    // port that a fresh search finds now (on a worker thread), not what an earlier search saw.
    function configure(done) {
        var block = panelConnection.getPanelComms(panelConnection.transferPanel())
        var type = Logic.storedConnectionType(block.connectionType, Defines.SERIAL)
        panelConnection.password = block.userPsw !== undefined ? block.userPsw : Defines.DefaultInstallerPsw
        panelConnection.syncDateTime = block.syncDateTime === undefined || block.syncDateTime === true
                || block.syncDateTime === "true"
        if (type === Defines.SERIAL) {
            if (parseInt(platformOS) === Tools.Android) {
                done(false)
                return
            }
            var answer = function (ports) {
                panelConnection.commPortsFound.disconnect(answer)
                if (ports.length === 0) {
                    done(false)
                    return
                }
                panelConnection.url = ports[0]
                panelConnection.connectionType = Defines.SERIAL
                done(true)
            }
            panelConnection.commPortsFound.connect(answer)
            panelConnection.findCommPorts()
            return
        }
        if (type === Defines.TCP_IP) {
            panelConnection.url = block.connectionUrl
            panelConnection.port = block.connectionPort
            panelConnection.connectionType = Defines.TCP_IP
            done(true)
            return
        }
        done(false)
    }

    function downloadAll() {
        startAttempt(true)
    }

    function uploadAll() {
        if (uploadRefused())
            return
        startAttempt(false)
    }

    // An installation an upload cannot carry is refused before any link is opened.
    function uploadRefused() {
        var refusal = panelConnection.uploadRefusal()
        if (refusal === PanelConnectionMgr.OK)
            return false
        var notes = [qsTr("Error uploading: %1").arg(panelConnection.resultToString(refusal)),
                     panelConnection.uploadRefusalNote()]
        refuse(notes.filter(function (note) { return note !== "" }).join("\n"))
        return true
    }

    // Says why no transfer starts, in the status dialog, and reports the attempt failed.
    function refuse(text) {
        downloading = false
        outcomePending = true
        statusDialog = panelConnectionStatus.createObject(rootPanelConnectionBridge)
        statusDialog.title = qsTr("Panel transfer")
        showFailure(text)
        statusDialog.accepted.connect(endAttempt)
        reportOutcome(PanelConnectionBridge.ErrorConnection)
    }

    // The failure text of the running attempt, with what it refused to carry, and what became
    // of the other side: a failed download left the installation as it was, an upload that
    // stopped after the panel was cleared left the panel incomplete.
    function failureText(text) {
        var notes = [text, panelConnection.refusalNote(),
                     downloading ? panelConnection.installationKeptNote() : panelConnection.failedUploadNote()]
        return notes.filter(function (note) { return note !== "" }).join("\n")
    }

    // "Error downloading: reason" or "Error uploading: reason", as the running attempt goes.
    function transferError(reason) {
        return (downloading ? qsTr("Error downloading: %1") : qsTr("Error uploading: %1")).arg(reason)
    }

    // Why the link the manager is set up for cannot be tried; empty when it can. A stored
    // network address is held to the connection form's own rule.
    function linkProblem() {
        return panelConnection.connectionType === Defines.TCP_IP ? Logic.hostRefusal(panelConnection.url) : ""
    }

    function manualConnection(type) {
        console.debug("Unable to connect to the panel")
        if (type === PanelConnectionBridge.Upload && uploadRefused())
            return
        var dialog = openConnectionForm(qsTr("Edit panel connection"), Defines.SERIAL)
        dialog.accepted.connect(function () {
            // A link that cannot work changes nothing: the form is not saved.
            var problem = formLinkRefusal(dialog)
            if (problem !== "") {
                dialog.destroy()
                refuse(problem)
                return
            }
            dialog.save()
            dialog.destroy()
            configure(function (ready) {
                if (!ready)
                    giveUp()
                else if (type === PanelConnectionBridge.Download)
                    downloadAll()
                else
                    uploadAll()
            })
        })
        dialog.rejected.connect(function () {
            dialog.destroy()
            giveUp()
        })
    }

    // Why the link a connection form shows cannot work; empty when it can.
    function formLinkRefusal(dialog) {
        var chosen = dialog.getValue("vyr.connectionType")
        return chosen === undefined ? "" : panelConnection.linkRefusal(Number(chosen))
    }

    // Ends the running attempt as failed, saying why in its status dialog.
    function failAttempt(text) {
        showFailure(failureText(text))
        reportOutcome(PanelConnectionBridge.ErrorConnection)
    }

    function showFailure(text) {
        statusDialog.text = text
        statusDialog.showProgress = false
        statusDialog.ended = true
    }

    // The host hears that no transfer follows, so it can drop what it prepared for one.
    function giveUp() {
        cancelled()
        progress(0)
    }

    function startAttempt(download) {
        downloading = download
        outcomePending = true
        var problem = linkProblem()
        statusDialog = panelConnectionStatus.createObject(rootPanelConnectionBridge)
        // The title names where the link goes, once that is a place the link can use.
        statusDialog.title = problem === "" ? qsTr("Panel transfer (%1)").arg(panelConnection.url) : qsTr("Panel transfer")
        statusDialog.minimumHeight = 220
        statusDialog.accepted.connect(endAttempt)
        if (problem !== "") {
            failAttempt(transferError(problem))
            return
        }
        statusDialog.text = qsTr("Connecting...")
        connectPanel()
    }

    // The status dialog's only way out: its button, its countdown or close().
    function endAttempt() {
        disconnectAll()
        panelConnection.close()
        if (statusDialog) {
            statusDialog.destroy()
            statusDialog = null
        }
        if (outcomePending) {
            outcomePending = false
            giveUp()
        }
    }

    function reportOutcome(status) {
        outcomePending = false
        finished(status)
        progress(0)
    }

    function onPanelConnected() {
        linked = true
        console.debug("Connected to panel")
        statusDialog.text = downloading ? qsTr("Downloading...") : qsTr("Uploading...")
        if (downloading)
            panelConnection.downloadAll()
        else
            panelConnection.uploadAll()
    }

    function onPanelError(code) {
        console.debug(downloading ? "Error downloading:" : "Error uploading:", code)
        disconnectAll()
        panelConnection.close()
        if (code === PanelConnectionMgr.ACCESS_NOT_GRANTED) {
            askPassword()
            return
        }
        failAttempt(transferError(panelConnection.errorToString(code)))
    }

    // Where the link looked for the panel: a network address with its port, or a serial port.
    function unreachedText() {
        if (panelConnection.connectionType === Defines.TCP_IP)
            return qsTr("Error: the panel at %1, port %2, could not be reached").arg(panelConnection.url)
                .arg(panelConnection.port)
        return qsTr("Error: the panel at %1 could not be reached").arg(panelConnection.url)
    }

    function onPanelDisconnected() {
        console.debug(downloading ? "Disconnected downloading" : "Disconnected uploading")
        disconnectAll()
        failAttempt(linked ? qsTr("Error: disconnected") : unreachedText())
    }

    function onPanelFinished(result) {
        console.debug(downloading ? "Download finished" : "Upload finished", result)
        disconnectAll()
        panelConnection.close()
        var ok = result === PanelConnectionMgr.OK
        if (ok && downloading)
            downloaded()
        reportOutcome(ok ? PanelConnectionBridge.Ok : PanelConnectionBridge.ErrorConnection)
        if (ok) {
            // A download that kept rules an upload refuses says so, and stays until closed; so
            // does an upload that carried rules the panel holds under no maneuver.
            var note = downloading ? panelConnection.downloadNote() : panelConnection.uploadNote()
            var done = downloading ? qsTr("Download completed") : qsTr("Upload completed")
            statusDialog.text = note === "" ? done : done + "\n" + note
            if (note === "")
                statusDialog.close(5)
            else
                statusDialog.ended = true
        } else {
            showFailure(failureText(transferError(panelConnection.resultToString(result))))
        }
    }

    function onPanelProgress(value) {
        progress(value)
        statusDialog.progress = value / 100
    }

    function disconnectAll() {
        panelConnection.connected.disconnect(onPanelConnected)
        panelConnection.error.disconnect(onPanelError)
        panelConnection.disconnected.disconnect(onPanelDisconnected)
        panelConnection.finished.disconnect(onPanelFinished)
        panelConnection.progress.disconnect(onPanelProgress)
        inProgress = false
    }

    function connectPanel() {
        panelConnection.connected.connect(onPanelConnected)
        panelConnection.error.connect(onPanelError)
        panelConnection.disconnected.connect(onPanelDisconnected)
        panelConnection.finished.connect(onPanelFinished)
        panelConnection.progress.connect(onPanelProgress)
        inProgress = true
        linked = false
        panelConnection.open()
    }

    function askPassword() {
        var dialog = openConnectionForm(qsTr("Access not granted. Enter the correct password"),
                                        panelConnection.connectionType)
        dialog.accepted.connect(function () {
            var password = dialog.getValue("vyr.userPsw")
            var problem = formLinkRefusal(dialog)
            if (problem === "")
                dialog.save()
            dialog.destroy()
            if (problem !== "") {
                failAttempt(problem)
                return
            }
            // The retry goes where the form points once OK is pressed, never to the link it
            // may have changed: the manager is set up again from the saved block.
            configure(function (ready) {
                // Cancelled on the status dialog while a USB port was searched for.
                if (!statusDialog)
                    return
                if (password !== undefined)
                    panelConnection.password = password
                if (ready)
                    connectPanel()
                else
                    failAttempt(qsTr("Error: disconnected"))
            })
        })
        dialog.rejected.connect(function () {
            dialog.destroy()
            if (statusDialog)
                statusDialog.close()
        })
    }

    // The form edits the link of the panel the transfer carries; saved, it adds no panel beside
    // it (one is made only for an installation that holds none).
    function openConnectionForm(title, connType) {
        var panel = panelConnection.transferPanel()
        var dialog = editDialog.createObject(rootPanelConnectionBridge, { "title": title })
        dialog.setContent(connectionFormSource, connType, panel)
        dialog.load(Common.entityToSrc({ "type": Defines.PANEL, "id": panel }))
        connectionForm = dialog
        return dialog
    }

    PanelConnectionMgr {
        id: panelConnection
        objectName: "panelConnection"
        onDataChanged: {
            if (!rootPanelConnectionBridge.inProgress)
                rootPanelConnectionBridge.dataChanged()
        }
    }

    Component {
        id: panelConnectionStatus
        PanelConnectionStatus {
            objectName: "transferStatusDialog"
            width: 400
            anchors.centerIn: parent
        }
    }

    Component {
        id: editDialog
        DynamicDialog {
            id: formDialog
            objectName: "connectionFormDialog"

            function setContent(source, connType, panel) {
                formLoader.connType = connType
                formLoader.setSource(source, { "mode": rootPanelConnectionBridge.editMode,
                                               "onlyConnection": true, "panel": panel })
            }
            function getValue(role) { return formLoader.item ? formLoader.item.getValue(role) : undefined }
            function save() { return formLoader.item ? formLoader.item.save() : false }
            function load(source) { if (formLoader.item) formLoader.item.load(source) }
            function setData(index, key, value) { if (formLoader.item) formLoader.item.setData(index, key, value) }

            width: rootPanelConnectionBridge.width / 1.3
            // Room for the connection rows also when they wrap on a small window.
            height: Math.min(rootPanelConnectionBridge.height - 20, Math.max(rootPanelConnectionBridge.height / 2, 360))
            anchors.centerIn: parent
            standardButtons: Dialog.Ok | Dialog.Cancel
            okEnabled: formLoader.item !== null && formLoader.item.validation === true
            Component.onDestruction: {
                if (rootPanelConnectionBridge.connectionForm === formDialog)
                    rootPanelConnectionBridge.connectionForm = null
            }

            contentItem: Loader {
                id: formLoader
                property int connType: Defines.SERIAL
                onLoaded: item.connectionType = Qt.binding(function () { return formLoader.connType })
                // Holds the keyboard in the form: Enter presses OK once the form may be saved,
                // a box's text committed first.
                focus: true
                Keys.onReturnPressed: formDialog.pressDefault()
                Keys.onEnterPressed: formDialog.pressDefault()
            }
        }
    }
}
