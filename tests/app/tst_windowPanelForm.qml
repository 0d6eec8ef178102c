import QtQuick
import QtQuick.Controls
import QtTest
import AppSettings 1.0
import Defines 1.0
import EntityMgrBridge 1.0
import EditorTest 1.0
import Maneuver 1.0
import tools
import "editorfacility.js" as Facility

// The panel form: its link's address and port, the values out of range, what OK writes, and
// its fields within reach.
WindowEditorCase {
    name: "WindowPanelForm"

    // Where OK and Cancel are in the window.
    function buttonPlaces(dialog) {
        var ok = okButton(dialog)
        var cancelButton = app.byText("Cancel", dialog.footer)
        verify(cancelButton !== null, "Cancel is shown")
        var okAt = ok.mapToItem(null, 0, 0)
        var cancelAt = cancelButton.mapToItem(null, 0, 0)
        return { ok: [okAt.x, okAt.y], cancel: [cancelAt.x, cancelAt.y] }
    }

    // A value out of its range stays as typed and the form says, next to the field, which range
    // it must be in; OK stays where it was and a press on it saves nothing; Cancel does not
    // move into OK's place. Mended, the value is saved by OK.
    function test_outOfRangeKeepsTheButtons_data() {
        return [
            { tag: "cause count", title: "Edit cause", key: "cnt", wrong: "300", right: "250",
              reason: "Enter a number of events from 1 to 250.",
              stored: function () { return rules.data(rules.index(0, 0), ManeuverModel.CAUSES_ROLE).causes[0].cnt } },
            { tag: "effect delay", title: "Edit effect", key: "delay", wrong: "601", right: "600",
              reason: "Enter a delay from 0 to 600 seconds.",
              stored: function () { return rules.data(rules.index(0, 0), ManeuverModel.EFFECTS_ROLE).effects[0].dly } },
            { tag: "panel port", title: "Edit panel", key: "vyr.connectionPort", wrong: "65536", right: "65535",
              reason: "0 to 65535", stored: function () { return entity("7,0").slots.vyr.connectionPort } },
            { tag: "panel screen timeout", title: "Edit panel", key: "gui.timeout", wrong: "601", right: "600",
              reason: "0 to 600", stored: function () { return entity("7,0").slots.gui.timeout } }
        ]
    }
    function test_outOfRangeKeepsTheButtons(data) {
        var doc = JSON.parse(Facility.small())
        doc.panels["0"].settings.slots = { "vyr": { "connectionType": Defines.TCP_IP, "connectionUrl": "10.0.0.5",
                                                    "connectionPort": 47001, "userName": "", "userPsw": "8052" } }
        start(JSON.stringify(doc))
        var dialog
        if (data.title === "Edit panel") {
            doubleClickRow(openScreen("Devices", "Loop").tree, "7,0")
            dialog = waitDialog(data.title)
        } else {
            rules.updateModel()
            verify(rules.addManeuver({ "maneuver": { "flags": 1, "type": 1 }, "causes": ["2,0,0"], "effects": ["1,0,0,5"] }) >= 0)
            var screen = openScreen("Maneuvers", "Edit")
            mouseDoubleClickSequence(ruleItem(screen, data.key === "cnt" ? "cause_id" : "effect_id"))
            dialog = waitDialog(data.title)
        }
        var places = buttonPlaces(dialog)
        verify(okButton(dialog).enabled, "OK can be pressed on the stored values")

        typeInto(dialog, data.key, data.wrong)
        app.waitByText(data.reason, app.popupItem(dialog))
        compare(field(dialog, data.key).text, data.wrong, "the typed value stays")
        shoot(data.title + " out of range")
        compare(buttonPlaces(dialog), places, "OK and Cancel keep their places")
        var ok = okButton(dialog)
        verify(!ok.enabled, "OK cannot be pressed")
        app.click(ok)
        verify(dialog.opened, "a press on OK leaves the form open")

        typeInto(dialog, data.key, data.right)
        tryVerify(function () { return app.byText(data.reason, app.popupItem(dialog)) === null }, app.timeout,
                  "the reason goes")
        verify(okButton(dialog).enabled, "OK can be pressed again")
        accept(dialog)
        rules.updateModel()
        compare(data.stored(), Number(data.right))
    }

    // A panel linked by host name or IPv6 address: its form shows the host, and a port changed
    // there is saved by OK with the host kept.
    function test_panelFormShowsStoredHost_data() {
        return [
            { tag: "host name", host: "localhost" },
            { tag: "IPv6", host: "::1" },
            { tag: "IPv4", host: "192.168.1.20" }
        ]
    }
    function test_panelFormShowsStoredHost(data) {
        var doc = JSON.parse(Facility.small())
        doc.panels["0"].settings.slots = { "vyr": { "connectionType": Defines.TCP_IP, "connectionUrl": data.host,
                                                    "connectionPort": 47001, "userName": "", "userPsw": "8052" } }
        start(JSON.stringify(doc))
        doubleClickRow(openScreen("Devices", "Loop").tree, "7,0")
        var dialog = waitDialog("Edit panel")
        var url = field(dialog, "vyr.connectionUrl")
        compare(url.text, data.host, "the form shows the stored host")
        compare(url.errorTip, "", "the host is not marked")
        var places = buttonPlaces(dialog)
        typeInto(dialog, "vyr.connectionPort", "47002")
        compare(buttonPlaces(dialog), places, "OK and Cancel keep their places")
        verify(okButton(dialog).enabled, "OK can be pressed")
        accept(dialog)
        var vyr = entity("7,0").slots.vyr
        compare(vyr.connectionUrl, data.host)
        compare(vyr.connectionPort, 47002)
        compare(vyr.connectionType, Defines.TCP_IP)
    }

    // A stored address the network link cannot take stays shown, marked, with OK held back
    // until it is mended; an emptied address says it is needed.
    function test_panelFormMarksAnAddressTheLinkCannotTake() {
        var doc = JSON.parse(Facility.small())
        doc.panels["0"].settings.slots = { "vyr": { "connectionType": Defines.TCP_IP, "connectionUrl": "[::1]",
                                                    "connectionPort": 47001, "userName": "", "userPsw": "8052" } }
        start(JSON.stringify(doc))
        doubleClickRow(openScreen("Devices", "Loop").tree, "7,0")
        var dialog = waitDialog("Edit panel")
        compare(field(dialog, "vyr.connectionUrl").text, "[::1]", "the form shows what is stored")
        app.waitByText("Invalid address", app.popupItem(dialog))
        verify(!okButton(dialog).enabled, "OK is held back")
        shoot("Edit panel with an address the link cannot take")

        typeInto(dialog, "vyr.connectionUrl", "")
        app.waitByText("Address required", app.popupItem(dialog))
        verify(!okButton(dialog).enabled, "OK is held back without an address")

        typeInto(dialog, "vyr.connectionUrl", "::1")
        tryVerify(function () {
            return app.byText("Address required", app.popupItem(dialog)) === null
                    && app.byText("Invalid address", app.popupItem(dialog)) === null
        }, app.timeout, "the reasons go")
        verify(okButton(dialog).enabled, "OK can be pressed")
        accept(dialog)
        compare(entity("7,0").slots.vyr.connectionUrl, "::1")
    }

    // A panel whose file holds a partial delay block and none of the general, GUI and network
    // blocks: OK with nothing touched writes nothing and leaves Save unavailable; a field changed
    // then is written alone, the blocks keeping what they held.
    function test_panelFormWritesOnlyWhatChanged() {
        var doc = JSON.parse(Facility.small())
        doc.settings = { txt: "site", flags: 0, autosave: 0, date: "", version: Defines.SW_VERSION }
        doc.panels["0"].settings.slots = {
            vyr: { connectionType: Defines.TCP_IP, connectionUrl: "10.0.0.5", connectionPort: 47001, userName: "",
                   userPsw: "8052", syncDateTime: true },
            delay: { flags: 2, delay1: 10 } }
        doc.panels["0"].maneuvers = { maneuvers: {}, causes: {}, effects: {} }
        mainFiles.clear()
        verify(mainFiles.write("Partial.ktc", JSON.stringify(doc)))
        app.start({ width: 1280, height: 800 })
        openProject("Partial.ktc")
        var sideMenu = app.window.sideMenu
        tryCompare(sideMenu, "dataChanged", false)
        var before = EditorFixture.storeText()
        var stored = entity("7,0").slots
        var screen = openScreen("Devices", "Loop")
        doubleClickRow(screen.tree, "7,0")
        accept(waitDialog("Edit panel"))
        app.nextFrame(screen)
        compare(EditorFixture.storeText(), before)
        compare(sideMenu.dataChanged, false, "Save is not offered after an unchanged OK")

        doubleClickRow(screen.tree, "7,0")
        var dialog = waitDialog("Edit panel")
        typeInto(dialog, "delay.count", "3")
        accept(dialog)
        tryCompare(sideMenu, "dataChanged", true, app.timeout, "the change is offered for saving")
        stored.delay.count = 3
        compare(entity("7,0").slots, stored, "only the number of alarms is written")
    }

    function test_wrappedPanelNameShowsWhole_data() {
        return [{ tag: "1024x600", width: 1024, height: 600 }, { tag: "1280x800", width: 1280, height: 800 }]
    }

    // A panel name that wraps in its field shows whole: the field and its row grow to hold it.
    function test_wrappedPanelNameShowsWhole(data) {
        var doc = JSON.parse(Facility.small())
        doc.panels["0"].settings.txt = "Main Panel East Wing"
        start(JSON.stringify(doc), { width: data.width, height: data.height })
        var screen = openScreen("Devices", "Loop")
        doubleClickRow(screen.tree, "7,0")
        var dialog = waitDialog("Edit panel")
        var box = field(dialog, "info.panel")
        var input = app.byName("input", box)
        compare(input.text, "Main Panel East Wing")
        verify(input.contentHeight > 1.5 * input.font.pixelSize, "the name wraps in its field")
        var row = box
        while (row && String(row.objectName).indexOf("row_") !== 0)
            row = row.parent
        tryVerify(function () {
            app.nextFrame(box)
            var top = box.mapToItem(row, 0, 0).y
            return input.contentHeight <= input.height + 0.5 && top >= 0 && top + box.height <= row.height + 0.5
        }, app.timeout, "the whole name shows in its field and row")
        shoot("wrapped panel name")
        cancel(dialog)
    }

    // A wrong address stays as typed and is marked; OK is not offered until it is right.
    function test_wrongAddressIsMarked() {
        start(Facility.small())
        var screen = openScreen("Devices", "Loop")
        doubleClickRow(screen.tree, "7,0")
        var dialog = waitDialog("Edit panel")
        chooseValue(dialog, "ip.mode", 1)
        typeInto(dialog, "ip.ip", "300.1.1.1")
        var box = field(dialog, "ip.ip")
        compare(app.byName("input", box).text, "300.1.1.1")
        verify(box.errorTip !== "", "the field is marked")
        verify(!okButton(dialog).enabled, "OK cannot be pressed")
        typeInto(dialog, "ip.ip", "10.1.1.1")
        compare(box.errorTip, "")
        tryVerify(function () { return okButton(dialog).enabled }, app.timeout, "OK can be pressed")
        cancel(dialog)
    }

    // The form (a Flickable) that holds the item.
    function formView(item) {
        for (var view = item.parent; view; view = view.parent)
            if (view.contentY !== undefined && view.contentHeight !== undefined)
                return view
        fail("the item lies in a form")
    }

    // Turned by the wheel down to its end, as a user scrolls a form.
    function scrollToEnd(view) {
        tryVerify(function () {
            app.nextFrame(view)
            if (view.atYEnd)
                return true
            mouseWheel(view, view.width / 2, view.height / 2, 0, -120)
            return false
        }, app.timeout, "the form scrolls to its end")
        app.nextFrame(view)
    }

    // A press near the lower edge of the item, the part a bar along the form's foot would cover.
    function clickLowEdge(item) {
        app.nextFrame(item)
        app.verifyInside(item)
        mouseClick(item, item.width / 2, item.height - 3)
    }

    // The panel form scrolled to its end at the smallest size: its last fields answer the mouse
    // and the keys, along their whole height.
    function test_lastFormRowsAnswer() {
        start(Facility.small(), { width: 1024, height: 600 })
        var screen = openScreen("Devices", "Loop")
        doubleClickRow(screen.tree, "7,0")
        var dialog = waitDialog("Edit panel")
        var form = app.popupItem(dialog)
        var combo = app.byName("item_ip.mode", form).item
        var view = formView(combo)
        scrollToEnd(view)
        shoot("panel form end")
        verify(app.shownOnScreen(combo), "the connection mode is the last row shown")
        clickLowEdge(combo)
        tryVerify(function () { return combo.popup.opened }, app.timeout, "the connection mode list opens")
        var entry = null
        tryVerify(function () { entry = app.byText("Static", combo.popup.contentItem); return entry !== null },
                  app.timeout, "Static is offered")
        app.click(entry)
        tryCompare(combo, "displayText", "Static")

        scrollToEnd(view)
        var input = app.byName("input", app.byName("item_ip.dns2", form).item)
        verify(app.shownOnScreen(input), "DNS 2 is the last row shown")
        clickLowEdge(input)
        tryVerify(function () { return input.activeFocus }, app.timeout, "DNS 2 takes the focus")
        input.selectAll()
        app.typeText("10.0.0.2")
        compare(input.text, "10.0.0.2")
        cancel(dialog)
    }
}
