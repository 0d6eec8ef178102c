import QtQuick
import QtQuick.Controls
import QtTest
import Defines 1.0
import EditorTest 1.0
import Maneuver 1.0
import "editorfacility.js" as Facility

// An installer's main paths through the program's own window, driven by clicks and keys.
TestCase {
    id: testCase
    name: "InstallerPaths"
    when: windowShown

    MainWindowFixture {
        id: app
        test: testCase
    }

    property var panel: null
    // The rule tables the maneuver screens show.
    ManeuverModel { id: rules }
    // A second panel, where a link edited away from still points.
    property var otherPanel: null

    function init() {
        mainFiles.clear()
    }

    function cleanup() {
        app.stop()
        if (panel)
            panel.destroy()
        panel = null
        if (otherPanel)
            otherPanel.destroy()
        otherPanel = null
    }

    function newFacility(name) {
        app.newFacility(name)
    }

    // --- the facility's name --------------------------------------------------------

    function test_facilityName_data() {
        return [
            { tag: "plain", typed: "Hospital.ktc", offered: true },
            { tag: "accented letters", typed: "Clínica Sur.ktc", offered: true },
            { tag: "no extension", typed: "Hospital", offered: false },
            { tag: "plain, Enter", typed: "Hospital.ktc", offered: true, enter: true },
            { tag: "no extension, Enter", typed: "Hospital", offered: false, enter: true }
        ]
    }

    function test_facilityName(data) {
        app.start()
        app.clickSideAction("New")
        var dialog = app.waitPopupNamed("facilityNameDialog")
        app.verifyShown(dialog)
        verify(app.byText("Name and extension, such as Hospital.ktc", dialog.contentItem), "the field shows what is expected")
        app.typeText(data.typed)
        compare(dialog.field.text, data.typed)
        var ok = app.byText("OK", dialog.footer)
        verify(ok !== null, "OK keeps its place")
        compare(ok.enabled, data.offered, "OK can be pressed only for a valid name")
        // Enter takes the name as OK does, and does nothing while OK is not offered.
        if (data.enter) {
            keyClick(Qt.Key_Return)
            if (data.offered) {
                app.waitNoPopup()
                tryCompare(app.window.sideMenu, "facilityUrl", data.typed)
                return
            }
            verify(dialog.opened, "the dialog stays open")
        }
        if (!data.offered) {
            verify(app.byName("errorTip", dialog.field).visible, "the field says what it needs")
            app.click(app.byText("Cancel", dialog.footer))
            app.waitNoPopup()
            compare(app.window.sideMenu.facilityUrl, "")
            return
        }
        app.clickText("OK", dialog.footer)
        app.waitNoPopup()
        tryCompare(app.window.sideMenu, "facilityUrl", data.typed)
    }

    // --- files --------------------------------------------------------------------

    // `replace`: the name typed is a file already there, which the question asked about then
    // is told to replace.
    function typeInFileDialog(text, replace) {
        var dialog = app.waitFileDialog()
        app.verifyShown(dialog)
        var field = app.fileNameField(dialog)
        app.click(field)
        field.selectAll()
        app.typeText(text)
        keyClick(Qt.Key_Return)
        if (replace)
            app.click(app.byText("Yes", app.waitPopupNamed("infoDialog").footer))
        app.waitNoPopup()
    }

    function test_saveByTypedPathThenSaveWithoutAsking() {
        app.start()
        newFacility("Hospital.ktc")
        var sideMenu = app.window.sideMenu
        verify(sideMenu.dataChanged)
        app.clickMenu("Save")
        var dialog = app.waitFileDialog()
        app.verifyShown(dialog)
        verify(app.byText("Save", app.popupItem(dialog)), "the accept button reads Save")
        typeInFileDialog(mainFiles.path("Hospital.ktc"))
        tryCompare(sideMenu, "dataChanged", false)
        compare(sideMenu.facilityUrl, String(mainFiles.url("Hospital.ktc")))
        verify(mainFiles.exists("Hospital.ktc"))
        compare(app.window.systemBar.facilityName, "Hospital")

        // The next save writes to the same file without a dialog.
        verify(mainFiles.write("Hospital.ktc", "old"))
        sideMenu.markChanged()
        app.clickMenu("Save")
        tryCompare(sideMenu, "dataChanged", false)
        compare(app.popups().length, 0)
        verify(mainFiles.read("Hospital.ktc") !== "old")

        // Closed, and opened again from the folder the open dialog starts in.
        app.clickSideAction("Close")
        tryCompare(sideMenu, "facilityUrl", "")
        app.clickSideAction("Open...")
        dialog = app.waitFileDialog()
        app.verifyShown(dialog)
        compare(String(dialog.currentFolder), String(mainFiles.folderUrl()))
        app.clickText("Hospital.ktc", app.popupItem(dialog))
        app.clickText("Open", app.popupItem(dialog))
        app.waitNoPopup()
        tryCompare(sideMenu, "facilityUrl", String(mainFiles.url("Hospital.ktc")))
        compare(app.window.systemBar.facilityName, "Hospital")
        verify(!sideMenu.dataChanged)
    }

    // A rule committed while a save writes its file is not in it: the installation stays
    // unsaved once the save ends, so Save is offered again and closing asks. The rule is
    // committed at the save's first progress report, which comes after it took its copy and
    // before it ends.
    function test_ruleCommittedWhileSavingStaysUnsaved() {
        app.start()
        newFacility("Hospital.ktc")
        var sideMenu = app.window.sideMenu
        verify(sideMenu.entityBridge.addEntity({ "zone": 0, "panel": 0, "area": 0, "txt": "Hall", "flags": 1 }))
        app.clickMenu("Save")
        typeInFileDialog(mainFiles.path("Hospital.ktc"))
        tryCompare(sideMenu, "dataChanged", false)

        sideMenu.markChanged()
        var committed = false
        var commit = function (value) {
            if (committed || !sideMenu.actions.saving)
                return
            committed = rules.addManeuver({ "maneuver": { "flags": 1, "type": 1 }, "causes": ["2,0,0"],
                                            "effects": ["2,0,0"] }) >= 0
        }
        sideMenu.progress.connect(commit)
        app.clickMenu("Save")
        tryVerify(function () { return !sideMenu.actions.saving && !sideMenu.actions.busy }, app.timeout,
                  "the save ends")
        sideMenu.progress.disconnect(commit)
        verify(committed, "the rule was committed while the save ran")
        verify(sideMenu.dataChanged, "the rule committed while the save ran is unsaved: Save is offered")
        rules.updateModel()
        compare(rules.rowCount(), 1, "the rule is held")
        app.clickSideAction("Close")
        var question = app.waitPopupNamed("infoDialog")
        app.verifyShown(question)
        verify(question.text.indexOf("save") >= 0, question.text)
        app.click(app.byText("No", question.footer))
        app.waitNoPopup()
        tryCompare(sideMenu, "facilityUrl", "", app.timeout)
        // The file holds the installation as the save copied it, and No wrote nothing.
        app.clickSideAction("Open...")
        app.pickFile("Hospital.ktc")
        tryCompare(sideMenu, "facilityUrl", String(mainFiles.url("Hospital.ktc")), app.timeout)
        tryCompare(sideMenu.actions, "busy", false, app.timeout)
        rules.updateModel()
        compare(rules.rowCount(), 0, "the file lacks the rule committed after the save took its copy")
    }

    // --- transfers ------------------------------------------------------------------

    function test_uploadWithoutStoredConnectionAsksForIt() {
        app.start()
        newFacility("Hospital.ktc")
        app.clickMenu("Upload")
        var form = app.waitPopupNamed("connectionFormDialog")
        app.verifyShown(form, app.window.width / 1.3 - 1, app.window.height / 2 - 1)
        app.verifyCentred(form)
        app.clickText("Cancel", form.footer)
        app.waitNoPopup()
        compare(app.window.transferInProgress, false)
        compare(app.window.systemBar.facilityStatus, "")
        compare(app.window.sideMenu.facilityUrl, "Hospital.ktc")
    }

    // The small installation, its panel linked to host:port (127.0.0.1 by default) with the
    // installer code.
    function fillWithLink(port, code, host) {
        var doc = JSON.parse(Facility.small())
        doc.panels["0"].settings.slots = { "vyr": { "connectionType": Defines.TCP_IP,
                                                    "connectionUrl": host === undefined ? "127.0.0.1" : host,
                                                    "connectionPort": port, "userName": "",
                                                    "userPsw": code === undefined ? "8052" : code, "syncDateTime": true } }
        verify(EditorFixture.fill(JSON.stringify(doc)))
        compare(EditorFixture.count(Defines.DEVICE), 6)
    }

    function transferButton(download) {
        app.clickMenu(download ? "Download" : "Upload")
        var status = app.waitPopupNamed("transferStatusDialog")
        app.verifyShown(status, 400, 200)
        app.verifyCentred(status)
        return status
    }

    function closeStatus(status) {
        app.click(app.byName("closeButton", app.popupItem(status)))
        app.waitNoPopup()
        compare(app.window.transferInProgress, false)
        compare(app.window.systemBar.facilityStatus, "")
    }


    // The panel refuses the stored code: the password form says so, at its size and centred;
    // Cancel ends the transfer, another code goes through.
    function test_refusedPassword_data() {
        return [
            { tag: "cancelled", code: "" },
            { tag: "accepted", code: "1111" }
        ]
    }

    function test_refusedPassword(data) {
        panel = fakePanels.create()
        panel.level = 0
        panel.code = 1111
        app.start({ width: 1024, height: 600 })
        newFacility("Hospital.ktc")
        // Devices to send: "nothing stored" then means the refusal kept them from the panel.
        fillWithLink(panel.port, "8052")
        var status = transferButton(false)
        var form = app.waitPopupNamed("connectionFormDialog")
        app.verifyShown(form, app.window.width / 1.3 - 1, app.window.height / 2 - 1)
        app.verifyCentred(form)
        verify(app.byText("Access not granted. Enter the correct password", app.popupItem(form)),
               "the form says the code was refused")
        if (data.code === "") {
            app.click(app.byText("Cancel", form.footer))
            app.waitNoPopup()
            compare(app.window.transferInProgress, false)
            compare(app.window.sideMenu.facilityUrl, "Hospital.ktc")
            compare(panel.storedCount("device"), 0)
            return
        }
        typeInForm(form, "vyr.userPsw", data.code)
        app.clickText("OK", form.footer)
        tryCompare(status, "text", "Upload completed", app.timeout)
        app.verifyShown(status)
        closeStatus(status)
        compare(app.window.sideMenu.facilityUrl, "Hospital.ktc")
        compare(panel.storedCount("device"), 6)
    }

    // A field of an open form, its text replaced by typed keys.
    function typeInForm(form, key, text) {
        var box = app.byName("item_" + key, app.popupItem(form)).item
        app.click(box)
        keyClick(Qt.Key_A, Qt.ControlModifier)
        app.typeText(text)
        compare(app.byName("input", box).text, text)
    }

    // The link edited in the panel's form is the one the next transfer takes, from its first
    // attempt: the panel the form pointed at before hears nothing more.
    function test_transferTakesTheEditedLink_data() {
        return [
            { tag: "upload, port changed", key: "vyr.connectionPort" },
            { tag: "upload, address changed", key: "vyr.connectionUrl" },
            { tag: "download, port changed", key: "vyr.connectionPort", download: true },
            { tag: "upload, port changed after an upload", key: "vyr.connectionPort", uploadedBefore: true }
        ]
    }

    function test_transferTakesTheEditedLink(data) {
        otherPanel = fakePanels.create()
        panel = fakePanels.create()
        app.start()
        newFacility("Hospital.ktc")
        // The address row starts on a loopback address where nothing listens.
        var byPort = data.key === "vyr.connectionPort"
        fillWithLink(byPort ? otherPanel.port : panel.port, "8052", byPort ? "127.0.0.1" : "127.0.0.2")
        app.window.mainView.update()
        if (data.uploadedBefore) {
            var first = transferButton(false)
            tryCompare(first, "text", "Upload completed", app.timeout)
            closeStatus(first)
        }
        var heard = otherPanel.commandNames().length

        app.clickMenu("Loop")
        app.settle()
        // The panel's row, the tree's first: a double-click on its name opens its form.
        var tree = app.window.mainView.screen.tree
        var row = null
        tryVerify(function () {
            var rows = app.items(function (item) {
                return item.treeView === tree.treeView && item.roles !== undefined && tree.sourceOfRow(item.row) === "7,0"
                        && app.shownOnScreen(item)
            }, tree)
            row = rows.length > 0 ? rows[0] : null
            return row !== null
        }, app.timeout, "the panel's row is shown")
        app.nextFrame(row)
        mouseDoubleClickSequence(row, row.dataX + 4, row.height / 2)
        var form = app.waitPopup(function (popup) { return popup.title === "Edit panel" && popup.opened })
        app.verifyShown(form)
        typeInForm(form, data.key, byPort ? String(panel.port) : "127.0.0.1")
        app.clickText("OK", form.footer)
        app.waitNoPopup()

        // A download replaces an installation with no unsaved change without asking.
        if (data.download)
            app.window.sideMenu.dataChanged = false
        var status = transferButton(data.download === true)
        tryCompare(status, "text", data.download ? "Download completed" : "Upload completed", app.timeout)
        compare(status.title, "Panel transfer (127.0.0.1)")
        closeStatus(status)
        compare(otherPanel.commandNames().length, heard, "the panel of the old link hears nothing more")
        if (data.download)
            verify(panel.commandNames().indexOf("get_entity") >= 0, "the edited link's panel was read")
        else
            compare(panel.storedCount("device"), 6)
    }

    // The password form shows the link too, a host name as stored: a port changed there with
    // the code is where the retry goes, and the panel that refused the code hears nothing more.
    function test_passwordFormTakesTheEditedLink_data() {
        return [
            { tag: "IPv4 address", host: "127.0.0.1" },
            { tag: "host name", host: "localhost" }
        ]
    }
    function test_passwordFormTakesTheEditedLink(data) {
        otherPanel = fakePanels.create()
        otherPanel.level = 0
        otherPanel.code = 1111
        panel = fakePanels.create()
        panel.level = 0
        panel.code = 1111
        app.start({ width: 1024, height: 600 })
        newFacility("Hospital.ktc")
        fillWithLink(otherPanel.port, "8052", data.host)
        var status = transferButton(false)
        var form = app.waitPopupNamed("connectionFormDialog")
        app.verifyShown(form)
        compare(app.byName("item_vyr.connectionUrl", app.popupItem(form)).item.text, data.host,
                "the form shows the stored host")
        var heard = otherPanel.commandNames().length
        typeInForm(form, "vyr.connectionPort", String(panel.port))
        typeInForm(form, "vyr.userPsw", "1111")
        app.clickText("OK", form.footer)
        tryCompare(status, "text", "Upload completed", app.timeout)
        closeStatus(status)
        compare(otherPanel.commandNames().length, heard, "the panel that refused the code hears nothing more")
        compare(otherPanel.storedCount("device"), 0)
        compare(panel.storedCount("device"), 6)
    }

    function test_nothingListens() {
        var closed = fakePanels.create()
        var port = closed.port
        closed.destroy()
        app.start()
        newFacility("Hospital.ktc")
        app.storeTcpConnection(port)
        var status = transferButton(false)
        tryCompare(status, "text", "Error: the panel at 127.0.0.1, port " + port + ", could not be reached", app.timeout)
        app.verifyShown(status)
        closeStatus(status)
        compare(app.window.sideMenu.facilityUrl, "Hospital.ktc")
    }

    // A project of panel 2 alone, with its own link, a group and a rule: the upload goes to
    // that link (also when the panel asks for the code), adds no panel 1, and the rules stay
    // on panel 2, through a save and an opening too.
    function test_uploadOfPanelTwoAlone_data() {
        return [
            { tag: "link stored" },
            { tag: "code asked in the connection form", code: 1111 }
        ]
    }

    function test_uploadOfPanelTwoAlone(data) {
        panel = fakePanels.create()
        if (data.code !== undefined) {
            panel.level = 0
            panel.code = data.code
        }
        var doc = JSON.parse(Facility.secondPanelProject(Defines.SW_VERSION))
        doc.panels["1"].settings.slots = { "vyr": { "connectionType": Defines.TCP_IP, "connectionUrl": "127.0.0.1",
                                                    "connectionPort": panel.port, "userName": "", "userPsw": "8052",
                                                    "syncDateTime": false } }
        doc.groups = { "0": { "txt": "Annex pair", "flags": 1, "type": Defines.DEVICE, "ent": [[0, 1, 1], [0, 2, 1]] } }
        doc.panels["0"].maneuvers = {
            "maneuvers": { "0": { "txt": "Annex alarm", "flags": 1, "type": 1, "panel": 0 } },
            "causes": { "0": { "man_id": 0, "cnt": 1, "evt": [1, 1], "remote": 0, "flags": 0, "dev": [0, 1] } },
            "effects": { "0": { "man_id": 0, "dly": 0, "cmd": 16777216, "zone": 0 } } }
        verify(mainFiles.write("Annex.ktc", JSON.stringify(doc)))
        app.start()
        openProject("Annex.ktc")
        verifyRulesOnPanelTwo()

        app.clickMenu("Upload")
        var status = app.waitPopup(function (popup) {
            return popup.objectName === "transferStatusDialog" || popup.objectName === "connectionFormDialog"
        })
        compare(status.objectName, "transferStatusDialog", "the upload goes to panel 2's stored link")
        if (data.code !== undefined) {
            var form = app.waitPopupNamed("connectionFormDialog")
            var port = app.byName("input", app.byName("item_vyr.connectionPort", app.popupItem(form)).item)
            tryCompare(port, "text", String(panel.port), app.timeout, "the form shows panel 2's link")
            typeInForm(form, "vyr.userPsw", String(data.code))
            app.clickText("OK", form.footer)
        }
        tryCompare(status, "text", "Upload completed", app.timeout)
        closeStatus(status)
        compare(panel.storedCount("device"), 2)
        compare(panel.storedCount("group"), 1)
        compare(panel.requestsOf("append_man").length, 1)
        verifyPanelRows(["7,1"])
        verifyRulesOnPanelTwo()

        app.clickMenu("Save")
        tryCompare(app.window.sideMenu, "dataChanged", false)
        app.clickSideAction("Close")
        tryCompare(app.window.sideMenu, "facilityUrl", "")
        openProject("Annex.ktc")
        verifyPanelRows(["7,1"])
        verifyRulesOnPanelTwo()
    }

    // Rules the panel would take as naming its own elements it never received are refused,
    // named as the maneuver screen shows them; a loop the panel reports is held with or
    // without devices, one past them refused once the panel has answered.
    function test_uploadOfRulesNamingAbsentElements_data() {
        var refused = absentRefused + "\n"
        return [
            { tag: "absent device, zone, group and area", loops: 2,
              causes: { "0": { man_id: 0, cnt: 1, evt: [1, 1], remote: 0, flags: 0, dev: [0, 9] } },
              effects: { "0": { man_id: 0, dly: 0, cmd: 16777216, zone: 4 },
                         "1": { man_id: 0, dly: 0, cmd: 16777216, group: 4 },
                         "2": { man_id: 0, dly: 0, cmd: 16777216, area: 2 } },
              text: refused + "4 rules name an element the installation does not hold, or none: maneuver 1, the "
                    + "cause on Device 9, Loop 1 (ID 1); maneuver 1, the effect on Zone 5 (ID 1); maneuver 1, the "
                    + "effect on Group 5 (ID 2); and 1 more.\nNo number of loops is stored for the panel: the loops "
                    + "the rules name are checked once it is connected.",
              heard: [] },
            { tag: "loop 3 without devices, on a panel of 3", loops: 3,
              causes: { "0": { man_id: 0, cnt: 1, evt: [1, 1], remote: 0, flags: 0, dev: [0, 1] } },
              effects: { "0": { man_id: 0, dly: 0, cmd: 16777216, loop: 2 } },
              text: "Upload completed" },
            { tag: "loop 3 without devices, on a panel of 2", loops: 2,
              causes: { "0": { man_id: 0, cnt: 1, evt: [1, 1], remote: 0, flags: 0, dev: [0, 1] } },
              effects: { "0": { man_id: 0, dly: 0, cmd: 16777216, loop: 2 } },
              text: refused + "A rule names a loop the panel does not have (number of loops the panel reports: 2): "
                    + "maneuver 1, the effect on Loop 3 (ID 1).",
              heard: ["level_get", "sys_info"] }
        ]
    }

    // The upload's refusal of rules naming what the installation or the panel does not hold.
    readonly property string absentRefused: "Error uploading: a rule names an element the installation does not hold "
        + "or a loop the panel does not have, and the panel would take it as one of its own; nothing was sent."

    // The small installation's project document with one maneuver of these rules, linked to the panel.
    function rulesProject(causes, effects) {
        var doc = JSON.parse(Facility.small())
        doc.settings = { txt: "site", flags: 0, autosave: 0, date: "", version: Defines.SW_VERSION }
        doc.panels["0"].settings.slots = { "vyr": { "connectionType": Defines.TCP_IP, "connectionUrl": "127.0.0.1",
                                                    "connectionPort": panel.port, "userName": "", "userPsw": "8052",
                                                    "syncDateTime": false } }
        doc.panels["0"].maneuvers = {
            "maneuvers": { "0": { "txt": "Hall", "flags": 1, "type": 1, "panel": 0 } },
            "causes": causes, "effects": effects }
        return doc
    }

    function test_uploadOfRulesNamingAbsentElements(data) {
        panel = fakePanels.create()
        panel.loops = data.loops
        verify(mainFiles.write("Rules.ktc", JSON.stringify(rulesProject(data.causes, data.effects))))
        app.start()
        openProject("Rules.ktc")
        var status = transferButton(false)
        tryCompare(status, "text", data.text, app.timeout)
        closeStatus(status)
        if (data.heard !== undefined) {
            compare(panel.commandNames(), data.heard)
            compare(panel.storedCount("device"), 0)
        } else {
            compare(panel.storedCount("effect"), 1)
        }
        compare(app.window.sideMenu.facilityUrl, String(mainFiles.url("Rules.ktc")))
    }

    // A panel's rule on a device it does not list is kept as sent; the download's result names
    // it as the upload that refuses it does, and stays until the installer closes it.
    function test_downloadNamesRulesAnUploadRefuses() {
        panel = fakePanels.create()
        panel.loops = 3
        var doc = rulesProject({ "0": { man_id: 0, cnt: 1, evt: [1, 1], remote: 0, flags: 0, dev: [0, 1] } },
                               { "0": { man_id: 0, dly: 0, cmd: 16777216, dev: [2, 1] } })
        doc.panels["0"].devices["2"] = { "1": { txt: "Far bell", flags: 1, zone: 0, "class": 6 } }
        verify(mainFiles.write("Rules.ktc", JSON.stringify(doc)))
        app.start()
        openProject("Rules.ktc")
        var status = transferButton(false)
        tryCompare(status, "text", "Upload completed", app.timeout)
        closeStatus(status)

        // The panel now reports two loops: the bell of the third is not read back, its effect is.
        panel.loops = 2
        app.window.sideMenu.dataChanged = false
        status = transferButton(true)
        var named = "A rule names an element the installation does not hold, or none: maneuver 1, the effect on "
                    + "Device 1, Loop 3 (ID 1)."
        tryCompare(status, "text", "Download completed\n" + named + "\nThe installation cannot be uploaded as it is.",
                   app.timeout)
        compare(app.byName("closeButton", app.popupItem(status)).text, "Close")
        app.verifyShown(status, 400, 200)
        app.verifyCentred(status)
        closeStatus(status)
        compare(EditorFixture.count(Defines.DEVICE), 6)
        tryVerify(function () { rules.updateModel(); return rules.rowCount() === 1 }, app.timeout, "the rule is shown")
        var effects = rules.data(rules.index(0, 0), ManeuverModel.EFFECTS_ROLE).effects
        compare(effects.length, 1)

        // The upload then refuses it in the same words, before the panel hears anything.
        var heard = panel.commandNames().length
        status = transferButton(false)
        tryCompare(status, "text", absentRefused + "\n" + named, app.timeout)
        closeStatus(status)
        compare(panel.commandNames().length, heard)
    }

    function openProject(name) {
        app.clickSideAction("Open...")
        app.pickFile(name)
        tryCompare(app.window.sideMenu, "facilityUrl", String(mainFiles.url(name)))
        // The side menu folds away; until it has, it takes the clicks meant for the menus.
        var menu = app.window.sideMenu
        var last = -1
        tryVerify(function () {
            var settled = menu.width === last && menu.width < menu.sideMenuWidth
            last = menu.width
            return settled
        }, app.timeout, "the side menu has folded")
    }

    // The panel rows of the installation tree on the Loop screen.
    function verifyPanelRows(expected) {
        app.clickMenu("Loop")
        app.settle()
        var tree = app.window.mainView.screen.tree
        var shown = []
        tryVerify(function () {
            tree.treeView.forceLayout()
            shown = []
            for (var r = 0; r < tree.treeView.rows; ++r) {
                var source = tree.sourceOfRow(r)
                if (String(source).indexOf("7,") === 0)
                    shown.push(source)
            }
            return JSON.stringify(shown) === JSON.stringify(expected)
        }, app.timeout, "the tree shows the panels " + JSON.stringify(expected))
    }

    // The rule names panel 2's own device and zone, and lies on panel 2.
    function verifyRulesOnPanelTwo() {
        tryVerify(function () { rules.updateModel(); return rules.rowCount() === 1 }, app.timeout, "the rule is shown")
        var row = rules.index(0, 0)
        compare(rules.data(row, ManeuverModel.PANEL_ROLE), 1)
        var causes = rules.data(row, ManeuverModel.CAUSES_ROLE).causes
        compare(causes.length, 1)
        compare(causes[0].remote, 0)
        compare(causes[0].extra.source.txt, "Annex MCP")
        var effects = rules.data(row, ManeuverModel.EFFECTS_ROLE).effects
        compare(effects.length, 1)
        compare(effects[0].extra.source.txt, "Annex hall")
        compare(EditorFixture.sources(Defines.PANEL), ["7,1"])
    }

    // An upload, then the same configuration read back into a new facility: the same
    // elements, and the screen shows them without being opened again.
    function test_uploadThenDownload() {
        panel = fakePanels.create()
        app.start()
        newFacility("Hospital.ktc")
        fillWithLink(panel.port)
        var kinds = [Defines.DEVICE, Defines.ZONE, Defines.AREA, Defines.GROUP]
        var sent = kinds.map(function (kind) { return EditorFixture.sources(kind) })
        var status = transferButton(false)
        tryCompare(status, "text", "Upload completed", app.timeout)
        closeStatus(status)
        compare(panel.storedCount("device"), 6)

        app.window.sideMenu.dataChanged = false
        app.clickSideAction("Close")
        tryVerify(function () { return !app.window.sideMenu.facilityLoaded() }, app.timeout)
        app.storeTcpConnection(panel.port)
        app.window.sideMenu.dataChanged = false
        status = transferButton(true)
        tryCompare(status, "text", "Download completed", app.timeout)
        closeStatus(status)
        verify(app.window.sideMenu.facilityLoaded())
        verify(app.window.sideMenu.dataChanged, "a download is an unsaved change")
        compare(kinds.map(function (kind) { return EditorFixture.sources(kind) }), sent, "the elements read back")
        compare(EditorFixture.entityText("1,0,0,1").indexOf("Lobby MCP") >= 0, true, "a description read back")
        // The screen left open shows the devices read, in its tree.
        app.waitByText("1.1", app.window.mainView)
        app.waitByText("2.1", app.window.mainView)
    }

    // Quitting with unsaved changes asks first. Only No quits and drops the changes; Escape,
    // or Yes and then no file chosen, keeps the program and the changes.
    function test_quitWithUnsavedChanges_data() {
        return [
            { tag: "no", answer: "No", quits: 1 },
            { tag: "escape", answer: "Escape", quits: 0 },
            { tag: "yes, then the save dialog cancelled", answer: "Yes", quits: 0 }
        ]
    }

    function test_quitWithUnsavedChanges(data) {
        app.start()
        newFacility("Hospital.ktc")
        var sideMenu = app.window.sideMenu
        verify(sideMenu.dataChanged)
        app.click(app.byName("closeAppButton", app.window.systemBar))
        var question = app.waitPopupNamed("infoDialog")
        app.verifyShown(question)
        app.verifyCentred(question)
        compare(app.quits, 0)
        if (data.answer === "Escape") {
            keyClick(Qt.Key_Escape)
        } else {
            app.click(app.byText(data.answer, question.footer))
            if (data.answer === "Yes") {
                app.waitFileDialog()
                keyClick(Qt.Key_Escape)
            }
        }
        app.waitNoPopup()
        tryCompare(sideMenu.actions, "busy", false)
        compare(app.quits, data.quits)
        compare(mainFiles.list().length, 0)
        if (data.quits)
            return
        verify(sideMenu.dataChanged)
        compare(sideMenu.facilityUrl, "Hospital.ktc")
        verify(sideMenu.facilityLoaded())
    }

    // The name typed in the save dialog is the file written, with the extension added when
    // it lacks it, and nothing else is touched; a file of that name is replaced once the
    // installer says so.
    function test_typedSaveNames_data() {
        return [
            { tag: "percent sign", typed: "a%41b.ktc", existing: "aAb.ktc", written: "a%41b.ktc" },
            { tag: "percent sign, no extension", typed: "a%41b", existing: "aAb.ktc", written: "a%41b.ktc" },
            { tag: "no extension, the file with it exists", typed: "good", existing: "good.ktc", written: "good.ktc" },
            { tag: "no extension, another file of that name", typed: "notes", existing: "notes", written: "notes.ktc" }
        ]
    }

    function test_typedSaveNames(data) {
        verify(mainFiles.write(data.existing, "old"))
        app.start()
        newFacility("Hospital.ktc")
        var sideMenu = app.window.sideMenu
        app.clickMenu("Save")
        typeInFileDialog(mainFiles.path(data.typed), data.existing === data.written)
        tryCompare(sideMenu, "dataChanged", false)
        compare(sideMenu.facilityUrl, String(mainFiles.url(data.written)))
        compare(app.window.systemBar.facilityName, data.written.replace(/\.ktc$/, ""))
        var files = [data.existing, data.written].filter(function (name, i, all) { return all.indexOf(name) === i })
        compare(mainFiles.list(), files.sort())
        if (data.existing !== data.written)
            compare(mainFiles.read(data.existing), "old")
        verify(mainFiles.read(data.written).length > 100)
    }

    // The connection console's Save writes a copy through the window's own file dialog, by
    // the same name rule as the file menu, and leaves the facility's file and saved state.
    function test_developerScreenSaveNames_data() {
        return [
            { tag: "percent sign, no extension", typed: "a%41b", existing: "aAb.ktc", written: "a%41b.ktc" },
            { tag: "no extension, the file with it exists", typed: "good", existing: "good.ktc", written: "good.ktc" },
            { tag: "no extension, another file of that name", typed: "notes", existing: "notes", written: "notes.ktc" }
        ]
    }

    // The connection console from the side menu of a window started in developer mode.
    function openDeveloperScreen() {
        return app.openDeveloperScreen("Panel connection", "buttonSave")
    }

    // The console's next file choice answers `url` at once.
    function answerFileChoice(screen, url) {
        screen.fileDialogs = { chooseFile: function (options, accepted, rejected) { accepted(String(url)) } }
    }

    function test_developerScreenSaveNames(data) {
        verify(mainFiles.write(data.existing, "old"))
        app.start({ developerMode: "true" })
        newFacility("Hospital.ktc")
        var sideMenu = app.window.sideMenu
        sideMenu.dataChanged = false
        var screen = openDeveloperScreen()
        app.click(app.byName("buttonSave", screen))
        typeInFileDialog(mainFiles.path(data.typed), data.existing === data.written)
        tryVerify(function () { return mainFiles.read(data.written).length > 100 }, app.timeout, data.written + " is written")
        var files = [data.existing, data.written].filter(function (name, i, all) { return all.indexOf(name) === i })
        compare(mainFiles.list(), files.sort())
        if (data.existing !== data.written)
            compare(mainFiles.read(data.existing), "old")
        compare(sideMenu.facilityUrl, "Hospital.ktc")
        verify(!sideMenu.dataChanged, "the facility's saved state is as it was")
    }

    // The console's Load makes the loaded file the facility's: the next Save writes there,
    // never over the file that was open before.
    function test_developerScreenLoadTakesItsFile() {
        app.start({ developerMode: "true" })
        newFacility("Other.ktc")
        app.clickMenu("Save")
        typeInFileDialog(mainFiles.path("Other.ktc"))
        var url = savedFacility()
        var sideMenu = app.window.sideMenu
        var screen = openDeveloperScreen()
        answerFileChoice(screen, mainFiles.url("Other.ktc"))
        app.click(app.byName("buttonLoad", screen))
        tryCompare(sideMenu, "facilityUrl", String(mainFiles.url("Other.ktc")), app.timeout)
        compare(app.window.systemBar.facilityName, "Other")
        verify(mainFiles.write("Other.ktc", "loaded"))
        app.clickSideAction("Save")
        tryVerify(function () { return mainFiles.read("Other.ktc").length > 100 }, app.timeout,
                  "the loaded file takes the save")
        compare(mainFiles.read("Hospital.ktc"), "old", "the file open before is untouched")
        compare(mainFiles.list(), ["Hospital.ktc", "Other.ktc"])
        verify(url !== sideMenu.facilityUrl)
    }

    // The console's flash write asks first: Enter writes nothing, a click on OK writes.
    function test_flashWriteQuestion_data() {
        return [
            { tag: "Enter", enter: true, written: false },
            { tag: "OK", enter: false, written: true }
        ]
    }

    function test_flashWriteQuestion(data) {
        panel = fakePanels.create()
        verify(mainFiles.write("image.bin", new Array(513).join("flash image ")))
        app.start({ developerMode: "true" })
        newFacility("Hospital.ktc")
        var screen = openDeveloperScreen()
        var combo = app.byName("comboConnType", screen)
        combo.currentIndex = 1
        combo.activated(1)
        app.byName("urlText", screen).text = "127.0.0.1"
        app.byName("portText", screen).text = String(panel.port)
        var connect = app.byName("buttonConnect", screen)
        connect.clicked()
        tryCompare(connect, "state", "connected", app.timeout)
        answerFileChoice(screen, mainFiles.url("image.bin"))
        app.click(app.byName("buttonLoadCert", screen))
        var upload = app.byName("buttonCertUpload", screen)
        tryVerify(function () { return upload.enabled }, app.timeout, "the image can be written")
        app.click(upload)
        var question = app.waitPopupNamed("infoDialog")
        app.verifyShown(question)
        var ok = app.byText("OK", question.footer)
        verify(ok, "the question offers OK")
        verify(!ok.highlighted, "Enter does not stand for OK")
        if (data.enter)
            keyClick(Qt.Key_Return)
        else
            app.click(ok)
        app.waitNoPopup()
        if (data.written) {
            tryVerify(function () { return panel.flashSize() > 0 }, app.timeout, "the image is written")
        } else {
            verify(upload.enabled, "no write has started")
            compare(panel.flashSize(), 0)
        }
    }

    // --- questions and the turn of file actions ------------------------------------

    // A facility saved as Hospital.ktc, its file then overwritten with "old" so that what a
    // later step writes shows.
    function savedFacility() {
        newFacility("Hospital.ktc")
        var sideMenu = app.window.sideMenu
        app.clickMenu("Save")
        typeInFileDialog(mainFiles.path("Hospital.ktc"))
        tryCompare(sideMenu, "dataChanged", false)
        compare(sideMenu.facilityUrl, String(mainFiles.url("Hospital.ktc")))
        verify(mainFiles.write("Hospital.ktc", "old"))
        return sideMenu.facilityUrl
    }

    function answer(question, how) {
        if (how === "Escape")
            keyClick(Qt.Key_Escape)
        else if (how === "Enter")
            keyClick(Qt.Key_Return)
        else
            app.click(app.byText(how, question.footer))
    }

    // Each question by each answer: what is left on disk ("old", "written" or "gone") and in
    // the window. A dismissal runs neither Yes nor No; Enter deletes nothing, and saves.
    function test_questions_data() {
        return [
            { tag: "delete, Yes", action: "Delete", answer: "Yes", disk: "gone", kept: false },
            { tag: "delete, No", action: "Delete", answer: "No", disk: "old", kept: true },
            { tag: "delete, Escape", action: "Delete", answer: "Escape", disk: "old", kept: true },
            { tag: "delete, Enter", action: "Delete", answer: "Enter", disk: "old", kept: true },
            { tag: "close unsaved, Yes", action: "Close", answer: "Yes", disk: "written", kept: false },
            { tag: "close unsaved, No", action: "Close", answer: "No", disk: "old", kept: false },
            { tag: "close unsaved, Escape", action: "Close", answer: "Escape", disk: "old", kept: true },
            { tag: "close unsaved, Enter", action: "Close", answer: "Enter", disk: "written", kept: false }
        ]
    }

    function test_questions(data) {
        app.start()
        var url = savedFacility()
        var sideMenu = app.window.sideMenu
        var unsaved = data.action === "Close"
        if (unsaved)
            sideMenu.markChanged()
        app.clickSideAction(data.action)
        var question = app.waitPopupNamed("infoDialog")
        app.verifyShown(question)
        app.verifyCentred(question)
        answer(question, data.answer)
        app.waitNoPopup()
        tryCompare(sideMenu.actions, "busy", false)
        if (data.disk === "gone")
            verify(!mainFiles.exists("Hospital.ktc"), "the file is deleted")
        else if (data.disk === "old")
            compare(mainFiles.read("Hospital.ktc"), "old", "the file is untouched")
        else
            verify(mainFiles.read("Hospital.ktc").length > 100, "the facility is written to its file")
        compare(sideMenu.facilityUrl, data.kept ? url : "")
        compare(sideMenu.facilityLoaded(), data.kept)
        compare(sideMenu.dataChanged, data.kept && unsaved)
        compare(app.window.systemBar.facilityName, data.kept ? "Hospital" : "")
    }

    // A Save as given up in its file dialog ends its turn: the next file action, transfer and
    // quit run.
    function test_afterCancelledSaveAs_data() {
        return [
            { tag: "Escape, then file action", cancel: "Escape", next: "file action" },
            { tag: "Cancel, then file action", cancel: "Cancel", next: "file action" },
            { tag: "Escape, then transfer", cancel: "Escape", next: "transfer" },
            { tag: "Cancel, then transfer", cancel: "Cancel", next: "transfer" },
            { tag: "Escape, then quit", cancel: "Escape", next: "quit" },
            { tag: "Cancel, then quit", cancel: "Cancel", next: "quit" }
        ]
    }

    function test_afterCancelledSaveAs(data) {
        app.start()
        var url = savedFacility()
        var sideMenu = app.window.sideMenu
        app.clickSideAction("Save as...")
        var dialog = app.waitFileDialog()
        app.verifyShown(dialog)
        if (data.cancel === "Escape")
            keyClick(Qt.Key_Escape)
        else
            app.clickText("Cancel", app.popupItem(dialog))
        app.waitNoPopup()
        compare(sideMenu.facilityUrl, url)
        compare(mainFiles.read("Hospital.ktc"), "old")
        if (data.next === "file action") {
            // The side menu folds away once the dialog is gone, as it did for Save as.
            tryVerify(function () { app.nextFrame(app.window.contentItem); return sideMenu.width === 0 }, app.timeout,
                      "the side menu is folded away")
            app.clickSideAction("Close")
            tryVerify(function () { return !sideMenu.facilityLoaded() }, app.timeout, "the facility is closed")
            compare(sideMenu.facilityUrl, "")
        } else if (data.next === "transfer") {
            app.clickMenu("Upload")
            var form = app.waitPopupNamed("connectionFormDialog")
            app.verifyShown(form)
            app.clickText("Cancel", form.footer)
            app.waitNoPopup()
        } else {
            app.click(app.byName("closeAppButton", app.window.systemBar))
            tryCompare(app, "quits", 1)
        }
        tryCompare(sideMenu.actions, "busy", false)
    }

    // A download replaces the installation but not its file: the name stays, and the next
    // Save writes the downloaded installation there without asking.
    function test_downloadKeepsTheOpenFile() {
        panel = fakePanels.create()
        app.start()
        newFacility("Hospital.ktc")
        fillWithLink(panel.port)
        var status = transferButton(false)
        tryCompare(status, "text", "Upload completed", app.timeout)
        closeStatus(status)
        var sideMenu = app.window.sideMenu
        app.clickMenu("Save")
        typeInFileDialog(mainFiles.path("Hospital.ktc"))
        tryCompare(sideMenu, "dataChanged", false)
        var url = String(mainFiles.url("Hospital.ktc"))
        compare(sideMenu.facilityUrl, url)
        verify(mainFiles.write("Hospital.ktc", "old"))

        status = transferButton(true)
        tryCompare(status, "text", "Download completed", app.timeout)
        closeStatus(status)
        compare(sideMenu.facilityUrl, url)
        compare(app.window.systemBar.facilityName, "Hospital")
        verify(sideMenu.dataChanged, "a download is an unsaved change")

        app.clickMenu("Save")
        tryCompare(sideMenu, "dataChanged", false)
        compare(app.popups().length, 0)
        compare(sideMenu.facilityUrl, url)
        var written = mainFiles.read("Hospital.ktc")
        verify(written.length > 100, "the downloaded installation is written to the open file")
        compare(mainFiles.list(), ["Hospital.ktc"])
    }
}
