import QtQuick
import QtQuick.Controls
import QtTest
import Defines 1.0
import EntityMgrBridge 1.0
import "editorfacility.js" as Facility

// Nothing the installer typed is lost or written over without asking: a save or an export onto
// a file already there asks first, and a text typed in a cell without Enter is committed before
// the window saves, exports, sends or closes the installation.
TestCase {
    id: testCase
    name: "WindowUnsavedText"
    when: windowShown

    MainWindowFixture {
        id: app
        test: testCase
    }

    property var panel: null

    function init() {
        mainFiles.clear()
    }

    function cleanup() {
        app.stop()
        if (panel)
            panel.destroy()
        panel = null
    }

    // The window with Site.ktc (device 1.1 described "Manual call point, main entry") open;
    // with `port`, its panel is linked to a panel listening there.
    function openSite(port) {
        var doc = JSON.parse(Facility.smallWithManeuvers(Defines.SW_VERSION))
        if (port !== undefined)
            doc.panels["0"].settings.slots = { "vyr": { "connectionType": Defines.TCP_IP, "connectionUrl": "127.0.0.1",
                                                        "connectionPort": port, "userName": "", "userPsw": "8052",
                                                        "syncDateTime": true } }
        verify(mainFiles.write("Site.ktc", JSON.stringify(doc)))
        app.start({ width: 1280, height: 800 })
        app.clickSideAction("Open...")
        app.pickFile("Site.ktc")
        tryCompare(app.window.sideMenu, "facilityUrl", String(mainFiles.url("Site.ktc")), app.timeout)
        compare(description(), "Manual call point, main entry")
        verify(!app.window.sideMenu.dataChanged)
    }

    function description() {
        return EntityMgrBridge.getEntity("1,0,0,1").txt
    }

    // `text` typed in device 1.1's description cell, with no Enter and no click elsewhere.
    function typeDescription(text) {
        var cell = app.descriptionCell("1,0,0,1")
        app.click(cell)
        tryVerify(function () { return cell.editBox !== null && cell.editBox.activeFocus }, app.timeout,
                  "the description is being edited")
        app.typeText(text)
        compare(cell.editBox.text, text)
        compare(description(), "Manual call point, main entry", "nothing is committed yet")
        return cell
    }

    function saveOffered() {
        var save = app.window.shortcuts.getRoles(0)
        compare(save.name, "Save")
        return !save.disabled
    }

    // The description box of the maneuver shown first in the maneuver screen, its row expanded.
    function maneuverDescriptionBox() {
        app.clickText("Maneuvers", app.window.flickMenu)
        app.clickText("Edit", app.window.flickSubMenu)
        // The maneuver's own edit box, not a tree cell of the screen before it.
        var shown = function (name) {
            return app.items(function (item) {
                return item.objectName === name && (name !== "descriptionBox" || item.acceptedText !== undefined)
                        && app.shownOnScreen(item)
            }, app.window.mainView)[0] || null
        }
        tryVerify(function () { return shown("expandIcon") !== null }, app.timeout, "a maneuver is shown")
        app.click(shown("expandIcon"))
        var box = null
        tryVerify(function () { box = shown("descriptionBox"); return box !== null }, app.timeout,
                  "the maneuver's description is shown")
        return box
    }

    // `text` typed over the description of the maneuver shown first, with no Enter.
    function typeManeuverDescription(text) {
        var box = maneuverDescriptionBox()
        compare(box.text, "Evacuation 1")
        app.click(box)
        tryVerify(function () { return box.textFocus }, app.timeout, "the description is being edited")
        app.replaceText(app.byName("input", box), text)
        compare(box.text, text)
    }

    // The name typed in the open file dialog, as a path, and Enter.
    function typeFileName(name) {
        var dialog = app.waitFileDialog()
        app.verifyShown(dialog)
        var field = app.fileNameField(dialog)
        app.click(field)
        field.selectAll()
        app.typeText(mainFiles.path(name))
        keyClick(Qt.Key_Return)
    }

    function waitQuestion() {
        var question = app.waitPopupNamed("infoDialog")
        app.verifyShown(question)
        app.verifyCentred(question)
        return question
    }

    // Answers the open question by a click on `answer`, or by the key named ("Escape", "Enter").
    function answer(question, answer) {
        if (answer === "Escape")
            keyClick(Qt.Key_Escape)
        else if (answer === "Enter")
            keyClick(Qt.Key_Return)
        else
            app.click(app.byText(answer, question.footer))
    }

    // The description of device 1.1 in the file `name`, opened in a window started anew.
    function savedDescription(name) {
        app.start({ width: 1280, height: 800 })
        app.clickSideAction("Open...")
        app.pickFile(name)
        tryCompare(app.window.sideMenu, "facilityUrl", String(mainFiles.url(name)), app.timeout)
        return description()
    }

    // --- a file already there -------------------------------------------------------

    // Each way to write a file the installer names, onto a file already there: the question
    // names it; only Yes replaces it. No, Escape and Enter leave it as it was, byte for byte,
    // and give the file dialog back at that name, where Escape ends the action.
    function test_replacingAFileAsks_data() {
        return [
            { tag: "Save as..., No", action: "Save as...", existing: "Other.ktc", answer: "No" },
            { tag: "Save as..., Escape", action: "Save as...", existing: "Other.ktc", answer: "Escape" },
            { tag: "Save as..., Enter", action: "Save as...", existing: "Other.ktc", answer: "Enter" },
            { tag: "Save as..., Yes", action: "Save as...", existing: "Other.ktc", answer: "Yes" },
            { tag: "Save as... without the extension, No", action: "Save as...", existing: "Other.ktc",
              typed: "Other", answer: "No" },
            { tag: "Save as... without the extension, Yes", action: "Save as...", existing: "Other.ktc",
              typed: "Other", answer: "Yes" },
            { tag: "Save of a new installation, No", action: "New", existing: "Other.ktc", answer: "No" },
            { tag: "Save of a new installation, Enter", action: "New", existing: "Other.ktc", answer: "Enter" },
            { tag: "Save of a new installation, Yes", action: "New", existing: "Other.ktc", answer: "Yes" },
            { tag: "Export XLSX, No", action: "Export XLSX", existing: "Book.xlsx", answer: "No" },
            { tag: "Export XLSX, Enter", action: "Export XLSX", existing: "Book.xlsx", answer: "Enter" },
            { tag: "Export XLSX, Yes", action: "Export XLSX", existing: "Book.xlsx", answer: "Yes", header: "PK" },
            { tag: "Export PDF, No", action: "Export PDF", existing: "Report.pdf", answer: "No" },
            { tag: "Export PDF, Enter", action: "Export PDF", existing: "Report.pdf", answer: "Enter" },
            { tag: "Export PDF, Yes", action: "Export PDF", existing: "Report.pdf", answer: "Yes", header: "%PDF" }
        ]
    }

    function test_replacingAFileAsks(data) {
        var old = "kept by the installer"
        verify(mainFiles.write(data.existing, old))
        openSite()
        var sideMenu = app.window.sideMenu
        var url = String(sideMenu.facilityUrl)
        if (data.action === "New") {
            app.newFacility("Other.ktc")
            url = "Other.ktc"
            app.clickMenu("Save")
        } else {
            app.clickSideAction(data.action)
        }
        typeFileName(data.typed || data.existing)
        var question = waitQuestion()
        verify(question.text.indexOf(data.existing) >= 0, "the question names the file: " + question.text)
        compare(mainFiles.read(data.existing), old, "nothing is written while the question is open")
        answer(question, data.answer)
        if (data.answer === "Yes") {
            app.waitNoPopup()
            tryCompare(sideMenu.actions, "busy", false, app.timeout)
            tryVerify(function () { return mainFiles.read(data.existing) !== old }, app.timeout,
                      data.existing + " is replaced")
            if (data.header)
                compare(mainFiles.read(data.existing).substring(0, data.header.length), data.header)
            else
                compare(sideMenu.facilityUrl, String(mainFiles.url(data.existing)))
            compare(mainFiles.list(), [data.existing, "Site.ktc"].sort())
            return
        }
        var dialog = app.waitFileDialog()
        app.verifyShown(dialog)
        compare(app.fileNameField(dialog).text, data.existing, "the dialog is back at the name chosen")
        compare(String(dialog.currentFolder), String(mainFiles.folderUrl()))
        keyClick(Qt.Key_Escape)
        app.waitNoPopup()
        tryCompare(sideMenu.actions, "busy", false, app.timeout)
        compare(mainFiles.read(data.existing), old, data.existing + " is left as it was")
        compare(mainFiles.list(), [data.existing, "Site.ktc"].sort())
        compare(sideMenu.facilityUrl, url, "the installation keeps its file")
    }

    // --- a text typed without Enter -------------------------------------------------

    // "XY" typed in a description cell, without Enter, then each way to save, export, close or
    // quit: the text is committed first, as a click elsewhere commits it, and is an unsaved
    // change: the save writes it, and closing asks to save it.
    function test_typedTextIsCommitted_data() {
        return [
            { tag: "toolbar Save", act: function () { app.clickMenu("Save") } },
            { tag: "maneuver description, toolbar Save", act: function () { app.clickMenu("Save") }, maneuver: true },
            { tag: "side menu Save", act: function () { app.clickSideAction("Save") } },
            { tag: "Export XLSX", act: function () {
                app.clickSideAction("Export XLSX")
                typeFileName("Book.xlsx")
            }, exported: "Book.xlsx" },
            { tag: "Close installation", act: function () { app.clickSideAction("Close") }, asks: true, closes: true },
            { tag: "window close button", act: function () {
                app.click(app.byName("closeAppButton", app.window.systemBar))
            }, asks: true, quits: true },
            { tag: "window closed by the system", act: function () { app.window.close() }, asks: true, quits: true }
        ]
    }

    function test_typedTextIsCommitted(data) {
        openSite()
        var sideMenu = app.window.sideMenu
        if (data.maneuver)
            typeManeuverDescription("XY")
        else
            typeDescription("XY")
        verify(saveOffered(), "Save is offered for the text typed")
        data.act()
        if (data.asks) {
            var question = waitQuestion()
            verify(question.text.indexOf("save") >= 0, question.text)
            compare(description(), "XY", "the text is committed before the question")
            verify(sideMenu.dataChanged)
            answer(question, "Yes")
        }
        app.waitNoPopup()
        tryCompare(sideMenu.actions, "busy", false, app.timeout)
        compare(app.quits, data.quits ? 1 : 0)
        if (data.exported) {
            tryVerify(function () { return mainFiles.exists(data.exported) }, app.timeout, "the workbook is written")
            compare(description(), "XY", "the workbook is made with the text typed")
            verify(sideMenu.dataChanged, "the text typed is an unsaved change")
            return
        }
        if (data.closes)
            compare(sideMenu.facilityUrl, "")
        else
            verify(!sideMenu.dataChanged)
        compare(savedDescription("Site.ktc"), data.maneuver ? "Manual call point, main entry" : "XY")
        if (data.maneuver)
            compare(maneuverDescriptionBox().text, "XY")
    }

    // A filter typed in the tree's filter bar changes nothing in the installation: Save is not
    // offered for it.
    function test_filterTypedOffersNoSave() {
        openSite()
        var tree = app.window.mainView.screen.tree
        app.descriptionCell("1,0,0,1")
        app.clickText("Filter", app.window.flickContextual)
        var filter = null
        tryVerify(function () {
            filter = tree.descriptionFilter
            return filter !== null && app.shownOnScreen(filter) && filter.height === 30
        }, app.timeout, "the filter bar is shown")
        app.click(filter)
        app.typeText("Manual")
        compare(filter.text, "Manual")
        verify(filter.textFocus)
        verify(!saveOffered(), "Save is not offered for a filter")
        verify(!app.window.sideMenu.dataChanged)
    }

    // An upload from the toolbar sends the text typed in a cell without Enter.
    function test_typedTextIsUploaded() {
        panel = fakePanels.create()
        openSite(panel.port)
        typeDescription("XY")
        app.clickMenu("Upload")
        var status = app.waitPopupNamed("transferStatusDialog")
        tryCompare(status, "text", "Upload completed", app.timeout)
        compare(description(), "XY")
        var sent = panel.commandNames().filter(function (name) {
            return name === "set_entity" || name.indexOf("append_") === 0
        }).map(function (name) { return JSON.stringify(panel.requestsOf(name)) }).join()
        verify(sent.indexOf("\"XY\"") >= 0, "the description typed reached the panel")
        app.click(app.byName("closeButton", app.popupItem(status)))
        app.waitNoPopup()
    }

    // Auto-save, which the installer did not ask for, saves what was committed and leaves the
    // text being typed where it is.
    function test_autoSaveLeavesTheTextBeingTyped() {
        openSite()
        var sideMenu = app.window.sideMenu
        sideMenu.markChanged()
        var cell = typeDescription("XY")
        app.window.autoSaveTimer.triggered()
        tryCompare(sideMenu, "dataChanged", false, app.timeout)
        tryCompare(sideMenu.actions, "busy", false, app.timeout)
        verify(cell.editBox !== null && cell.editBox.textFocus, "the cell is still being edited")
        compare(cell.editBox.text, "XY")
        compare(description(), "Manual call point, main entry")
    }
}
