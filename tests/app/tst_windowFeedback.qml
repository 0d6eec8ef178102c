import QtQuick
import QtQuick.Controls
import QtTest
import Defines 1.0
import EditorTest 1.0
import EntityMgrBridge 1.0
import "editorfacility.js" as Facility

// What the window tells while it works and what it refuses, through its own forms: the
// connection form shows before the ports are known, a typed address that is no host is
// refused in the form, a file dialog offers Save as a name is typed, a file opened with
// changes is unsaved, a transfer that cannot start or is cut short says why and what it kept.
TestCase {
    id: testCase
    name: "WindowFeedback"
    when: windowShown

    MainWindowFixture {
        id: app
        test: testCase
    }

    // The connection form as it stood when the port list came (this handler is connected
    // before any form's own, so it runs first). The transfer's own search, answered before it
    // decides to ask, comes while no form exists and is not the form's.
    property var formAtPorts: null
    Connections {
        target: EntityMgrBridge
        function onCommPortsFound(ports) {
            if (testCase.formAtPorts === null && testCase.connectionForm() !== null)
                testCase.formAtPorts = testCase.connectionFormState()
        }
    }

    property var panel: null

    function init() {
        mainFiles.clear()
        formAtPorts = null
    }

    function cleanup() {
        app.stop()
        if (panel)
            panel.destroy()
        panel = null
    }

    function connectionForm() {
        var bridge = app.window.panelConnectionBridge
        return bridge ? bridge.connectionForm : null
    }

    function urlBox(form) {
        var loader = app.byName("item_vyr.connectionUrl", app.popupItem(form))
        return loader ? loader.item : null
    }

    // OK stays in the form's buttons; it can be pressed only while the form is valid.
    function okEnabled(form) {
        var ok = app.byText("OK", form.footer)
        return ok !== null && ok.enabled
    }

    function connectionFormState() {
        var form = connectionForm()
        var box = form ? urlBox(form) : null
        return { open: form !== null && form.visible, url: box ? box.text : "",
                 ok: form !== null && okEnabled(form) }
    }

    // Upload with no stored connection opens the connection form, in its USB mode.
    function openConnectionForm() {
        app.start()
        app.newFacility("Hospital.ktc")
        app.clickMenu("Upload")
        var form = app.waitPopupNamed("connectionFormDialog")
        app.verifyShown(form)
        return form
    }

    function test_connectionFormShowsBeforePorts() {
        var form = openConnectionForm()
        tryVerify(function () { return formAtPorts !== null }, app.timeout, "the ports are looked for")
        compare(JSON.stringify(formAtPorts), JSON.stringify({ open: true, url: "Looking for ports...", ok: false }),
                "the form was shown, saying it looks for ports, before they were known")
        tryVerify(function () { return urlBox(form).text !== "Looking for ports..." }, app.timeout,
                  "the port found (or its absence) replaces the waiting line")
    }

    function test_typedAddress_data() {
        return [
            { tag: "bare number", url: "47001", offered: false },
            { tag: "two numbers", url: "10.1", offered: false },
            { tag: "dotted quad", url: "192.168.1.20", offered: true },
            { tag: "host name", url: "panel-7.site", offered: true }
        ]
    }

    function test_typedAddress(data) {
        var form = openConnectionForm()
        var combo = app.byName("item_vyr.connectionType", app.popupItem(form)).item
        app.click(combo)
        tryCompare(combo.popup, "opened", true, app.timeout)
        app.clickText("TCP-IP", combo.popup.contentItem)
        tryCompare(combo, "currentText", "TCP-IP")
        var box = urlBox(form)
        app.click(box)
        keyClick(Qt.Key_A, Qt.ControlModifier)
        app.typeText(data.url)
        tryCompare(box, "text", data.url)
        tryCompare(box, "errorTip", data.offered ? "" : "Invalid address")
        if (!data.offered)
            app.verifyInside(app.byName("errorTip", box))
        tryVerify(function () { return okEnabled(form) === data.offered }, app.timeout,
                  data.offered ? "OK is offered" : "OK is not offered")
        app.clickText("Cancel", form.footer)
        app.waitNoPopup()
    }

    // An export's Save is offered as soon as a name is in the field, without Enter.
    function test_fileDialogOffersSaveAsTyped_data() {
        return [
            { tag: "export workbook", action: "Export XLSX", name: "Report.xlsx" },
            { tag: "export report", action: "Export PDF", name: "Report.pdf" }
        ]
    }

    function test_fileDialogOffersSaveAsTyped(data) {
        app.start()
        app.newFacility("Hospital.ktc")
        app.window.sideMenu.fileDialogs.lastFolder = String(mainFiles.folderUrl())
        app.clickSideAction(data.action)
        var dialog = app.waitFileDialog()
        app.verifyShown(dialog)
        var field = app.fileNameField(dialog)
        app.click(field)
        keyClick(Qt.Key_A, Qt.ControlModifier)
        keyClick(Qt.Key_Delete)
        app.typeText(data.name)
        var save = app.byText("Save", app.popupItem(dialog))
        verify(save, "the accept button reads Save")
        tryVerify(function () { return save.enabled }, app.timeout, "Save is offered as the name is typed")
        app.click(save)
        app.waitNoPopup()
        tryVerify(function () { return mainFiles.exists(data.name) }, app.timeout, data.name + " is written")
        tryCompare(app.window.systemBar, "facilityStatus", "", app.timeout)
    }

    function sideEntryEnabled(name) {
        var entry = app.sideEntry(app.valueOfName(name))
        return entry !== null && entry.model.itemEnabled
    }

    // A file of an earlier build lists device 1.1 in five groups: it opens with the fifth
    // membership left out, the note names the device in the window's words, and what opened is
    // unsaved: Save is offered, a close asks, and the saved file opens as it was left.
    function test_fileOpenedWithChangesIsUnsaved() {
        var doc = JSON.parse(Facility.twoPanelProject(Defines.SW_VERSION))
        delete doc.panels["1"]
        doc.groups = {}
        for (var g = 0; g < 5; ++g)
            doc.groups[String(g)] = { txt: "Sirens " + (g + 1), flags: 1, type: Defines.DEVICE, ent: [[0, 1]] }
        verify(mainFiles.write("Groups.ktc", JSON.stringify(doc)))
        app.start()
        app.clickSideAction("Open...")
        app.pickFile("Groups.ktc")
        var note = app.waitPopupNamed("infoDialog")
        app.verifyShown(note)
        compare(note.title, "The facility file was opened with changes.")
        compare(note.text, "Group 5 leaves out its member Device 1 of loop 1 of panel 1, which is already in 4 groups, "
                + "as many as an element can be in.")
        app.clickText("OK", note.footer)
        app.waitNoPopup()
        var sideMenu = app.window.sideMenu
        compare(sideMenu.facilityUrl, String(mainFiles.url("Groups.ktc")))
        compare(sideMenu.dataChanged, true)
        tryVerify(function () { return sideEntryEnabled("Save") }, app.timeout, "Save is offered")

        app.clickSideAction("Close")
        var question = app.waitPopupNamed("infoDialog")
        app.verifyShown(question)
        compare(question.text, "Do you want to save file?")
        app.clickText("Yes", question.footer)
        app.waitNoPopup()
        tryCompare(sideMenu, "facilityUrl", "", app.timeout)

        app.clickSideAction("Open...")
        app.pickFile("Groups.ktc")
        tryCompare(sideMenu, "facilityUrl", String(mainFiles.url("Groups.ktc")), app.timeout)
        compare(app.popups().length, 0, "the saved file opens without a note")
        compare(sideMenu.dataChanged, false)
        compare(JSON.parse(EditorFixture.entityText("4,4")).ent, undefined, "group 5 was saved without the member")
    }

    // A transfer over a stored network address the link cannot use gives the connection form's
    // reason, under a title that names no address; a download adds that nothing was changed.
    function test_unusableStoredAddress_data() {
        return [
            { tag: "upload, IPv6 in brackets", host: "[::1]", download: false,
              text: "Error uploading: Invalid address" },
            { tag: "download, empty", host: "", download: true,
              text: "Error downloading: Address required\nThe installation was not changed." }
        ]
    }

    function test_unusableStoredAddress(data) {
        app.start()
        app.newFacility("Hospital.ktc")
        app.storeTcpConnection(6000, "8052", data.host)
        app.window.sideMenu.dataChanged = false
        var devices = EditorFixture.sources(Defines.DEVICE)
        app.clickMenu(data.download ? "Download" : "Upload")
        var status = app.waitPopupNamed("transferStatusDialog")
        app.verifyShown(status)
        tryCompare(status, "text", data.text, app.timeout)
        compare(status.title, "Panel transfer")
        compare(EditorFixture.sources(Defines.DEVICE), devices)
        app.click(app.byName("closeButton", app.popupItem(status)))
        app.waitNoPopup()
    }

    // A download cut short says, as a refused one does, that the installation was kept.
    function test_droppedDownloadKeepsTheInstallation() {
        panel = fakePanels.create()
        panel.failAt("get_entity", 1, "Drop")
        app.start()
        app.newFacility("Hospital.ktc")
        app.storeTcpConnection(panel.port)
        app.window.sideMenu.dataChanged = false
        var before = EditorFixture.storeText()
        app.clickMenu("Download")
        var status = app.waitPopupNamed("transferStatusDialog")
        tryCompare(status, "text", "Error downloading: disconnected\nThe installation was not changed.", app.timeout)
        app.verifyShown(status)
        compare(EditorFixture.storeText(), before)
        app.click(app.byName("closeButton", app.popupItem(status)))
        app.waitNoPopup()
    }

    // Enter in the connection form presses OK once the form may be saved, the text typed
    // committed first; before that it presses nothing. The upload then goes over the link typed.
    function test_enterPressesOkInTheConnectionForm() {
        panel = fakePanels.create()
        var form = openConnectionForm()
        compare(form.title, "Edit panel connection")
        var combo = app.byName("item_vyr.connectionType", app.popupItem(form)).item
        app.click(combo)
        tryCompare(combo.popup, "opened", true, app.timeout)
        app.clickText("TCP-IP", combo.popup.contentItem)
        tryCompare(combo, "currentText", "TCP-IP")
        var port = app.byName("item_vyr.connectionPort", app.popupItem(form)).item
        app.click(port)
        keyClick(Qt.Key_A, Qt.ControlModifier)
        app.typeText(String(panel.port))
        var box = urlBox(form)
        app.click(box)
        keyClick(Qt.Key_A, Qt.ControlModifier)
        app.typeText("10.1")
        keyClick(Qt.Key_Return)
        verify(form.opened, "Enter presses nothing while the address is refused")
        compare(box.errorTip, "Invalid address")
        keyClick(Qt.Key_A, Qt.ControlModifier)
        app.typeText("127.0.0.1")
        keyClick(Qt.Key_Return)
        var status = app.waitPopupNamed("transferStatusDialog")
        tryCompare(status, "text", "Upload completed", app.timeout)
        compare(status.title, "Panel transfer (127.0.0.1)")
        verify(panel.commandNames().length > 0, "the panel typed was reached")
        app.click(app.byName("closeButton", app.popupItem(status)))
        app.waitNoPopup()
    }

    // The transfer's message: while the transfer runs (the panel has not answered yet) Enter
    // and Escape leave it open and the transfer going; once the transfer has ended, failed or
    // completed, either key closes it as its button does.
    function test_transferMessageKeys_data() {
        return [
            { tag: "running", fault: "NoAnswer" },
            { tag: "failed, Enter", host: "[::1]", key: Qt.Key_Return, text: "Error uploading: Invalid address" },
            { tag: "failed, Escape", host: "[::1]", key: Qt.Key_Escape, text: "Error uploading: Invalid address" },
            { tag: "completed, Enter", key: Qt.Key_Return, text: "Upload completed" },
            { tag: "completed, Escape", key: Qt.Key_Escape, text: "Upload completed" }
        ]
    }
    function test_transferMessageKeys(data) {
        panel = fakePanels.create()
        if (data.fault)
            panel.failAt("", 1, data.fault)
        app.start()
        app.newFacility("Hospital.ktc")
        app.storeTcpConnection(panel.port, "8052", data.host)
        app.clickMenu("Upload")
        var status = app.waitPopupNamed("transferStatusDialog")
        app.verifyShown(status)
        var closed = 0
        status.accepted.connect(function () { closed++ })
        if (data.fault) {
            tryVerify(function () { return panel.commandNames().length > 0 }, app.timeout, "the panel is asked")
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_Escape)
            compare(closed, 0, "no key ends a running transfer")
            verify(status.opened, "the message stays")
            compare(app.window.transferInProgress, true, "the transfer goes on")
            app.click(app.byName("closeButton", app.popupItem(status)))
        } else {
            tryCompare(status, "text", data.text, app.timeout)
            keyClick(data.key)
            // At once, as the button does: a completed upload's countdown would close it later.
            compare(closed, 1, "the key closes the message")
        }
        app.waitNoPopup()
        compare(app.window.transferInProgress, false)
    }
}
