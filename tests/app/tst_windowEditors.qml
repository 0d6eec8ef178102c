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

// The editors as an installer meets them: opened in the program's own window by its menus,
// toolbar and double-clicks, and driven by clicks and keys.
TestCase {
    id: testCase
    name: "WindowEditors"
    when: windowShown

    MainWindowFixture {
        id: app
        test: testCase
    }
    // The rule tables the maneuver screens show (one store behind every model).
    ManeuverModel { id: rules }
    TextMetrics { id: metrics }

    function cleanup() {
        app.stop()
    }

    // --- reaching screens and rows -------------------------------------------------

    function start(facilityText, size) {
        app.start(size || { width: 1280, height: 800 })
        if (facilityText !== undefined) {
            verify(EditorFixture.fill(facilityText))
            app.window.mainView.update()
        }
    }

    // A main-menu entry, then one of its sub-menu entries; waits for the screen.
    function openScreen(menu, subMenu) {
        if (currentName(app.window.flickMenu) !== menu) {
            var old = app.window.mainView.screen
            app.clickText(menu, app.window.flickMenu)
            waitNewScreen(old, menu)
        }
        if (currentName(app.window.flickSubMenu) !== subMenu) {
            var previous = app.window.mainView.screen
            app.clickText(subMenu, app.window.flickSubMenu)
            waitNewScreen(previous, subMenu)
        }
        var screen = app.window.mainView.screen
        if (screen.updateModel)
            screen.updateModel()
        app.nextFrame(screen)
        return screen
    }

    function waitNewScreen(old, name) {
        tryVerify(function () {
            var shown = app.window.mainView.screen
            return shown && shown !== old && app.window.mainView.loader.status === Loader.Ready
        }, app.timeout, "the screen " + name + " loads")
    }
    function currentName(menu) {
        return menu.currentIndex >= 0 ? menu.getRoles(menu.currentIndex).name : ""
    }

    // A picture of the whole window (dialogs included) for a person to look at.
    function shoot(name) {
        if (screenshots.enabled)
            screenshots.save(app.window.contentItem.parent, name + " " + app.window.width + "x" + app.window.height)
    }

    function toolbar(name) {
        app.clickText(name, app.window.flickContextual)
    }

    // The row item of the tree that shows `source`, scrolled into view.
    function treeRow(tree, source) {
        var row = -1
        tryVerify(function () {
            tree.treeView.forceLayout()
            for (var r = 0; r < tree.treeView.rows; ++r)
                if (tree.sourceOfRow(r) === source) { row = r; return true }
            return false
        }, app.timeout, "the tree shows " + source)
        var found = null
        var view = tree.treeView
        tryVerify(function () {
            var list = app.items(function (item) {
                return item.treeView === view && item.row === row && item.roles !== undefined
            }, tree)
            found = list.length > 0 ? list[0] : null
            if (found !== null && wholeInView(found, view) && !view.moving)
                return true
            // Scrolled by the wheel, as a user brings a row into view: one notch at a time,
            // each from rest, so that a slow machine's late frames never pile notches up
            // into a swing past the row and back. A row not built yet lies beyond the rows
            // drawn, on the side its number says.
            if (!view.moving) {
                var below = found !== null ? found.y > view.contentY : row > view.topRow
                mouseWheel(view, view.width / 2, view.height / 2, 0, below ? -120 : 120)
            }
            return false
        }, app.timeout, "the row of " + source + " is drawn")
        return found
    }
    // The item's whole height lies inside the view (rows wider than their view count too).
    function wholeInView(item, view) {
        for (var it = item; it && it !== view; it = it.parent)
            if (!it.visible) return false
        // Within a pixel: rows are placed at fractional positions.
        var top = item.mapToItem(view, 0, 0).y
        return top >= -1 && top + item.height <= view.height + 1
    }
    // Clicks on the row's label, left of every cell that edits in place.
    function clickRow(tree, source, modifiers) {
        var row = treeRow(tree, source)
        mouseClick(row, row.dataX + 4, row.height / 2, Qt.LeftButton, modifiers || Qt.NoModifier)
    }
    function doubleClickRow(tree, source) {
        var row = treeRow(tree, source)
        mouseDoubleClickSequence(row, row.dataX + 4, row.height / 2)
    }

    // --- dialogs and forms ---------------------------------------------------------

    function waitDialog(title) {
        var dialog = app.waitPopup(function (popup) { return popup.title === title && popup.opened })
        app.verifyShown(dialog)
        shoot(title)
        return dialog
    }
    // A form field of an open dialog, shown inside the window.
    function field(dialog, key) {
        var item = null
        tryVerify(function () {
            item = app.byName("item_" + key, app.popupItem(dialog))
            return item !== null && item.item !== null
        }, app.timeout, "the field " + key + " exists")
        tryVerify(function () { bringIntoView(item); return app.shownOnScreen(item) }, app.timeout, key + " comes into view")
        app.verifyInside(item)
        return item.item
    }
    // Scrolls the form (as its scroll bar would) until the item is inside it.
    function bringIntoView(item) {
        for (var view = item.parent; view; view = view.parent) {
            if (view.contentY === undefined || view.contentHeight === undefined)
                continue
            var top = item.mapToItem(view, 0, 0).y
            if (top < 0 || top + item.height > view.height)
                view.contentY = Math.max(0, Math.min(view.contentHeight - view.height, view.contentY + top - view.height / 2))
            app.nextFrame(view)
            return
        }
    }
    function typeInto(dialog, key, text) {
        typeOver(dialog, key, text)
        keyClick(Qt.Key_Return)
    }
    // Types over the field's text and leaves it being edited.
    function typeOver(dialog, key, text) {
        var box = field(dialog, key)
        app.click(box)
        var input = app.byName("input", box)
        input.forceActiveFocus()
        input.selectAll()
        keyClick(Qt.Key_Delete)
        app.typeText(text)
    }
    // The note of the text box `box` that it is full, shown inside the window.
    function waitLengthLimitTip(box, limit) {
        var tip = null
        for (var i = 0; i < box.data.length; ++i) {
            if (box.data[i].objectName === "lengthLimitTip")
                tip = box.data[i]
        }
        verify(tip !== null, "the box has its note")
        tryVerify(function () { return tip.opened }, app.timeout, "the note that the box is full shows")
        app.verifyInside(tip)
        compare(tip.text, "At most " + limit + " characters")
        shoot("text box full at " + limit)
    }
    function choose(dialog, key, text) {
        var combo = field(dialog, key)
        app.click(combo)
        tryVerify(function () { return combo.popup.opened }, app.timeout, "the list of " + key + " opens")
        var entry = null
        tryVerify(function () { entry = app.byText(text, combo.popup.contentItem); return entry !== null },
                  app.timeout, text + " is offered")
        app.click(entry)
        tryCompare(combo, "displayText", text)
        // Until its closing transition ends the list still takes presses meant for the fields below.
        tryVerify(function () { return !combo.popup.visible }, app.timeout, "the list of " + key + " closes")
    }
    // Chooses the entry whose value is `value`, by the text it shows.
    function chooseValue(dialog, key, value) {
        var entries = field(dialog, key).model
        for (var i = 0; i < entries.length; ++i)
            if (Number(entries[i].value) === value)
                return choose(dialog, key, entries[i].text)
        fail(key + " offers " + value)
    }
    // OK, taken by the dialog as OK, and the dialog gone from the screen (its closing
    // transition over).
    function accept(dialog) {
        var ok = app.waitByText("OK", dialog.footer)
        waitButtonsLaidOut(dialog.footer)
        var answers = []
        var onAccepted = function () { answers.push("accepted") }
        var onRejected = function () { answers.push("rejected") }
        dialog.accepted.connect(onAccepted)
        dialog.rejected.connect(onRejected)
        app.click(ok)
        compare(answers, ["accepted"], "the press on OK accepts " + app.describe(dialog))
        waitGone(dialog)
    }
    // A dialog whose OK comes and goes with its form's validity builds its buttons anew. Until
    // the box has laid them out they share one place, where a press on OK lands on Cancel
    // and closes the form with nothing written.
    function waitButtonsLaidOut(box) {
        tryVerify(function () {
            if (isPolishScheduled(box) || isPolishScheduled(box.contentItem))
                return false
            var buttons = box.contentChildren
            for (var i = 0; i < buttons.length; ++i)
                for (var j = i + 1; j < buttons.length; ++j)
                    if (overlap(buttons[i], buttons[j]))
                        return false
            return true
        }, app.timeout, "the dialog's buttons are laid out")
    }
    function overlap(a, b) {
        var at = a.mapToItem(null, 0, 0)
        var bt = b.mapToItem(null, 0, 0)
        return at.x < bt.x + b.width && bt.x < at.x + a.width && at.y < bt.y + b.height && bt.y < at.y + a.height
    }
    // The dialog's OK, in its place among the buttons.
    function okButton(dialog) {
        waitButtonsLaidOut(dialog.footer)
        var ok = app.byText("OK", dialog.footer)
        verify(ok !== null, "OK is shown")
        return ok
    }
    // Where OK and Cancel are in the window.
    function buttonPlaces(dialog) {
        var ok = okButton(dialog)
        var cancelButton = app.byText("Cancel", dialog.footer)
        verify(cancelButton !== null, "Cancel is shown")
        var okAt = ok.mapToItem(null, 0, 0)
        var cancelAt = cancelButton.mapToItem(null, 0, 0)
        return { ok: [okAt.x, okAt.y], cancel: [cancelAt.x, cancelAt.y] }
    }
    function waitGone(dialog) {
        tryVerify(function () { return !dialog || !dialog.visible }, app.timeout, "the dialog closes")
        app.waitNoPopup()
    }
    function addFromMenu(kindText) {
        toolbar("Add")
        var menu = app.waitPopup(function (popup) { return popup instanceof Menu && popup.opened })
        app.verifyShown(menu)
        app.clickText(kindText, app.popupItem(menu))
    }

    function entity(source) {
        var text = EditorFixture.entityText(source)
        return text === "" ? null : JSON.parse(text)
    }

    // --- installer paths -----------------------------------------------------------

    // From a new facility: devices of two kinds, a zone, an area, a group and a virtual module,
    // each added with nothing selected.
    function test_emptyFacility() {
        start()
        app.clickSideAction("New")
        var nameDialog = app.waitPopupNamed("facilityNameDialog")
        app.typeText("Plant.ktc")
        accept(nameDialog)
        app.waitNoPopup()
        compare(EditorFixture.count(Defines.PANEL), 1)

        openScreen("Devices", "Loop")
        addFromMenu("Device")
        var dialog = waitDialog("New device")
        typeInto(dialog, "description", "Lobby call point")
        accept(dialog)
        app.waitNoPopup()
        compare(entity("1,0,0,1").txt, "Lobby call point")

        addFromMenu("Device")
        dialog = waitDialog("New device")
        choose(dialog, "type", EntityMgrBridge.classToString(Defines.ELEMENTARY_TYPE_SOUNDER))
        typeInto(dialog, "zone", "2")
        accept(dialog)
        app.waitNoPopup()
        compare(entity("1,0,0,2")["class"], Defines.ELEMENTARY_TYPE_SOUNDER)
        compare(entity("1,0,0,2").zone, 1)

        openScreen("Devices", "Device")
        var kinds = [["Zone", "New zone", Defines.ZONE, 3], ["Area", "New area", Defines.AREA, 2]]
        for (var k = 0; k < kinds.length; ++k) {
            addFromMenu(kinds[k][0])
            dialog = waitDialog(kinds[k][1])
            field(dialog, "description")
            accept(dialog)
            app.waitNoPopup()
            compare(EditorFixture.count(kinds[k][2]), kinds[k][3], kinds[k][0])
        }

        openScreen("Devices", "Group")
        addFromMenu("Group")
        accept(waitDialog("New group"))
        app.waitNoPopup()
        compare(EditorFixture.count(Defines.GROUP), 1)

        openScreen("Devices", "Virtual")
        addFromMenu("Virtual module")
        accept(waitDialog("New virtual Module"))
        app.waitNoPopup()
        compare(EditorFixture.count(Defines.VIRTUAL_MODULE), 1)
    }

    // The tree's rows from `first` up to the next row whose source starts with `stop`.
    function rowsFrom(tree, first, stop) {
        tree.treeView.forceLayout()
        var out = []
        var inside = false
        for (var r = 0; r < tree.treeView.rows; ++r) {
            var source = tree.sourceOfRow(r)
            if (inside && source.indexOf(stop) === 0)
                break
            if (source === first)
                inside = true
            if (inside)
                out.push(source)
        }
        return out
    }
    function sourcesOnPanel(kindPanel) {
        var list = []
        var kinds = [Defines.DEVICE, Defines.ZONE, Defines.LOOP]
        for (var k = 0; k < kinds.length; ++k)
            list = list.concat(EditorFixture.sources(kinds[k]).filter(function (source) {
                return source.indexOf(kinds[k] + "," + kindPanel + ",") === 0
            }))
        return list
    }

    // With a second panel, devices added from its row and then from its loop's row land on
    // that panel: the store holds them there, and the tree lists them under it alone.
    function test_deviceAddedOnTheSecondPanel() {
        var doc = JSON.parse(Facility.small())
        doc.panels["1"] = { settings: { txt: "Annex panel", flags: 1, slots: {} } }
        start(JSON.stringify(doc))
        compare(EditorFixture.count(Defines.PANEL), 2)
        var firstPanel = sourcesOnPanel(0)
        var screen = openScreen("Devices", "Loop")
        treeRow(screen.tree, "7,1")
        compare(rowsFrom(screen.tree, "7,1", "7,"), ["7,1"], "the new panel has no loops yet")

        clickRow(screen.tree, "7,1")
        addFromMenu("Device")
        var dialog = waitDialog("New device")
        compare(app.byName("input", field(dialog, "panel")).text, "2")
        typeInto(dialog, "description", "Annex call point")
        accept(dialog)
        compare(entity("1,1,0,1").txt, "Annex call point")

        clickRow(screen.tree, "6,1,0")
        addFromMenu("Device")
        dialog = waitDialog("New device")
        typeInto(dialog, "description", "Annex smoke")
        accept(dialog)
        compare(entity("1,1,0,2").txt, "Annex smoke")

        treeRow(screen.tree, "1,1,0,2")
        shoot("second panel")
        compare(rowsFrom(screen.tree, "7,1", "7,"), ["7,1", "6,1,0", "1,1,0,1", "1,1,0,2"])
        var panelOneRows = rowsFrom(screen.tree, "7,0", "7,")
        verify(panelOneRows.length > 1, "the first panel keeps its rows")
        for (var i = 0; i < panelOneRows.length; ++i)
            verify(/^(7,0|6,0,\d+|1,0,\d+,\d+|9)$/.test(panelOneRows[i]) || panelOneRows[i] === "",
                   panelOneRows[i] + " belongs to the first panel")
        compare(sourcesOnPanel(0), firstPanel, "nothing new on the first panel")
    }

    // In a project of panel 2 alone, a device or a zone added with nothing selected lies on
    // panel 2: no panel 1 appears beside it, which would take the rules away on the next opening.
    function test_addedWithNothingSelectedOnPanelTwoAlone_data() {
        return [{ tag: "device", kind: "Device", title: "New device", screen: "Loop" },
                { tag: "zone", kind: "Zone", title: "New zone", screen: "Device" }]
    }
    function test_addedWithNothingSelectedOnPanelTwoAlone(data) {
        start(Facility.secondPanelProject(Defines.SW_VERSION))
        var before = sourcesOnPanel(1)
        openScreen("Devices", data.screen)
        addFromMenu(data.kind)
        var dialog = waitDialog(data.title)
        compare(app.byName("input", field(dialog, "panel")).text, "2", "the form offers panel 2")
        typeInto(dialog, "description", "Annex " + data.tag)
        accept(dialog)
        app.waitNoPopup()
        compare(EditorFixture.sources(Defines.PANEL), ["7,1"], "no panel is added")
        compare(sourcesOnPanel(0), [], "nothing lies on panel 1")
        compare(sourcesOnPanel(1).length, before.length + 1, "the new " + data.tag + " lies on panel 2")
    }

    // The cause and effect forms show their fields, and OK stores what was set.
    function test_maneuverForms() {
        start(Facility.small())
        rules.updateModel()
        verify(rules.addManeuver({ "maneuver": { "flags": 1, "type": 1 }, "causes": ["2,0,0"], "effects": ["1,0,0,5"] }) >= 0)
        var screen = openScreen("Maneuvers", "Edit")

        var causeItem = ruleItem(screen, "cause_id")
        mouseDoubleClickSequence(causeItem)
        var dialog = waitDialog("Edit cause")
        chooseValue(dialog, "type", ManeuverModel.Fault)
        typeInto(dialog, "cnt", "3")
        accept(dialog)
        app.waitNoPopup()
        rules.updateModel()
        var cause = rules.data(rules.index(0, 0), ManeuverModel.CAUSES_ROLE).causes[0]
        compare(cause.cnt, 3)
        compare(cause.evt[0], ManeuverModel.Fault)

        mouseDoubleClickSequence(ruleItem(screen, "effect_id"))
        dialog = waitDialog("Edit effect")
        field(dialog, "type")
        field(dialog, "advancedActivation")
        typeInto(dialog, "delay", "25")
        accept(dialog)
        app.waitNoPopup()
        rules.updateModel()
        compare(rules.data(rules.index(0, 0), ManeuverModel.EFFECTS_ROLE).effects[0].dly, 25)
    }
    // A delay over the limit stays as typed, the form says why and keeps OK disabled; a delay
    // within it is stored as shown.
    // A delay over the limit, typed in its box or in the whole effect of the Raw box (shown
    // in developer mode), stays as given, says why and keeps OK disabled.
    function test_effectDelayOverTheLimit_data() {
        return [
            { tag: "delay box", key: "delay" },
            { tag: "Raw box", key: "raw" }
        ]
    }
    function test_effectDelayOverTheLimit(data) {
        start(Facility.small(), { width: 1280, height: 800, developerMode: data.key === "raw" ? "true" : "false" })
        rules.updateModel()
        verify(rules.addManeuver({ "maneuver": { "flags": 1, "type": 1 }, "causes": ["2,0,0"], "effects": ["1,0,0,5"] }) >= 0)
        var screen = openScreen("Maneuvers", "Edit")
        mouseDoubleClickSequence(ruleItem(screen, "effect_id"))
        var dialog = waitDialog("Edit effect")
        if (data.key === "raw") {
            var raw = JSON.parse(field(dialog, "raw").text)
            raw.dly = 700
            typeInto(dialog, "raw", JSON.stringify(raw))
        } else {
            typeInto(dialog, "delay", "700")
        }
        app.waitByText("Enter a delay from 0 to 600 seconds.", app.popupItem(dialog))
        compare(field(dialog, "delay").text, "700", "the typed delay stays")
        verify(!okButton(dialog).enabled, "OK cannot be pressed while the delay is over the limit")
        shoot("Effect delay over the limit")
        typeInto(dialog, "delay", "600")
        tryVerify(function () { return app.byText("Enter a delay from 0 to 600 seconds.", app.popupItem(dialog)) === null },
                  app.timeout, "the message goes")
        accept(dialog)
        rules.updateModel()
        compare(rules.data(rules.index(0, 0), ManeuverModel.EFFECTS_ROLE).effects[0].dly, 600)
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

    // A right click on rows of the tree opens their menu with every entry whole, inside the
    // smallest window, in the languages whose entries are longest.
    function test_contextMenuShowsItsEntriesWhole_data() {
        return [{ tag: "es_ES", locale: "es_ES" }, { tag: "fr_FR", locale: "fr_FR" }]
    }
    function test_contextMenuShowsItsEntriesWhole(data) {
        verify(EditorFixture.fill(Facility.small()))
        app.start({ width: 1024, height: 600, locale: data.locale })
        var screen = app.selectScreen(0, 0)
        clickRow(screen.tree, "1,0,0,1")
        clickRow(screen.tree, "1,0,0,2", Qt.ControlModifier)
        clickRow(screen.tree, "1,0,1,1", Qt.ControlModifier)
        var row = treeRow(screen.tree, "1,0,1,1")
        mouseClick(row, row.dataX + 4, row.height / 2, Qt.RightButton)
        var menu = app.waitPopup(function (popup) { return popup.count !== undefined && popup.opened })
        tryVerify(function () { return menu.count > 3 }, app.timeout, "the menu has its entries")
        app.nextFrame(app.window.contentItem)
        app.verifyInside(menu)
        shoot("context menu " + data.locale)
        for (var i = 0; i < menu.count; ++i) {
            var entry = menu.itemAt(i)
            verify(entry.implicitWidth <= entry.width + 0.5,
                   "\"" + entry.text + "\" is shown whole: needs " + entry.implicitWidth + ", has " + entry.width)
            app.verifyInside(entry)
        }
        menu.close()
    }

    // A panel's name in the installation tree takes its 32 characters, not the 30 of the
    // other elements' descriptions.
    function test_treePanelNameTakesItsLength() {
        start(Facility.small())
        var screen = openScreen("Devices", "Loop")
        var row = treeRow(screen.tree, "7,0")
        var cell = app.byName("descriptionBox", row)
        verify(cell !== null && app.shownOnScreen(cell), "the panel's name is shown")
        var name = "Panel of the east wing, floor 12"
        compare(name.length, Defines.MAX_PANEL_NAME_LENGTH)
        mouseClick(cell)
        tryVerify(function () { return cell.editBox !== null }, app.timeout, "the name is edited")
        var input = app.byName("input", cell.editBox)
        input.forceActiveFocus()
        input.selectAll()
        keyClick(Qt.Key_Delete)
        app.typeText(name + "!!")
        waitLengthLimitTip(cell.editBox, Defines.MAX_PANEL_NAME_LENGTH)
        keyClick(Qt.Key_Return)
        tryVerify(function () { return entity("7,0").txt === name }, app.timeout, "the whole name is stored")
        // The tree is built anew after the change.
        tryCompare(app.byName("descriptionBox", treeRow(screen.tree, "7,0")), "text", name, app.timeout, "the tree shows the whole name")
    }

    // The maneuver form, opened by a double-click on the maneuver, takes a description up to
    // the limit of every description; the text put in whole through the Raw box (developer
    // mode) is held to it too, and the maneuver keeps its description.
    function test_maneuverDescriptionLimit_data() {
        return [
            { tag: "typed at the limit", key: "description", length: Defines.MAX_DESCRIPTION_LENGTH,
              kept: Defines.MAX_DESCRIPTION_LENGTH },
            { tag: "typed past the limit", key: "description", length: Defines.MAX_DESCRIPTION_LENGTH + 1,
              kept: Defines.MAX_DESCRIPTION_LENGTH },
            { tag: "Raw box past the limit", key: "raw", length: Defines.MAX_DESCRIPTION_LENGTH + 1, kept: 0 }
        ]
    }
    function test_maneuverDescriptionLimit(data) {
        start(Facility.small(), { width: 1280, height: 800, developerMode: data.key === "raw" ? "true" : "false" })
        rules.updateModel()
        verify(rules.addManeuver({ "maneuver": { "flags": 1, "type": 1 }, "causes": ["2,0,0"], "effects": ["1,0,0,5"] }) >= 0)
        var screen = openScreen("Maneuvers", "Edit")
        var row = null
        tryVerify(function () {
            var list = app.items(function (item) {
                return item.maneuver !== undefined && item.manId !== undefined && app.shownOnScreen(item)
            }, screen)
            row = list.length > 0 ? list[0] : null
            return row !== null
        }, app.timeout, "the maneuver shows")
        // Below its check box: the row itself, not one of its causes.
        mouseDoubleClickSequence(row, 15, row.height - 5)
        var dialog = waitDialog("Edit maneuver")
        var text = "D".repeat(data.length)
        if (data.key === "raw") {
            var raw = JSON.parse(field(dialog, "raw").text)
            raw.txt = text
            typeInto(dialog, "raw", JSON.stringify(raw))
        } else {
            typeOver(dialog, "description", text)
            // Full, the box says so, rather than drop the keys past its limit silently.
            waitLengthLimitTip(field(dialog, "description"), Defines.MAX_DESCRIPTION_LENGTH)
            keyClick(Qt.Key_Return)
        }
        if (data.key === "raw")
            verifyRuleRefused(dialog, "Maneuver 1: its description has %1 characters, more than the %2 an installation keeps."
                                      .arg(data.length).arg(Defines.MAX_DESCRIPTION_LENGTH))
        else
            accept(dialog)
        app.waitNoPopup()
        rules.updateModel()
        compare(rules.data(rules.index(0, 0), ManeuverModel.MANEUVER_ROLE).txt, text.substring(0, data.kept))
    }

    // OK on a rule form whose record the store refuses: the reason shows, as typed, under "The
    // changes were not saved", the form stays open with what was put in, and Cancel closes it.
    function verifyRuleRefused(dialog, reason) {
        var raw = field(dialog, "raw").text
        app.click(okButton(dialog))
        var error = app.waitPopupNamed("infoDialog")
        app.verifyShown(error)
        compare(error.text, "The changes were not saved")
        var shown = app.waitByText(reason, app.popupItem(error))
        compare(shown.textFormat, Text.PlainText, "the reason shows as typed")
        app.verifyInside(shown)
        shoot("rule form refused")
        tryVerify(function () { return dialog.opened }, app.timeout, "the form stays open")
        // The message has the keyboard: Escape answers it, and the form is left open.
        keyClick(Qt.Key_Escape)
        tryVerify(function () { return !error.visible }, app.timeout, "Escape closes the message")
        verify(dialog.opened, "the form is still open")
        compare(field(dialog, "raw").text, raw, "the form keeps what was put in")
        cancel(dialog)
    }

    // The Raw box of the rule forms (developer mode) puts in a record the store would write and
    // the next open refuse, or that would overwrite another rule: OK stores nothing, the form
    // says why and stays open.
    function test_rawRuleRecordRefused_data() {
        return [
            { tag: "cause of maneuver 4097", title: "Edit cause", idKey: "cause_id", key: "man_id", value: 4096,
              reason: "Cause 1 cannot be kept: maneuver 4097 is outside 1 to 4096." },
            { tag: "cause of a maneuver not held", title: "Edit cause", idKey: "cause_id", key: "man_id", value: 7,
              reason: "Cause 1 cannot be kept: maneuver 8 is not one the installation holds." },
            { tag: "cause numbered as another", title: "Edit cause", idKey: "cause_id", key: "cause_id", value: 1,
              reason: "Cause 1 cannot be kept: the record numbers it 2, and a rule keeps its number." },
            { tag: "cause on a device and a zone", title: "Edit cause", idKey: "cause_id", key: "dev", value: [0, 5],
              reason: "Cause 1 cannot be kept: it names two elements, a device and a zone." },
            { tag: "effect command no number", title: "Edit effect", idKey: "effect_id", key: "cmd", value: "abc",
              reason: "Effect 1 cannot be kept: its command is no whole number from -2147483648 to 4294967295." },
            { tag: "effect of maneuver 0", title: "Edit effect", idKey: "effect_id", key: "man_id", value: -1,
              reason: "Effect 1 cannot be kept: maneuver 0 is outside 1 to 4096." }
        ]
    }
    function test_rawRuleRecordRefused(data) {
        start(Facility.small(), { width: 1280, height: 800, developerMode: "true" })
        rules.updateModel()
        verify(rules.addManeuver({ "maneuver": { "flags": 1, "type": 1 }, "causes": ["2,0,0", "1,0,0,5"],
                                   "effects": ["1,0,0,5"] }) >= 0)
        var before = JSON.stringify([rules.data(rules.index(0, 0), ManeuverModel.CAUSES_ROLE),
                                     rules.data(rules.index(0, 0), ManeuverModel.EFFECTS_ROLE)])
        var screen = openScreen("Maneuvers", "Edit")
        mouseDoubleClickSequence(ruleItem(screen, data.idKey))
        var dialog = waitDialog(data.title)
        var raw = JSON.parse(field(dialog, "raw").text)
        raw[data.key] = data.value
        typeInto(dialog, "raw", JSON.stringify(raw))
        verifyRuleRefused(dialog, data.reason)
        app.waitNoPopup()
        rules.updateModel()
        compare(JSON.stringify([rules.data(rules.index(0, 0), ManeuverModel.CAUSES_ROLE),
                                rules.data(rules.index(0, 0), ManeuverModel.EFFECTS_ROLE)]), before, "nothing changes")
    }

    // The maneuver form's Raw box gives a type the panel does not know: refused, nothing changes.
    function test_rawManeuverTypeRefused_data() {
        return [{ tag: "type 3", value: 3 }, { tag: "type -1", value: -1 }]
    }
    function test_rawManeuverTypeRefused(data) {
        start(Facility.small(), { width: 1280, height: 800, developerMode: "true" })
        rules.updateModel()
        verify(rules.addManeuver({ "maneuver": { "flags": 1, "type": 1 }, "causes": ["2,0,0"], "effects": ["1,0,0,5"] }) >= 0)
        var screen = openScreen("Maneuvers", "Edit")
        var row = null
        tryVerify(function () {
            var list = app.items(function (item) {
                return item.maneuver !== undefined && item.manId !== undefined && app.shownOnScreen(item)
            }, screen)
            row = list.length > 0 ? list[0] : null
            return row !== null
        }, app.timeout, "the maneuver shows")
        mouseDoubleClickSequence(row, 15, row.height - 5)
        var dialog = waitDialog("Edit maneuver")
        var raw = JSON.parse(field(dialog, "raw").text)
        raw.type = data.value
        typeInto(dialog, "raw", JSON.stringify(raw))
        verifyRuleRefused(dialog, "Maneuver 1 cannot be kept: its type %1 is not one of those an installation knows."
                                  .arg(data.value))
        app.waitNoPopup()
        rules.updateModel()
        compare(rules.data(rules.index(0, 0), ManeuverModel.MANEUVER_ROLE).type, 1, "the maneuver keeps its type")
    }

    // A question whose Yes removes something: Enter removes nothing, a click on Yes (or OK)
    // removes. `prepare` opens the screen and selects; `left` counts what is still there.
    function removalQuestion(kind) {
        switch (kind) {
        case "tree":
            return {
                prepare: function () {
                    var screen = openScreen("Devices", "Loop")
                    clickRow(screen.tree, "1,0,0,2")
                },
                left: function () { return EditorFixture.count(Defines.DEVICE) }
            }
        case "maneuver":
            return {
                prepare: function () {
                    rules.updateModel()
                    verify(rules.addManeuver({ "maneuver": { "flags": 1, "type": 1 }, "causes": ["2,0,0"],
                                               "effects": ["1,0,0,5"] }) >= 0)
                    openScreen("Maneuvers", "Edit").contextualAction(null, DefinesQML.Contextual.SelectAll)
                },
                left: function () { rules.updateModel(); return rules.rowCount() }
            }
        default:
            return {
                prepare: function () {
                    var screen = openScreen("Maneuvers", "Simulate")
                    doubleClickRow(screen.tree, "1,0,0,1")
                    tryCompare(screen.incidents, "incidentsCount", 1, app.timeout)
                    screen.contextualAction(null, DefinesQML.Contextual.SelectAll)
                },
                left: function () { return app.window.mainView.screen.incidents.incidentsCount }
            }
        }
    }
    function test_removalQuestions_data() {
        return [
            { tag: "tree items, Enter", kind: "tree", yes: "Yes", enter: true, before: 6, after: 6 },
            { tag: "tree items, Yes", kind: "tree", yes: "Yes", before: 6, after: 5 },
            { tag: "maneuvers, Enter", kind: "maneuver", yes: "OK", enter: true, before: 1, after: 1 },
            { tag: "maneuvers, OK", kind: "maneuver", yes: "OK", before: 1, after: 0 },
            { tag: "incidents, Enter", kind: "incident", yes: "OK", enter: true, before: 1, after: 1 },
            { tag: "incidents, OK", kind: "incident", yes: "OK", before: 1, after: 0 }
        ]
    }
    function test_removalQuestions(data) {
        start(Facility.small())
        var question = removalQuestion(data.kind)
        question.prepare()
        compare(question.left(), data.before)
        toolbar("Delete")
        var dialog = app.waitPopupNamed("infoDialog")
        app.verifyShown(dialog)
        var yes = app.byText(data.yes, dialog.footer)
        verify(yes, "the question offers " + data.yes)
        verify(!yes.highlighted, "Enter does not stand for " + data.yes)
        if (data.enter)
            keyClick(Qt.Key_Return)
        else
            app.click(yes)
        app.waitNoPopup()
        compare(question.left(), data.after)
    }

    // The removal question says what goes, in words that fit each number: a group, or a
    // group's member row, takes nothing else; a zone takes the devices it holds and the loop
    // they leave empty; only the kinds of rules that go are named, and only those go: rules
    // naming another zone stay. Every row's rule names zone 2,0,2 in its effect; rulesLeft
    // counts the maneuver's causes and effects after the removal.
    function test_removalQuestionSaysWhatGoes_data() {
        return [
            { tag: "group", screen: "Group", row: "4,0", causes: ["4,0"], gone: "4,0", kept: "1,0,0,5", rulesLeft: 1,
              text: "Are you sure you want to remove the selected item?\n"
                    + "The rules that name them are removed as well: 1 cause." },
            { tag: "member row of a group", screen: "Group", row: "1,0,0,5", causes: ["4,0"], gone: "", kept: "4,0",
              rulesLeft: 2,
              text: "Are you sure you want to take the selected member out of its group? Its element stays." },
            { tag: "zone holding a whole loop", screen: "Device", row: "2,0,2", causes: ["1,0,1,1", "6,0,1"],
              gone: "6,0,1", kept: "1,0,0,1", rulesLeft: 0,
              text: "Are you sure you want to remove the selected item?\n"
                    + "1 item held will be removed as well.\n"
                    + "1 loop left without devices will be removed as well.\n"
                    + "The rules that name them are removed as well: 2 causes and 1 effect." },
            { tag: "zone while rules name other zones", screen: "Device", row: "2,0,6", causes: ["2,0,0"],
              gone: "2,0,6", kept: "2,0,0", rulesLeft: 2,
              text: "Are you sure you want to remove the selected item?" }
        ]
    }
    function test_removalQuestionSaysWhatGoes(data) {
        start(Facility.small())
        rules.updateModel()
        verify(rules.addManeuver({ "maneuver": { "flags": 1, "type": 1 }, "causes": data.causes,
                                   "effects": ["2,0,2"] }) >= 0)
        var screen = openScreen("Devices", data.screen)
        clickRow(screen.tree, data.row)
        toolbar("Delete")
        var question = app.waitPopupNamed("infoDialog")
        app.verifyShown(question)
        compare(question.text, data.text)
        shoot("removal question, " + data.tag)
        app.clickText("Yes", question.footer)
        app.waitNoPopup()
        if (data.gone !== "")
            compare(Object.keys(EntityMgrBridge.getEntity(data.gone)).length, 0, data.gone + " is removed")
        verify(Object.keys(EntityMgrBridge.getEntity(data.kept)).length > 0, data.kept + " stays")
        rules.updateModel()
        var maneuver = rules.index(0, 0)
        compare(rules.data(maneuver, ManeuverModel.CAUSES_ROLE).causes.length
                + rules.data(maneuver, ManeuverModel.EFFECTS_ROLE).effects.length, data.rulesLeft)
    }

    // Device and zone numbers repeat on every panel: under a group holding device 1.1 of each
    // panel, and one holding zone 1 and zone 1000, each member names its panel as the Loop
    // view's panel row names it, whole, at each window size and in each language.
    function test_groupMembersNameTheirPanel_data() {
        return [
            { tag: "en_US 1600x1000", locale: "en_US", width: 1600, height: 1000, panel: "Panel", zone: "Zone" },
            { tag: "es_ES 1024x600", locale: "es_ES", width: 1024, height: 600, panel: "Central", zone: "Zona" },
            { tag: "fr_FR 1280x800", locale: "fr_FR", width: 1280, height: 800, panel: "Centrale", zone: "Zone" }
        ]
    }
    function test_groupMembersNameTheirPanel(data) {
        var doc = JSON.parse(Facility.twoPanelProject(Defines.SW_VERSION))
        doc.panels["1"].zones["999"] = { txt: "Far zone", flags: 1, area: 0 }
        doc.groups = { "0": { txt: "Both", flags: 1, type: 1, ent: [[0, 1], [0, 1, 1]] },
                       "1": { txt: "Zones", flags: 1, type: 2, ent: [0, [0, 999, 1]] } }
        start(JSON.stringify(doc), { width: data.width, height: data.height, locale: data.locale })
        // Shown whole: neither elided nor reaching past an item that clips it.
        var whole = function (item) {
            for (var it = item.parent; it; it = it.parent) {
                if (!it.clip)
                    continue
                var corner = item.mapToItem(it, 0, 0)
                if (corner.x < -0.5 || corner.x + item.contentWidth > it.width + 0.5)
                    return false
            }
            return !item.truncated
        }
        var shows = function (row, text) {
            return app.items(function (item) {
                return item instanceof Text && item.text === text && app.shownOnScreen(item) && whole(item)
            }, row).length === 1
        }
        // The Devices menu's Loop and Group views, chosen by their places: their names are translated.
        var loops = app.selectScreen(0, 0)
        verify(shows(treeRow(loops.tree, "7,1"), data.panel + " 2"), "the Loop view's panel row")
        var groups = app.selectScreen(0, 2)
        verify(shows(treeRow(groups.tree, "1,0,0,1"), "1.1, " + data.panel + " 1"), "the member of panel 1")
        verify(shows(treeRow(groups.tree, "1,1,0,1"), "1.1, " + data.panel + " 2"), "the member of panel 2")
        verify(shows(treeRow(groups.tree, "2,0,0"), data.zone + " 1, " + data.panel + " 1"), "zone 1 of panel 1")
        verify(shows(treeRow(groups.tree, "2,1,999"), data.zone + " 1000, " + data.panel + " 2"), "zone 1000 of panel 2")
        shoot("group members of two panels " + data.locale)
    }

    // The developer's raw row is checked as the forms are: a record the store would not keep
    // is refused with its reason, and the device stays as it was.
    function test_rawRowRefusalSaysWhy() {
        start(Facility.small(), { width: 1280, height: 800, developerMode: "true" })
        var screen = openScreen("Devices", "Loop")
        var before = EditorFixture.entityText("1,0,0,1")
        clickRow(screen.tree, "1,0,0,1")
        // The pane opens as the developer opens it: its split handle dragged to the left, as
        // far as the tree lets it.
        var tree = screen.tree
        var handle = tree.mapToItem(screen, tree.width + 2, tree.height / 2)
        mouseDrag(screen, handle.x, handle.y, -screen.width / 2, 0)
        var input = null
        tryVerify(function () {
            input = app.byName("jsonInput", screen)
            return input !== null && app.partlyShown(input) && input.text.indexOf("Lobby MCP") >= 0
        }, app.timeout, "the raw row shows the device")
        verify(app.shownOnScreen(app.byName("updateButton", screen)), "Update is in reach")
        mouseClick(input, 20, 20)
        keySequence(StandardKey.SelectAll)
        app.typeText("{\"class\":99}")
        compare(input.text, "{\"class\":99}")
        app.click(app.byName("updateButton", screen))
        var dialog = app.waitPopupNamed("infoDialog")
        app.verifyShown(dialog)
        verifyReasonShown(dialog,
                          "Device 1 of loop 1 of panel 1 cannot be kept: its class 99 is not one of the device classes.")
        shoot("raw row refused")
        app.clickText("OK", dialog.footer)
        app.waitNoPopup()
        compare(EditorFixture.entityText("1,0,0,1"), before)
        compare(input.text, "{\"class\":99}", "the text stays to be mended")
    }

    // The device form's raw row (developer mode) rewrites the edited device itself: an address
    // another device holds is refused with the reason shown, and nothing changes; a free one
    // moves the device there with its rules and its group memberships.
    function test_deviceFormRawRowMovesTheDevice_data() {
        return [
            { tag: "taken address", address: [0, 2], moved: "",
              reason: "Device 1 of loop 1 of panel 1 cannot move to Device 2 of loop 1 of panel 1: another element is there." },
            { tag: "free address on another loop", address: [1, 7], moved: "1,0,1,7", reason: "" }
        ]
    }
    function test_deviceFormRawRowMovesTheDevice(data) {
        // Causes on 1.1, 1.3 and 2.1 in each of three maneuvers; 1.1 and 1.5 in group 1.
        var doc = JSON.parse(Facility.smallWithManeuvers(Defines.SW_VERSION))
        doc.groups["0"].ent = [[0, 5], [0, 1]]
        mainFiles.clear()
        verify(mainFiles.write("Raw.ktc", JSON.stringify(doc)))
        app.start({ width: 1280, height: 800, developerMode: "true" })
        openProject("Raw.ktc")
        var causeDevices = function () {
            rules.updateModel()
            var out = []
            for (var m = 0; m < rules.rowCount(); ++m) {
                var causes = rules.data(rules.index(m, 0), ManeuverModel.CAUSES_ROLE).causes
                for (var c = 0; c < causes.length; ++c)
                    out.push(JSON.stringify(causes[c].dev))
            }
            return out.join(" ")
        }
        var causesBefore = "[0,1] [0,3] [1,1] [0,1] [0,3] [1,1] [0,1] [0,3] [1,1]"
        compare(causeDevices(), causesBefore)
        var before = EditorFixture.storeText()
        var screen = openScreen("Devices", "Loop")
        clickRow(screen.tree, "1,0,0,1")
        toolbar("Edit")
        var dialog = waitDialog("Edit device")
        var record = JSON.parse(field(dialog, "raw").text)
        compare(record.address, [0, 1])
        record.address = data.address
        typeInto(dialog, "raw", JSON.stringify(record))
        app.click(okButton(dialog))
        if (data.moved === "") {
            var error = app.waitPopupNamed("infoDialog")
            app.verifyShown(error)
            verifyReasonShown(error, data.reason)
            shoot("device form raw row refused")
            app.clickText("OK", error.footer)
            var again = waitDialog("Edit device")
            app.clickText("Cancel", again.footer)
            waitGone(again)
            compare(EditorFixture.storeText(), before, "neither device changed")
            compare(causeDevices(), causesBefore)
            return
        }
        waitGone(dialog)
        compare(EditorFixture.entityText("1,0,0,1"), "", "no copy is left at 1.1")
        compare(entity(data.moved).txt, "Manual call point, main entry")
        compare(EditorFixture.count(Defines.DEVICE), 6)
        compare(causeDevices(), "[1,7] [0,3] [1,1] [1,7] [0,3] [1,1] [1,7] [0,3] [1,1]")
        compare(entity("4,0").ent, [[0, 5], [1, 7]])
        treeRow(screen.tree, data.moved)
        shoot("device moved by the form's raw row")
    }

    // The raw row of a zone, area, group or virtual module that names another number is
    // refused with the store's reason: added at that number it would leave a copy beside the
    // element edited.
    function test_kindFormRawRowRenumberRefused_data() {
        return [
            { tag: "zone", menu: "Device", source: "2,0,0", title: "Edit zone", key: "zone", to: 9,
              reason: "Zone 1 of panel 1 cannot become Zone 10 of panel 1 through its record: what names it would go on naming the old number." },
            { tag: "group", menu: "Group", source: "4,0", title: "Edit group", key: "group", to: 9,
              reason: "Group 1 cannot become Group 10 through its record: what names it would go on naming the old number." }
        ]
    }
    function test_kindFormRawRowRenumberRefused(data) {
        start(Facility.small(), { width: 1280, height: 800, developerMode: "true" })
        var before = EditorFixture.storeText()
        var screen = openScreen("Devices", data.menu)
        doubleClickRow(screen.tree, data.source)
        var dialog = waitDialog(data.title)
        var record = JSON.parse(field(dialog, "raw").text)
        record[data.key] = data.to
        typeInto(dialog, "raw", JSON.stringify(record))
        app.click(okButton(dialog))
        var error = app.waitPopupNamed("infoDialog")
        app.verifyShown(error)
        verifyReasonShown(error, data.reason)
        app.clickText("OK", error.footer)
        var again = waitDialog(data.title)
        app.clickText("Cancel", again.footer)
        waitGone(again)
        compare(EditorFixture.storeText(), before, "nothing changed, no copy added")
    }

    // Create maneuver does its job once and then looks disabled, as it is.
    function test_createManeuverLooksDisabledOnceUsed() {
        start(Facility.small())
        rules.updateModel()
        var screen = openScreen("Maneuvers", "Edit")
        clickRow(screen.causeTree, "2,0,0")
        clickRow(screen.effectTree, "1,0,0,5")
        var button = screen.createButton
        tryVerify(function () { return button.enabled }, app.timeout, "Create maneuver is offered")
        compare(button.opacity, 1)
        app.click(button)
        rules.updateModel()
        tryVerify(function () { rules.updateModel(); return rules.rowCount() === 1 }, app.timeout, "one maneuver is made")
        verify(!button.enabled)
        tryCompare(button, "opacity", 0.3, app.timeout, "Create maneuver looks disabled")
    }

    // Through the window's file dialog, moved to the test folder (as browsing to it would).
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
    function createFromTrees(screen, cause, effect) {
        clickRow(screen.causeTree, cause)
        clickRow(screen.effectTree, effect)
        tryVerify(function () { return screen.createButton.enabled }, app.timeout, "Create maneuver is offered")
        app.click(screen.createButton)
    }
    function causesOfFirstManeuver() {
        rules.updateModel()
        return rules.rowCount() === 0 ? [] : rules.data(rules.index(0, 0), ManeuverModel.CAUSES_ROLE).causes
    }

    // In a two-panel project, a device of the second panel becomes a remote cause of that
    // panel, its zone is refused as an effect with the reason shown, and the rule reopens
    // naming the same device.
    function test_ruleOnTheSecondPanel() {
        mainFiles.clear()
        verify(mainFiles.write("Two.ktc", Facility.twoPanelProject(Defines.SW_VERSION)))
        app.start({ width: 1280, height: 800 })
        openProject("Two.ktc")
        var screen = openScreen("Maneuvers", "Edit")

        createFromTrees(screen, "1,0,0,1", "2,1,0")
        var error = app.waitPopupNamed("infoDialog")
        app.verifyShown(error)
        verify(app.byText(rules.errorToString(ManeuverModel.EffectOnOtherPanel), error.contentItem) !== null,
               "the dialog says why")
        shoot("effect on the other panel refused")
        app.clickText("Close", error.footer)
        app.waitNoPopup()
        rules.updateModel()
        compare(rules.rowCount(), 0)
        compare(rules.effectsCounter, 0)

        createFromTrees(screen, "1,1,0,1", "2,0,0")
        tryVerify(function () { return causesOfFirstManeuver().length === 1 }, app.timeout, "the maneuver is made")
        var shown = causesOfFirstManeuver()[0]
        compare(shown.remote, 1)
        verify(shown.extra.source.srcHuman.indexOf("Panel 2") >= 0, shown.extra.source.srcHuman)
        app.waitByText(shown.extra.source.srcHuman, screen)

        app.clickMenu("Save")
        tryCompare(app.window.sideMenu, "dataChanged", false)
        app.clickSideAction("Close")
        tryCompare(app.window.sideMenu, "facilityUrl", "")
        openProject("Two.ktc")
        screen = openScreen("Maneuvers", "Edit")
        tryVerify(function () { return causesOfFirstManeuver().length === 1 }, app.timeout, "the rule is read back")
        var cause = causesOfFirstManeuver()[0]
        compare(cause.remote, 1)
        compare(cause.dev, [0, 1])
        compare(cause.extra.source.txt, "MCP B 1")
        compare(rules.data(rules.index(0, 0), ManeuverModel.EFFECTS_ROLE).effects[0].extra.source.txt, "Zone Panel A")
    }

    // Elements appended as effects to a maneuver, one of them on the other panel: the refusal
    // says why and none of them is stored.
    function test_appendedEffectsAllOrNone() {
        mainFiles.clear()
        verify(mainFiles.write("Two.ktc", Facility.twoPanelProject(Defines.SW_VERSION)))
        app.start({ width: 1280, height: 800 })
        openProject("Two.ktc")
        var screen = openScreen("Maneuvers", "Edit")
        createFromTrees(screen, "1,0,0,1", "2,0,0")
        var row = null
        tryVerify(function () {
            rules.updateModel()
            row = app.byName("maneuverRow0", screen)
            return rules.rowCount() === 1 && row !== null && app.shownOnScreen(row)
        }, app.timeout, "the maneuver is made and shown")
        compare(rules.effectsCounter, 1)
        mouseClick(row, row.width / 2, 10)
        tryCompare(screen.viewer, "selectedRows", 1, app.timeout, "the maneuver is selected")
        // The area and panel A's zone can be its effects, panel B's zone cannot.
        clickRow(screen.effectTree, "3,0")
        clickRow(screen.effectTree, "2,1,0", Qt.ControlModifier)
        clickRow(screen.effectTree, "2,0,0", Qt.ControlModifier)
        tryCompare(screen.effectTree.entitiesSelected, "length", 3, app.timeout, "three elements are chosen")
        tryVerify(function () { return screen.appendEffectsButton.enabled }, app.timeout, "appending effects is offered")
        app.click(screen.appendEffectsButton)
        var error = app.waitPopupNamed("infoDialog")
        app.verifyShown(error)
        verify(app.byText(rules.errorToString(ManeuverModel.EffectOnOtherPanel), error.contentItem) !== null,
               "the dialog says why")
        shoot("appended effects refused")
        app.clickText("Close", error.footer)
        app.waitNoPopup()
        rules.updateModel()
        compare(rules.effectsCounter, 1, "none of the three is stored")
        compare(rules.data(rules.index(0, 0), ManeuverModel.EFFECTS_ROLE).effects.length, 1)
    }

    // Two panels with devices at the same addresses: panel 1's own rule and a rule of panel 2's
    // causes acting on panel 1. Deleting panel 1 takes the causes and effects naming its
    // elements, as many as the question says; panel 2's causes stay on its devices, now as
    // its own, and so they are saved, reopened and uploaded.
    function test_deletedPanelTakesItsRules() {
        var panel = fakePanels.create()
        var doc = JSON.parse(Facility.twoPanelProject(Defines.SW_VERSION))
        doc.panels["1"].settings.slots = { "vyr": { "connectionType": Defines.TCP_IP, "connectionUrl": "127.0.0.1",
                                                    "connectionPort": panel.port, "userName": "", "userPsw": "8052",
                                                    "syncDateTime": false } }
        doc.panels["0"].maneuvers = {
            "maneuvers": { "0": { "txt": "P1 local", "flags": 1, "type": 1, "panel": 0 },
                           "1": { "txt": "From panel 2", "flags": 1, "type": 1, "panel": 0 } },
            "causes": { "0": { "man_id": 0, "cnt": 1, "evt": [1, 2], "remote": 0, "flags": 0, "dev": [0, 1] },
                        "1": { "man_id": 1, "cnt": 1, "evt": [1, 2], "remote": 1, "flags": 0, "dev": [0, 1] },
                        "2": { "man_id": 1, "cnt": 1, "evt": [1, 2], "remote": 1, "flags": 0, "dev": [0, 2] } },
            "effects": { "0": { "man_id": 0, "dly": 0, "cmd": 16777216, "dev": [0, 2] },
                         "1": { "man_id": 1, "dly": 0, "cmd": 16777216, "dev": [0, 2] },
                         "2": { "man_id": 1, "dly": 0, "cmd": 16777216, "area": 0 } } }
        mainFiles.clear()
        verify(mainFiles.write("Two.ktc", JSON.stringify(doc)))
        app.start({ width: 1280, height: 800 })
        openProject("Two.ktc")

        var screen = openScreen("Devices", "Loop")
        clickRow(screen.tree, "7,0")
        toolbar("Delete")
        var question = app.waitPopupNamed("infoDialog")
        app.verifyShown(question)
        var line = "The rules that name them are removed as well: 1 cause and 2 effects."
        verify(app.items(function (item) {
            return item instanceof Text && String(item.text).indexOf(line) >= 0 && app.shownOnScreen(item)
        }, app.popupItem(question)).length === 1, "the question counts the rules that go")
        shoot("deleting a panel named by rules")
        app.clickText("Yes", question.footer)
        app.waitNoPopup()
        compare(EditorFixture.sources(Defines.PANEL), ["7,1"])
        verifyRulesOfPanelTwoAfterDeletion()

        app.clickMenu("Save")
        tryCompare(app.window.sideMenu, "dataChanged", false)
        app.clickSideAction("Close")
        tryCompare(app.window.sideMenu, "facilityUrl", "")
        openProject("Two.ktc")
        verifyRulesOfPanelTwoAfterDeletion()

        app.clickMenu("Upload")
        var status = app.waitPopupNamed("transferStatusDialog")
        tryCompare(status, "text", "Upload completed", app.timeout)
        app.click(app.byName("closeButton", app.popupItem(status)))
        app.waitNoPopup()
        compare(panel.requestsOf("append_man").length, 2)
        var sent = panel.requestsOf("append_cause")
        compare(sent.length, 2)
        for (var i = 0; i < sent.length; ++i) {
            compare(sent[i].cause.remote, 0, "panel 2's cause goes as its own")
            compare(sent[i].cause.dev, [0, i + 1])
        }
        var effects = panel.requestsOf("append_effect")
        compare(effects.length, 1)
        compare(effects[0].effect.area, 0)
        panel.destroy()
    }
    function verifyRulesOfPanelTwoAfterDeletion() {
        tryVerify(function () { rules.updateModel(); return rules.rowCount() === 2 }, app.timeout, "both maneuvers are shown")
        var emptied = rules.index(0, 0)
        compare(rules.data(emptied, ManeuverModel.MANEUVER_ROLE).txt, "P1 local")
        compare(rules.data(emptied, ManeuverModel.CAUSES_ROLE).causes.length, 0)
        compare(rules.data(emptied, ManeuverModel.EFFECTS_ROLE).effects.length, 0)
        var kept = rules.index(1, 0)
        compare(rules.data(kept, ManeuverModel.MANEUVER_ROLE).txt, "From panel 2")
        compare(rules.data(kept, ManeuverModel.PANEL_ROLE), 1)
        var causes = rules.data(kept, ManeuverModel.CAUSES_ROLE).causes
        compare(causes.length, 2)
        for (var i = 0; i < causes.length; ++i) {
            compare(causes[i].remote, 0)
            compare(causes[i].dev, [0, i + 1])
            compare(causes[i].extra.source.txt, "MCP B " + (i + 1))
        }
        var effects = rules.data(kept, ManeuverModel.EFFECTS_ROLE).effects
        compare(effects.length, 1)
        compare(effects[0].extra.source.txt, "Ground")
    }

    // In a project of panel 2 alone, the rules are that panel's own: a cause on its device is
    // local and an effect on its zone is made, both shown on panel 2, and so they reopen.
    function test_rulesOfPanelTwoAlone() {
        mainFiles.clear()
        verify(mainFiles.write("Annex.ktc", Facility.secondPanelProject(Defines.SW_VERSION)))
        app.start({ width: 1280, height: 800 })
        openProject("Annex.ktc")
        var screen = openScreen("Maneuvers", "Edit")

        createFromTrees(screen, "1,1,0,1", "2,1,0")
        tryVerify(function () { return causesOfFirstManeuver().length === 1 }, app.timeout, "the maneuver is made")
        compare(app.popups().length, 0, "no refusal is shown")
        var shown = causesOfFirstManeuver()[0]
        compare(shown.remote, 0)
        compare(shown.extra.source.txt, "Annex MCP")
        compare(rules.data(rules.index(0, 0), ManeuverModel.PANEL_ROLE), 1)
        app.waitByText("Panel: 2", screen)

        app.clickMenu("Save")
        tryCompare(app.window.sideMenu, "dataChanged", false)
        app.clickSideAction("Close")
        tryCompare(app.window.sideMenu, "facilityUrl", "")
        openProject("Annex.ktc")
        screen = openScreen("Maneuvers", "Edit")
        tryVerify(function () { return causesOfFirstManeuver().length === 1 }, app.timeout, "the rule is read back")
        var cause = causesOfFirstManeuver()[0]
        compare(cause.remote, 0)
        compare(cause.extra.source.txt, "Annex MCP")
        var effects = rules.data(rules.index(0, 0), ManeuverModel.EFFECTS_ROLE).effects
        compare(effects.length, 1)
        compare(effects[0].extra.source.txt, "Annex hall")
    }

    // The drawn cause or effect of the first maneuver.
    function ruleItem(screen, idKey) {
        var found = null
        tryVerify(function () {
            var list = app.items(function (item) {
                return item.rule !== undefined && item.rule !== null && item.rule[idKey] !== undefined && app.shownOnScreen(item)
            }, screen)
            found = list.length > 0 ? list[0] : null
            return found !== null
        }, app.timeout, "the maneuver shows its " + idKey)
        return found
    }

    // A device selected and a zone Ctrl+double-clicked (both selected then): the zone's editor
    // opens, and OK leaves the device and the zone's area as they were.
    function test_mixedSelectionDoubleClick() {
        start(Facility.small())
        var screen = openScreen("Devices", "Device")
        var device = EditorFixture.entityText("1,0,0,1")
        clickRow(screen.tree, "1,0,0,1")
        var zoneRow = treeRow(screen.tree, "2,0,1")
        mouseDoubleClickSequence(zoneRow, zoneRow.dataX + 4, zoneRow.height / 2, Qt.LeftButton, Qt.ControlModifier)
        var dialog = waitDialog("Edit zone")
        accept(dialog)
        app.waitNoPopup()
        compare(EditorFixture.entityText("1,0,0,1"), device)
        compare(entity("2,0,1").area, 1)
        compare(entity("2,0,1").txt, "Office")
    }

    // A group renamed in its editor: the form closes with no complaint, and the group keeps
    // its kind and members under the new name, in the store and in the tree. An empty group
    // shows its kind nowhere but in the store.
    function test_groupRenamedKeepsItsKind_data() {
        return [{ tag: "with members", source: "4,0", type: 1 }, { tag: "empty, of zones", source: "4,1", type: 2 }]
    }
    function test_groupRenamedKeepsItsKind(data) {
        var doc = JSON.parse(Facility.small())
        doc.groups["1"].type = 2
        start(JSON.stringify(doc))
        var before = entity(data.source)
        compare(before.type, data.type)
        var screen = openScreen("Devices", "Group")
        doubleClickRow(screen.tree, data.source)
        var dialog = waitDialog("Edit group")
        typeInto(dialog, "description", "Bells")
        accept(dialog)
        var after = entity(data.source)
        compare(after.txt, "Bells")
        compare(after.type, data.type, "the group keeps its kind")
        compare(JSON.stringify(after.ent), JSON.stringify(before.ent))
        treeRow(screen.tree, data.source)
        tryVerify(function () {
            return app.items(function (item) {
                return item.treeView === screen.tree.treeView && item.roles !== undefined
                       && item.roles.source === data.source && item.roles.description === "Bells"
            }, screen.tree).length > 0
        }, app.timeout, "the tree shows the new name")
        shoot("group renamed, " + data.tag)
    }

    // Elements whose flag words hold bits beyond their forms' switches, in a project file:
    // device 1.1 1027 (bit 1 and bit 10 unshown), device 1.2 2053 (sounder and bit 11), zone 1
    // 513, area 1 1025, group 1 3, virtual module 1 4129.
    readonly property var flaggedWords: ({ "1,0,0,1": 1027, "1,0,0,2": 2053, "2,0,0": 513, "3,0": 1025, "4,0": 3,
                                           "5,0": 4129 })
    function openFlaggedProject() {
        var doc = JSON.parse(Facility.small())
        doc.settings = { txt: "site", flags: 0, autosave: 0, date: "", version: Defines.SW_VERSION }
        var panel = doc.panels["0"]
        panel.devices["0"]["1"].flags = flaggedWords["1,0,0,1"]
        panel.devices["0"]["2"].flags = flaggedWords["1,0,0,2"]
        panel.zones["0"].flags = flaggedWords["2,0,0"]
        doc.areas["0"].flags = flaggedWords["3,0"]
        doc.groups["0"].flags = flaggedWords["4,0"]
        doc.vmodules["0"].flags = flaggedWords["5,0"]
        panel.maneuvers = { maneuvers: {}, causes: {}, effects: {} }
        mainFiles.clear()
        verify(mainFiles.write("Flags.ktc", JSON.stringify(doc)))
        app.start({ width: 1280, height: 800 })
        openProject("Flags.ktc")
        var records = {}
        for (var source in flaggedWords) {
            records[source] = entity(source)
            compare(records[source].flags, flaggedWords[source], source + " is read with its whole word")
        }
        return records
    }
    // Each record as it was read, but for the fields `changed` gives.
    function verifyRecordsKept(before, changed) {
        for (var source in before) {
            var expected = JSON.parse(JSON.stringify(before[source]))
            var edits = changed[source] || {}
            for (var key in edits)
                expected[key] = edits[key]
            var after = entity(source)
            compare(after.flags, expected.flags, source + " keeps the bits its form does not show")
            compare(JSON.stringify(after), JSON.stringify(expected), source + " changes only what was edited")
        }
    }

    // Each kind renamed in its form keeps its whole flag word and every other field; so do the
    // zone and area a device's or zone's form writes along with it.
    function test_renameKeepsWhatTheFormDoesNotShow_data() {
        return [
            { tag: "device", menu: "Loop", source: "1,0,0,1", title: "Edit device" },
            { tag: "zone", menu: "Device", source: "2,0,0", title: "Edit zone" },
            { tag: "area", menu: "Device", source: "3,0", title: "Edit area" },
            { tag: "group", menu: "Group", source: "4,0", title: "Edit group" },
            { tag: "virtual module", menu: "Virtual", source: "5,0", title: "Edit virtual Module" }
        ]
    }
    function test_renameKeepsWhatTheFormDoesNotShow(data) {
        var before = openFlaggedProject()
        var screen = openScreen("Devices", data.menu)
        doubleClickRow(screen.tree, data.source)
        var dialog = waitDialog(data.title)
        typeInto(dialog, "description", "Renamed")
        accept(dialog)
        var changed = {}
        changed[data.source] = { txt: "Renamed" }
        verifyRecordsKept(before, changed)
    }

    // Two devices with different unshown bits moved to another zone at once: each keeps its own.
    function test_devicesEditedTogetherKeepTheirOwnBits() {
        var before = openFlaggedProject()
        var screen = openScreen("Devices", "Loop")
        clickRow(screen.tree, "1,0,0,1")
        clickRow(screen.tree, "1,0,0,2", Qt.ControlModifier)
        toolbar("Edit")
        var dialog = waitDialog("Edit device")
        typeInto(dialog, "zone", "3")
        accept(dialog)
        verifyRecordsKept(before, { "1,0,0,1": { zone: 2 }, "1,0,0,2": { zone: 2 } })
    }

    // A zone the store made for a device (no file lists it) stays when the device form moves
    // the device to another zone: its row stays in the tree and the store keeps it.
    function test_formMoveKeepsTheZoneLeft() {
        var doc = JSON.parse(Facility.small())
        doc.panels["0"].devices["0"]["1"].zone = 4
        start(JSON.stringify(doc))
        compare(doc.panels["0"].zones["4"], undefined, "no file entry names zone 5")
        verify(entity("2,0,4") !== null, "the store made zone 5 for the device")
        var screen = openScreen("Devices", "Device")
        treeRow(screen.tree, "2,0,4")
        doubleClickRow(screen.tree, "1,0,0,1")
        var dialog = waitDialog("Edit device")
        typeInto(dialog, "zone", "1")
        accept(dialog)
        compare(entity("1,0,0,1").zone, 0, "the device is moved")
        verify(entity("2,0,4") !== null, "the store keeps zone 5")
        treeRow(screen.tree, "2,0,4")
        shoot("zone left by a form move")
    }

    // Selected by click and Ctrl+click, opened by Edit: the devices' form.
    function editTogether(screen, sources) {
        clickRow(screen.tree, sources[0])
        for (var i = 1; i < sources.length; ++i)
            clickRow(screen.tree, sources[i], Qt.ControlModifier)
        toolbar("Edit")
        return waitDialog("Edit device")
    }
    // OK on a form the store refuses: the reason shows under "The changes were not saved",
    // the form stays open, and Cancel closes it.
    function verifyRefused(dialog, reason) {
        app.click(okButton(dialog))
        var error = app.waitPopupNamed("infoDialog")
        app.verifyShown(error)
        verifyReasonShown(error, reason)
        shoot("device form refused")
        tryVerify(function () { return dialog.opened }, app.timeout, "the form stays open")
        app.clickText("OK", error.footer)
        cancel(dialog)
    }

    // The reason of a refusal shows in the message, unfolded, as written, inside the window.
    function verifyReasonShown(error, reason) {
        compare(error.text, "The changes were not saved")
        var shown = app.waitByText(reason, app.popupItem(error))
        compare(shown.textFormat, Text.PlainText, "the reason shows as written")
        app.verifyInside(shown)
    }

    // Devices of two panels given one zone together: a zone belongs to one panel, so the form
    // refuses, says why, and nothing is written.
    function test_jointZoneEditAcrossPanelsRefused() {
        start(Facility.twoPanelProject(Defines.SW_VERSION))
        var before = EditorFixture.storeText()
        var dialog = editTogether(openScreen("Devices", "Loop"), ["1,0,0,1", "1,1,0,1"])
        typeInto(dialog, "zone", "2")
        verifyRefused(dialog, "The devices lie on different panels, and a zone belongs to one panel. "
                              + "Edit the devices of each panel apart.")
        compare(EditorFixture.storeText(), before, "nothing is written")
    }

    // Devices given one zone together, one of them holding a record the store does not keep
    // (a description longer than an installation keeps): nothing is written, not even the
    // devices before it, and the store's reason shows.
    function test_jointZoneEditAllOrNone() {
        var doc = JSON.parse(Facility.small())
        var tooLong = "Smoke detector in the east hall"
        verify(tooLong.length > Defines.MAX_DESCRIPTION_LENGTH)
        doc.panels["0"].devices["0"]["2"].txt = tooLong
        start(JSON.stringify(doc))
        var before = EditorFixture.storeText()
        var dialog = editTogether(openScreen("Devices", "Loop"), ["1,0,0,1", "1,0,0,2"])
        typeInto(dialog, "zone", "3")
        typeInto(dialog, "zoneDescription", "Store room")
        verifyRefused(dialog, "Device 2 of loop 1 of panel 1: its description has 31 characters, "
                              + "more than the 30 an installation keeps.")
        compare(EditorFixture.storeText(), before, "no device, zone or area is written")
    }

    // OK on a form that was opened and changed nothing leaves the installation unchanged: Save
    // is not offered. A change in the same form is.
    function test_unchangedOkLeavesNothingToSave_data() {
        return [
            { tag: "device", menu: "Loop", sources: ["1,0,0,1"], title: "Edit device" },
            { tag: "devices together", menu: "Loop", sources: ["1,0,0,1", "1,0,0,2"], title: "Edit device",
              key: "zoneDescription" },
            { tag: "zone", menu: "Device", sources: ["2,0,0"], title: "Edit zone" },
            { tag: "zones together", menu: "Device", sources: ["2,0,1", "2,0,2"], title: "Edit zone",
              key: "areaDescription" },
            { tag: "area", menu: "Device", sources: ["3,0"], title: "Edit area" },
            { tag: "group", menu: "Group", sources: ["4,0"], title: "Edit group" },
            { tag: "virtual module", menu: "Virtual", sources: ["5,0"], title: "Edit virtual Module" },
            { tag: "cause", rule: "cause_id", title: "Edit cause", key: "cnt", value: "3" },
            { tag: "reset cause, no subtype", rule: "cause_id", title: "Edit cause", key: "cnt", value: "3",
              cause: { man_id: 0, cnt: 1, evt: [7], remote: 0, flags: 0, panel: 0 } },
            { tag: "effect", rule: "effect_id", title: "Edit effect", key: "delay", value: "25" },
            { tag: "maneuver", rule: "maneuver", title: "Edit maneuver" }
        ]
    }
    function test_unchangedOkLeavesNothingToSave(data) {
        var doc = JSON.parse(Facility.small())
        doc.settings = { txt: "site", flags: 0, autosave: 0, date: "", version: Defines.SW_VERSION }
        doc.panels["0"].maneuvers = {
            maneuvers: { "0": { txt: "Evacuation", flags: 1, type: 1, panel: 0 } },
            causes: { "0": data.cause || { man_id: 0, cnt: 1, evt: [1, 0], remote: 0, flags: 0, zone: 0 } },
            effects: { "0": { man_id: 0, dly: 0, cmd: 16777216, dev: [0, 5] } } }
        mainFiles.clear()
        verify(mainFiles.write("Plain.ktc", JSON.stringify(doc)))
        app.start({ width: 1280, height: 800 })
        openProject("Plain.ktc")
        var sideMenu = app.window.sideMenu
        tryCompare(sideMenu, "dataChanged", false)
        var before = EditorFixture.storeText()
        var screen = data.rule ? openScreen("Maneuvers", "Edit") : openScreen("Devices", data.menu)
        var open = function () {
            if (data.rule === "maneuver") {
                var row = app.byName("maneuverRow0", screen)
                mouseDoubleClickSequence(row, row.width / 2, 10)
            } else if (data.rule) {
                mouseDoubleClickSequence(ruleItem(screen, data.rule))
            } else if (data.sources.length > 1) {
                clickRow(screen.tree, data.sources[0])
                for (var i = 1; i < data.sources.length; ++i)
                    clickRow(screen.tree, data.sources[i], Qt.ControlModifier)
                toolbar("Edit")
            } else {
                doubleClickRow(screen.tree, data.sources[0])
            }
            return waitDialog(data.title)
        }
        accept(open())
        app.nextFrame(screen)
        compare(EditorFixture.storeText(), before)
        compare(sideMenu.dataChanged, false, "Save is not offered after an unchanged OK")

        var dialog = open()
        typeInto(dialog, data.key || "description", data.value || "Changed")
        accept(dialog)
        tryCompare(sideMenu, "dataChanged", true, app.timeout, "a change is offered for saving")
    }

    // Elements of different zones or areas (and kinds) edited together, from the rows ticked
    // and Edit: an untouched OK keeps each where it was and leaves nothing to save; a zone or
    // area the installer sets goes to all of them, even the value the first already holds.
    function test_jointEditWritesOnlyWhatChanged_data() {
        return [
            { tag: "devices of two loops and zones", menu: "Loop", title: "Edit device",
              sources: ["1,0,0,1", "1,0,1,1"], key: "zone", field: "zone", value: "3", set: 2, first: 0 },
            { tag: "detector and sounder", menu: "Loop", title: "Edit device",
              sources: ["1,0,0,2", "1,0,0,5"], key: "zone", field: "zone", value: "3", set: 2, first: 0 },
            { tag: "zones of areas 1 and 4", menu: "Device", title: "Edit zone",
              sources: ["2,0,0", "2,0,6"], key: "area", field: "area", value: "2", set: 1, first: 0 }
        ]
    }
    function test_jointEditWritesOnlyWhatChanged(data) {
        var doc = JSON.parse(Facility.small())
        doc.settings = { txt: "site", flags: 0, autosave: 0, date: "", version: Defines.SW_VERSION }
        doc.panels["0"].maneuvers = { maneuvers: {}, causes: {}, effects: {} }
        mainFiles.clear()
        verify(mainFiles.write("Joint.ktc", JSON.stringify(doc)))
        app.start({ width: 1280, height: 800 })
        openProject("Joint.ktc")
        var sideMenu = app.window.sideMenu
        tryCompare(sideMenu, "dataChanged", false)
        var before = EditorFixture.storeText()
        var screen = openScreen("Devices", data.menu)
        var open = function () {
            clickRow(screen.tree, data.sources[0])
            for (var i = 1; i < data.sources.length; ++i)
                clickRow(screen.tree, data.sources[i], Qt.ControlModifier)
            toolbar("Edit")
            return waitDialog(data.title)
        }
        var dialog = open()
        compare(field(dialog, data.key).text, String(data.first + 1), "the form shows the first element's")
        accept(dialog)
        app.nextFrame(screen)
        compare(EditorFixture.storeText(), before, "each element keeps its own " + data.field)
        compare(sideMenu.dataChanged, false, "Save is not offered after an untouched OK")

        // Set to the value the first element holds and shows, then to another: all take it.
        var values = [String(data.first + 1), data.value]
        var expected = [data.first, data.set]
        for (var v = 0; v < values.length; ++v) {
            dialog = open()
            typeInto(dialog, data.key, values[v])
            accept(dialog)
            for (var s = 0; s < data.sources.length; ++s)
                compare(entity(data.sources[s])[data.field], expected[v], data.sources[s] + " takes the " + data.field + " set")
        }
        tryCompare(sideMenu, "dataChanged", true, app.timeout, "the change is offered for saving")
    }

    // Developer mode, the device form's raw row together with its fields: a move to a taken
    // address refused with a new zone typed writes neither the zone nor its area; a move to a
    // free address with the description changed applies both, whichever was typed first. A raw
    // text that is no record is refused, not passed over for the fields.
    function test_deviceFormRawRowWithFields_data() {
        return [
            { tag: "taken address, new zone", address: [0, 2], key: "zone", value: "9", rawFirst: true,
              reason: "Device 1 of loop 1 of panel 1 cannot move to Device 2 of loop 1 of panel 1: another element is there." },
            { tag: "free address, then description", address: [1, 7], key: "description", value: "Moved MCP", rawFirst: true },
            { tag: "description, then free address", address: [1, 7], key: "description", value: "Moved MCP", rawFirst: false },
            { tag: "free address, new zone", address: [1, 7], key: "zone", value: "9", rawFirst: true },
            { tag: "raw text no record, new zone", rawText: "{\"address\": [1, 7]", key: "zone", value: "9", rawFirst: true,
              reason: "The Raw row does not hold a record: its text is not a JSON object." }
        ]
    }
    function test_deviceFormRawRowWithFields(data) {
        var doc = JSON.parse(Facility.small())
        doc.settings = { txt: "site", flags: 0, autosave: 0, date: "", version: Defines.SW_VERSION }
        doc.panels["0"].maneuvers = { maneuvers: {}, causes: {}, effects: {} }
        mainFiles.clear()
        verify(mainFiles.write("RawFields.ktc", JSON.stringify(doc)))
        app.start({ width: 1280, height: 800, developerMode: "true" })
        openProject("RawFields.ktc")
        var sideMenu = app.window.sideMenu
        tryCompare(sideMenu, "dataChanged", false)
        verify(entity("2,0,8") === null, "zone 9 is not held")
        var before = EditorFixture.storeText()
        var screen = openScreen("Devices", "Loop")
        doubleClickRow(screen.tree, "1,0,0,1")
        var dialog = waitDialog("Edit device")
        var record = JSON.parse(field(dialog, "raw").text)
        record.address = data.address
        if (!data.rawFirst) typeInto(dialog, data.key, data.value)
        typeInto(dialog, "raw", data.rawText || JSON.stringify(record))
        if (data.rawFirst) typeInto(dialog, data.key, data.value)
        if (data.reason !== undefined) {
            verifyRefused(dialog, data.reason)
            compare(EditorFixture.storeText(), before, "neither the device, nor a zone or area, is written")
            compare(sideMenu.dataChanged, false, "Save is not offered")
            return
        }
        accept(dialog)
        var moved = "1,0,1,7"
        compare(EditorFixture.entityText("1,0,0,1"), "", "the device is moved")
        var after = entity(moved)
        compare(after.txt, data.key === "description" ? data.value : "Lobby MCP")
        compare(after.zone, data.key === "zone" ? Number(data.value) - 1 : 0)
        if (data.key === "zone")
            verify(entity("2,0,8") !== null, "the new zone is made with the move")
        treeRow(screen.tree, moved)
        tryCompare(sideMenu, "dataChanged", true, app.timeout, "the change is offered for saving")
    }

    // Four-input modules in a loop whose free addresses are enough in number but not in runs:
    // the save is refused whole, the form stays open and says why.
    function test_moduleBatchThatDoesNotFit() {
        var devices = {}
        for (var a = 1; a <= 250; ++a)
            if ((a <= 236 || a === 240 || a === 245))
                devices[String(a)] = { txt: "", flags: 1, zone: 0, "class": 1 }
        start(JSON.stringify({ settings: { txt: "site", flags: 1 },
                               panels: { "0": { settings: { txt: "P", flags: 1, slots: {} }, devices: { "0": devices },
                                                zones: { "0": { txt: "z", flags: 1, area: 0 } } } },
                               areas: { "0": { txt: "a", flags: 1 } }, groups: {}, vmodules: {} }))
        var screen = openScreen("Devices", "Loop")
        clickRow(screen.tree, "6,0,0")
        addFromMenu("Device")
        var dialog = waitDialog("New device")
        choose(dialog, "type", EntityMgrBridge.classToString(Defines.ELEMENTARY_TYPE_INPUT))
        choose(dialog, "typeComposite", EntityMgrBridge.compositeToString(3))
        typeInto(dialog, "id", "241")
        typeInto(dialog, "count", "3")
        var ok = app.waitByText("OK", dialog.footer)
        waitButtonsLaidOut(dialog.footer)
        app.click(ok)
        var error = app.waitPopupNamed("infoDialog")
        app.verifyShown(error)
        compare(EditorFixture.count(Defines.DEVICE), 238)
        compare(entity("1,0,0,241"), null)
        tryVerify(function () { return dialog.opened }, app.timeout, "the form stays open")
        app.clickText("OK", error.footer)
        app.clickText("Cancel", dialog.footer)
        app.waitNoPopup()
    }

    // A new incident shows its type and sub-type.
    function test_newIncidentShowsItsType() {
        start(Facility.small())
        var screen = openScreen("Maneuvers", "Simulate")
        doubleClickRow(screen.tree, "1,0,0,1")
        tryCompare(screen.incidents, "incidentsCount", 1)
        var combos = []
        tryVerify(function () {
            combos = app.items(function (item) {
                return item instanceof ComboBox && app.shownOnScreen(item)
            }, screen.incidents)
            return combos.length === 2
        }, app.timeout, "the incident shows its two lists")
        for (var i = 0; i < combos.length; ++i) {
            verify(combos[i].currentIndex >= 0, "a value is chosen")
            verify(combos[i].displayText !== "", "the value is shown")
        }
    }

    // Every column of an incident is within reach: the table's sideways bar is shown, dragged
    // to its end it brings Delay and Enabled into view, and a click on Enabled turns it off.
    function test_incidentColumnsInReach_data() {
        return [{ tag: "1024x600", width: 1024, height: 600 }, { tag: "1280x800", width: 1280, height: 800 }]
    }
    function test_incidentColumnsInReach(data) {
        start(Facility.small(), { width: data.width, height: data.height })
        var screen = openScreen("Maneuvers", "Simulate")
        doubleClickRow(screen.tree, "1,0,0,1")
        tryCompare(screen.incidents, "incidentsCount", 1)
        var row = null
        tryVerify(function () {
            var rows = app.items(function (item) { return item.enableRole !== undefined && item.delayRole !== undefined },
                                 screen.incidents)
            row = rows.length > 0 ? rows[0] : null
            return row !== null
        }, app.timeout, "the incident is drawn")
        var cells = [app.byName("incidentDelay", row), app.byName("incidentEnabled", row)]
        var inPane = function (item) {
            var left = item.mapToItem(screen.incidents, 0, 0).x
            return app.shownOnScreen(item) && left >= 0 && left + item.width <= screen.incidents.width + 0.5
        }
        if (!inPane(cells[0]) || !inPane(cells[1])) {
            var bars = app.items(function (item) {
                return item instanceof ScrollBar && item.orientation === Qt.Horizontal && app.shownOnScreen(item)
            }, screen.incidents)
            verify(bars.length === 1, "the table has a sideways bar")
            var bar = bars[0]
            app.verifyInside(bar)
            tryVerify(function () { return bar.contentItem.opacity > 0.5 }, app.timeout, "the sideways bar is drawn")
            mouseDrag(bar, 5, bar.height / 2, bar.width, 0)
        }
        tryVerify(function () { return inPane(cells[0]) && inPane(cells[1]) }, app.timeout, "Delay and Enabled come into view")
        shoot("incident columns")
        app.verifyInside(cells[0])
        app.verifyInside(cells[1])
        verify(row.enableRole, "a new incident is enabled")
        app.click(cells[1])
        tryVerify(function () { return row.enableRole === false }, app.timeout, "a click turns the incident off")
    }

    // In the simulator's tree the Groups cells draw inside their column, also for a device in
    // many groups.
    function test_groupColumnStaysInItsCells_data() {
        return [{ tag: "1024x600", width: 1024, height: 600 }, { tag: "1280x800", width: 1280, height: 800 }]
    }
    function test_groupColumnStaysInItsCells(data) {
        var doc = JSON.parse(Facility.small())
        for (var g = 2; g < 20; ++g)
            doc.groups[String(g)] = { txt: "g" + g, flags: 1, type: 1, ent: [[0, 1]] }
        start(JSON.stringify(doc), { width: data.width, height: data.height })
        var screen = openScreen("Maneuvers", "Simulate")
        treeRow(screen.tree, "1,0,0,1")
        // Scrolled to its right end, as the tree's bar would, so the picture shows the Groups column.
        var view = screen.tree.treeView
        view.contentX = Math.max(0, view.contentWidth - view.width)
        // The rows scrolled into view are laid out and filled between frames.
        var labels = []
        tryVerify(function () {
            labels = app.items(function (item) {
                return item.objectName === "groupsLabel" && item.text !== "" && item.visible
            }, screen.tree)
            return labels.length >= 1
        }, app.timeout, "the device shows its groups")
        app.nextFrame(view)
        shoot("simulator tree")
        for (var i = 0; i < labels.length; ++i) {
            var label = labels[i]
            var cell = label.parent
            var cells = cell.parent.children
            var before = cells[Array.prototype.indexOf.call(cells, cell) - 1]
            var drawnLeft = cell.x + (label.width - label.contentWidth) / 2
            var drawnRight = cell.x + (label.width + label.contentWidth) / 2
            verify(cell.x >= before.x + before.width - 0.5, "the Groups cell starts after its neighbour")
            verify(drawnLeft >= cell.x - 0.5 && drawnRight <= cell.x + cell.width + 0.5,
                   "\"" + label.text + "\" drawn from " + drawnLeft + " to " + drawnRight + " within its cell "
                   + cell.x + "+" + cell.width)
        }
    }

    // A Groups cell cut short shows its whole list, as plain text, to the pointer resting on it.
    function test_longGroupListReadable() {
        var doc = JSON.parse(Facility.small())
        for (var g = 2; g < 20; ++g)
            doc.groups[String(g)] = { txt: "g" + g, flags: 1, type: 1, ent: [[0, 1]] }
        start(JSON.stringify(doc), { width: 1024, height: 600 })
        var screen = openScreen("Maneuvers", "Simulate")
        treeRow(screen.tree, "1,0,0,1")
        // Scrolled to its right end, as the tree's bar would, to bring the Groups column into view.
        var view = screen.tree.treeView
        view.contentX = Math.max(0, view.contentWidth - view.width)
        var label = null
        tryVerify(function () {
            app.nextFrame(view)
            if (view.moving)
                return false
            var rows = app.items(function (item) {
                return item.treeView === view && item.roles !== undefined && item.roles.source === "1,0,0,1"
            }, screen.tree)
            if (rows.length === 0 || !wholeInView(rows[0], view)) {
                for (var r = 0; r < view.rows; ++r)
                    if (screen.tree.sourceOfRow(r) === "1,0,0,1")
                        view.positionViewAtRow(r, TableView.Contain)
                return false
            }
            label = app.byName("groupsLabel", rows[0])
            return label !== null && app.shownOnScreen(label)
        }, app.timeout, "the device's Groups cell is shown")
        verify(label.truncated, "the list is cut short in its cell")
        mouseMove(label, label.width / 2, label.height / 2)
        // The tip of the cell under the pointer. On a loaded machine the view now and then keeps
        // a second item for the row, drawn over the first at the same place: the pointer's
        // hover, and so the tip, goes to the one on top.
        var tip = null
        tryVerify(function () {
            var labels = app.items(function (item) {
                return item.objectName === "groupsLabel" && rowSource(item, view) === "1,0,0,1"
            }, screen.tree)
            for (var l = 0; l < labels.length; ++l)
                for (var k = 0; k < labels[l].resources.length; ++k) {
                    var candidate = labels[l].resources[k]
                    if (candidate.objectName === "groupsTip" && candidate.opened) tip = candidate
                }
            return tip !== null
        }, app.timeout, "the tip shows")
        shoot("groups tip")
        compare(tip.text, "3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20")
        compare(tip.contentItem.textFormat, Text.PlainText)
        verify(!tip.contentItem.truncated, "the whole list shows")
        app.verifyInside(tip.contentItem)
        mouseMove(app.window.contentItem, 5, 5)
        tryVerify(function () { return !tip.visible }, app.timeout, "the tip goes with the pointer")
    }

    // The source of the row of `view` that shows `item`, or undefined.
    function rowSource(item, view) {
        for (var it = item; it; it = it.parent)
            if (it.treeView === view && it.roles !== undefined)
                return it.roles.source
        return undefined
    }

    // The ListView that shows the item.
    function listOf(item) {
        for (var it = item.parent; it; it = it.parent)
            if (it instanceof ListView) return it
        return null
    }
    function wholeIn(item, container) {
        var top = item.mapToItem(container, 0, 0).y
        return top >= -1 && top + item.height <= container.height + 1
    }
    function test_wrappedCauseShowsWhole_data() {
        return [{ tag: "1024x600", width: 1024, height: 600 }, { tag: "1280x800", width: 1280, height: 800 }]
    }
    // A cause and an effect whose texts wrap show whole: their maneuver row grows to hold them.
    function test_wrappedCauseShowsWhole(data) {
        var doc = JSON.parse(Facility.small())
        doc.panels["0"].devices["0"]["1"].txt = "Main entrance call point north"
        doc.panels["0"].devices["0"]["5"].txt = "Sounder of the north staircase"
        start(JSON.stringify(doc), { width: data.width, height: data.height })
        rules.updateModel()
        verify(rules.addManeuver({ "maneuver": { "flags": 1, "type": 1 }, "causes": ["1,0,0,1"], "effects": ["1,0,0,5"] }) >= 0)
        verify(rules.addManeuver({ "maneuver": { "flags": 1, "type": 1 }, "causes": ["2,0,0"], "effects": ["1,0,0,5"] }) >= 0)
        var screen = openScreen("Maneuvers", "Edit")
        var row = null
        var entries = []
        tryVerify(function () {
            row = app.byName("maneuverRow0", screen)
            entries = row ? app.items(function (item) { return item.rule !== undefined && item.evt !== undefined }, row) : []
            return entries.length === 2
        }, app.timeout, "the first maneuver shows its cause and effect")
        shoot("wrapped cause")
        // One line of a rule is 42 px at most: taller ones wrapped.
        verify(entries[0].height > 42 && entries[1].height > 42, "both texts wrap")
        for (var i = 0; i < entries.length; ++i) {
            var entry = entries[i]
            tryVerify(function () {
                app.nextFrame(row)
                return wholeIn(entry, listOf(entry)) && wholeIn(entry, row)
            }, app.timeout, "the " + (i === 0 ? "cause" : "effect") + " shows whole in its row")
        }
        var next = app.byName("maneuverRow1", screen)
        verify(next.y >= row.y + row.height, "the next row starts below")
    }

    // The maneuver table of `screen`.
    function viewerOf(screen) {
        var list = app.items(function (item) { return item.rowNeeds !== undefined && item.setExpanded !== undefined }, screen)
        return list.length > 0 ? list[0] : null
    }
    // What is wrong with maneuver row `index`, scrolled to the top of its table: a text not
    // whole inside its row (and every clipping item between), or a row taller than its
    // content and its least height.
    function rowFaults(screen, viewer, index) {
        var table = app.items(function (item) { return item instanceof TableView }, viewer)[0]
        table.positionViewAtRow(index, TableView.AlignTop)
        var rows = app.items(function (item) {
            return item.objectName === "maneuverRow" + index && item.manId !== undefined && app.shownOnScreen(item)
        }, screen)
        if (rows.length === 0)
            return ["maneuverRow" + index + " is not shown"]
        var row = rows[0]
        var faults = []
        var bottom = 0
        // Every shown text of the row, also the ones below the window on a row taller than it.
        var texts = app.items(function (item) {
            for (var up = item; up && up !== row; up = up.parent) {
                if (!up.visible)
                    return false
            }
            return item instanceof Text && item.text !== "" && item.width > 0
        }, row)
        for (var t = 0; t < texts.length; ++t) {
            var text = texts[t]
            for (var it = text.parent; it; it = it.parent) {
                if (it.clip || it === row) {
                    var corner = text.mapToItem(it, 0, 0)
                    if (corner.x < -1 || corner.y < -1 || corner.x + text.width > it.width + 1
                            || corner.y + text.height > it.height + 1) {
                        faults.push(row.objectName + ": \"" + text.text + "\" is cut")
                        break
                    }
                }
                if (it === row)
                    break
            }
            bottom = Math.max(bottom, text.mapToItem(row, 0, 0).y + text.height)
        }
        var least = viewer.heightOf(Math.max(row.causes.length, row.effects.length), row.expanded, 0)
        // Below the last line: its rule's border, the gap under the causes and the margin.
        if (row.height > Math.max(least, bottom + 20))
            faults.push(row.objectName + " is " + row.height + " high for content ending at " + bottom)
        return faults
    }
    function verifyRowsFit(screen, viewer, step) {
        for (var index = 0; index < viewer.rows; ++index) {
            // Rows are measured once drawn: what is wrong is told once it stays wrong.
            var faults = rowFaults(screen, viewer, index)
            for (var until = Date.now() + app.timeout; faults.length > 0 && Date.now() < until;) {
                app.nextFrame(screen)
                faults = rowFaults(screen, viewer, index)
            }
            compare(faults.join("; "), "", step)
        }
    }
    function test_maneuverRowsFollowTheirTexts_data() {
        return [{ tag: "en_US 1024x600", locale: "en_US", width: 1024, height: 600 },
                { tag: "es_ES 1280x800", locale: "es_ES", width: 1280, height: 800 },
                { tag: "fr_FR 1024x600", locale: "fr_FR", width: 1024, height: 600 }]
    }
    // Rows of one to three causes and effects, some wrapping, expanded and collapsed, a cause
    // removed, the language changed: each row is as high as its texts, none cut.
    function test_maneuverRowsFollowTheirTexts(data) {
        var doc = JSON.parse(Facility.small())
        var devices = doc.panels["0"].devices["0"]
        devices["1"].txt = "Main entrance manual call point beside the north door of the lobby"
        devices["2"].txt = "Smoke detector in the corridor leading to the east staircase"
        devices["5"].txt = "Sounder of the north staircase"
        start(JSON.stringify(doc), { locale: data.locale, width: data.width, height: data.height })
        rules.updateModel()
        var added = [[["1,0,0,2"], ["1,0,0,5"]],
                     [["1,0,0,1", "1,0,0,2"], ["1,0,0,5", "4,0"]],
                     [["1,0,0,1", "1,0,0,2", "1,0,0,3"], ["1,0,0,5"]],
                     [["2,0,0"], ["4,0", "1,0,0,5", "1,0,0,4"]]]
        for (var m = 0; m < added.length; ++m)
            verify(rules.addManeuver({ "maneuver": { "flags": 1, "type": 1 }, "causes": added[m][0], "effects": added[m][1] }) >= 0)
        var screen = app.selectScreen(1, 0)
        screen.updateModel()
        var viewer = viewerOf(screen)
        verify(viewer !== null)
        tryVerify(function () { return app.byName("maneuverRow0", screen) !== null }, app.timeout, "the rows are drawn")
        shoot("maneuver rows " + data.locale)
        verifyRowsFit(screen, viewer, "as shown")
        viewer.setExpanded(viewer.idOf(viewer.model.index(1, 0)), true)
        shoot("maneuver rows expanded " + data.locale)
        verifyRowsFit(screen, viewer, "second row expanded")
        viewer.setExpanded(viewer.idOf(viewer.model.index(1, 0)), false)
        verifyRowsFit(screen, viewer, "second row collapsed")
        var cause = viewer.model.data(viewer.model.index(1, 0), ManeuverModel.CAUSES_ROLE).causes[0]
        viewer.setItemSelected(true, cause, true)
        viewer.removeSelectedItems()
        verifyRowsFit(screen, viewer, "a cause removed")
        language.setLanguage(data.locale === "en_US" ? "fr_FR" : "en_US")
        verifyRowsFit(screen, viewer, "language changed")
        shoot("maneuver rows after changes " + data.locale)
        language.setLanguage("en_US")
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

    // Descriptions show as typed in the tree, in the maneuver rows and in the simulation log.
    function test_userTextsShowAsTyped() {
        var doc = JSON.parse(Facility.small())
        doc.panels["0"].devices["0"]["1"].txt = "<b>Bold</b>"
        start(JSON.stringify(doc))
        rules.updateModel()
        verify(rules.addManeuver({ "maneuver": { "flags": 1, "type": 1 }, "causes": ["1,0,0,1"], "effects": ["1,0,0,5"] }) >= 0)
        var screen = openScreen("Devices", "Loop")
        treeRow(screen.tree, "1,0,0,1")
        verifyPlain("<b>Bold</b>", screen)
        screen = openScreen("Maneuvers", "Edit")
        verifyPlain("(<b>Bold</b>)", screen)
    }
    // A shown text `text` drawn as its characters, not as markup.
    function verifyPlain(text, root) {
        var item = null
        tryVerify(function () {
            var list = app.items(function (candidate) {
                return candidate instanceof Text && candidate.text === text && app.shownOnScreen(candidate)
            }, root)
            item = list.length > 0 ? list[0] : null
            return item !== null
        }, app.timeout, text + " is shown")
        metrics.font = item.font
        metrics.text = text
        verify(item.contentWidth >= metrics.advanceWidth * 0.9,
               text + " is drawn whole: " + item.contentWidth + " of " + metrics.advanceWidth)
    }

    // A cancelled edit leaves the rule as stored: opened again, the form shows what is stored
    // and offers OK. The row's own object is what the table shows and the next edit opens with.
    function test_cancelledEditShowsWhatIsStored_data() {
        return [
            { tag: "effect delay over the limit", title: "Edit effect", key: "delay", typed: "700", shown: "0" },
            { tag: "effect delay", title: "Edit effect", key: "delay", typed: "30", shown: "0" },
            { tag: "cause count", title: "Edit cause", key: "cnt", typed: "3", shown: "1" },
            { tag: "maneuver description", title: "Edit maneuver", key: "description", typed: "Typed", shown: "" }
        ]
    }
    function test_cancelledEditShowsWhatIsStored(data) {
        start(Facility.small())
        rules.updateModel()
        verify(rules.addManeuver({ "maneuver": { "flags": 1, "type": 1 }, "causes": ["2,0,0"], "effects": ["1,0,0,5"] }) >= 0)
        var stored = JSON.stringify(rules.data(rules.index(0, 0), ManeuverModel.EFFECTS_ROLE)) + JSON.stringify(
                    rules.data(rules.index(0, 0), ManeuverModel.CAUSES_ROLE)) + JSON.stringify(
                    rules.data(rules.index(0, 0), ManeuverModel.MANEUVER_ROLE))
        var screen = openScreen("Maneuvers", "Edit")
        var open = function () {
            if (data.title === "Edit maneuver") {
                var row = app.byName("maneuverRow0", screen)
                mouseDoubleClickSequence(row, row.width / 2, 10)
            } else {
                mouseDoubleClickSequence(ruleItem(screen, data.title === "Edit effect" ? "effect_id" : "cause_id"))
            }
            return waitDialog(data.title)
        }
        var dialog = open()
        compare(field(dialog, data.key).text, data.shown)
        typeInto(dialog, data.key, data.typed)
        compare(field(dialog, data.key).text, data.typed)
        cancel(dialog)
        rules.updateModel()
        compare(JSON.stringify(rules.data(rules.index(0, 0), ManeuverModel.EFFECTS_ROLE)) + JSON.stringify(
                    rules.data(rules.index(0, 0), ManeuverModel.CAUSES_ROLE)) + JSON.stringify(
                    rules.data(rules.index(0, 0), ManeuverModel.MANEUVER_ROLE)), stored, "Cancel stores nothing")

        dialog = open()
        compare(field(dialog, data.key).text, data.shown, "the form opened again shows what is stored")
        compare(app.byText("Enter a delay from 0 to 600 seconds.", app.popupItem(dialog)), null, "no complaint")
        verify(app.waitByText("OK", dialog.footer), "OK is offered")
        shoot(data.title + " after a cancelled edit")
        cancel(dialog)
    }

    // --- every editor in the window ------------------------------------------------

    // Each editor opens from the window, sized and inside it, at the smallest and a common size.
    function test_everyEditor_data() {
        return [{ tag: "1024x600", width: 1024, height: 600 }, { tag: "1280x800", width: 1280, height: 800 }]
    }
    function test_everyEditor(data) {
        start(Facility.small(), { width: data.width, height: data.height })
        rules.updateModel()
        verify(rules.addManeuver({ "maneuver": { "flags": 1, "type": 1 }, "causes": ["2,0,0"], "effects": ["1,0,0,5"] }) >= 0)
        var screen = openScreen("Devices", "Loop")
        shoot("loop screen")
        var edits = [["1,0,0,1", "Edit device"], ["7,0", "Edit panel"]]
        for (var i = 0; i < edits.length; ++i) {
            doubleClickRow(screen.tree, edits[i][0])
            cancel(waitDialog(edits[i][1]))
        }
        addFromMenu("Device")
        cancel(waitDialog("New device"))

        var screens = [["Device", [["2,0,0", "Edit zone"], ["3,0", "Edit area"]]], ["Group", [["4,0", "Edit group"]]],
                       ["Virtual", [["5,0", "Edit virtual Module"]]]]
        for (var s = 0; s < screens.length; ++s) {
            screen = openScreen("Devices", screens[s][0])
            shoot(screens[s][0] + " screen")
            for (var e = 0; e < screens[s][1].length; ++e) {
                doubleClickRow(screen.tree, screens[s][1][e][0])
                cancel(waitDialog(screens[s][1][e][1]))
            }
        }

        screen = openScreen("Maneuvers", "Edit")
        shoot("maneuver screen")
        mouseDoubleClickSequence(ruleItem(screen, "cause_id"))
        cancel(waitDialog("Edit cause"))
        mouseDoubleClickSequence(ruleItem(screen, "effect_id"))
        cancel(waitDialog("Edit effect"))
        var row = app.byName("maneuverRow0", screen)
        mouseDoubleClickSequence(row, row.width / 2, 10)
        cancel(waitDialog("Edit maneuver"))

        screen = openScreen("Maneuvers", "Simulate")
        doubleClickRow(screen.tree, "1,0,0,1")
        tryCompare(screen.incidents, "incidentsCount", 1)
        // The incident's source shows whole in its column.
        var source = null
        tryVerify(function () {
            var list = app.items(function (item) {
                return item instanceof Text && String(item.text).indexOf("Device 1, Loop 1") === 0 && app.shownOnScreen(item)
            }, screen.incidents)
            source = list.length > 0 ? list[0] : null
            return source !== null
        }, app.timeout, "the incident's source is shown")
        tryVerify(function () { return source.implicitWidth <= source.width }, app.timeout,
                  "\"" + source.text + "\" fits its column: " + source.implicitWidth + " in " + source.width)
        shoot("simulator screen")
    }
    // A run of the simulator lights the sounder but changes nothing that is saved: the
    // installation is not marked changed.
    SignalSpy { id: runSpy; signalName: "finished" }
    function test_simulationLeavesNothingToSave() {
        start(Facility.small())
        rules.updateModel()
        verify(rules.addManeuver({ "maneuver": { "flags": 1, "type": 1 }, "causes": ["1,0,0,1"], "effects": ["1,0,0,5"] }) >= 0)
        var sideMenu = app.window.sideMenu
        var screen = openScreen("Maneuvers", "Simulate")
        doubleClickRow(screen.tree, "1,0,0,1")
        tryCompare(screen.incidents, "incidentsCount", 1)
        sideMenu.dataChanged = false
        runSpy.clear()
        runSpy.target = screen.incidents
        app.clickText("Start", screen.log)
        runSpy.wait(app.timeout)
        compare(runSpy.signalArguments[0][0], 1, "the run lit one effect")
        app.nextFrame(screen)
        compare(sideMenu.dataChanged, false, "nothing to save after a run")
    }
    // A run's log belongs to the installation it ran on: opening another facility, or
    // downloading one from the panel, empties it.
    function test_simulationLogGoesWithTheInstallation_data() {
        return [{ tag: "another facility opened", download: false }, { tag: "download", download: true }]
    }
    function test_simulationLogGoesWithTheInstallation(data) {
        mainFiles.clear()
        verify(mainFiles.write("Two.ktc", Facility.twoPanelProject(Defines.SW_VERSION)))
        var panel = data.download ? fakePanels.create() : null
        var doc = JSON.parse(Facility.small())
        if (panel)
            doc.panels["0"].settings.slots = { "vyr": { "connectionType": Defines.TCP_IP, "connectionUrl": "127.0.0.1",
                                                        "connectionPort": panel.port, "userName": "", "userPsw": "8052" } }
        start(JSON.stringify(doc))
        rules.updateModel()
        verify(rules.addManeuver({ "maneuver": { "flags": 1, "type": 1 }, "causes": ["1,0,0,1"], "effects": ["1,0,0,5"] }) >= 0)
        var sideMenu = app.window.sideMenu
        var screen = openScreen("Maneuvers", "Simulate")
        doubleClickRow(screen.tree, "1,0,0,1")
        tryCompare(screen.incidents, "incidentsCount", 1)
        runSpy.clear()
        runSpy.target = screen.incidents
        app.clickText("Start", screen.log)
        runSpy.wait(app.timeout)
        var logLine = function (start) {
            return app.items(function (item) {
                return item instanceof Text && String(item.text).indexOf(start) === 0 && app.shownOnScreen(item)
            }, screen.log).length > 0
        }
        tryVerify(function () { return logLine("End of simulation") }, app.timeout, "the run's log is shown")
        shoot("simulation log before the installation is replaced")

        sideMenu.dataChanged = false
        if (data.download) {
            app.clickMenu("Download")
            var status = app.waitPopupNamed("transferStatusDialog")
            tryCompare(status, "text", "Download completed", app.timeout)
            app.click(app.byName("closeButton", app.popupItem(status)))
            app.waitNoPopup()
            panel.destroy()
        } else {
            openProject("Two.ktc")
        }
        compare(app.window.mainView.screen, screen, "the simulator is still shown")
        tryCompare(screen.log, "rowCount", 0)
        app.nextFrame(screen)
        verify(!logLine("Start of simulation") && !logLine("End of simulation"), "no line of the earlier run is shown")
        compare(screen.log.logText, "")
        verify(!app.byText("Copy to clipboard", screen.log).enabled, "nothing is left to copy")
        shoot("simulation log after the installation is replaced")
    }
    function cancel(dialog) {
        app.clickText("Cancel", dialog.footer)
        waitGone(dialog)
    }

    // --- rows, columns and fields within reach ---------------------------------------

    function verticalBar(root) {
        var bars = app.items(function (item) {
            return item instanceof ScrollBar && item.orientation === Qt.Vertical && app.shownOnScreen(item)
        }, root)
        verify(bars.length > 0, "a scroll bar is shown")
        // The view's own bar, not one of a row's inner lists.
        bars.sort(function (a, b) { return b.height - a.height })
        return bars[0]
    }

    function test_rowsInReach_data() {
        return [{ tag: "1024x600", width: 1024, height: 600 }, { tag: "1280x800", width: 1280, height: 800 }]
    }

    // The last of many maneuvers, one of them expanded, scrolls into view with the wheel.
    function test_rowsInReach(data) {
        start(Facility.small(), { width: data.width, height: data.height })
        rules.updateModel()
        // Short rows first, taller ones at the end, the first of them opened wider.
        for (var n = 0; n < 30; ++n)
            verify(rules.addManeuver({ "maneuver": { "flags": 1, "type": 1 },
                                       "causes": n < 20 ? ["2,0,0"] : ["2,0,0", "2,0,1"], "effects": ["1,0,0,5"] }) >= 0)
        var screen = openScreen("Maneuvers", "Edit")
        // The trees above show several rows.
        var treeRows = []
        tryVerify(function () {
            treeRows = app.items(function (item) {
                return item.roles !== undefined && item.treeView !== undefined && wholeInView(item, item.treeView)
            }, screen)
            return treeRows.length >= 8
        }, app.timeout, "both trees show at least four rows each")
        var first = app.byName("maneuverRow0", screen)
        app.click(app.items(function (item) { return item.clickable === true && String(item.source).indexOf("collapseRow") >= 0 }, first)[0])
        // The table's bar dragged to its end shows the last maneuver whole.
        var bar = verticalBar(screen.viewer)
        mouseDrag(bar, bar.width / 2, 5, 0, bar.height)
        var last = null
        tryVerify(function () {
            last = app.byName("maneuverRow29", screen)
            if (last !== null && wholeInView(last, app.window.mainView))
                return true
            // Rows are measured once drawn, so the table may grow after the drag: drag to
            // the end again, as the installer would.
            mouseDrag(bar, bar.width / 2, 5, 0, bar.height)
            return false
        }, app.timeout, "the last maneuver comes into view")
        app.verifyInside(last)
    }

    function test_filterBarFromTheToolbar_data() {
        return [{ tag: "1024x600", width: 1024, height: 600 }, { tag: "1280x800", width: 1280, height: 800 }]
    }

    // The filter bar, made when it is first opened, shows inside the window below the
    // toolbar, and closes again.
    function test_filterBarFromTheToolbar(data) {
        start(Facility.small(), { width: data.width, height: data.height })
        var screen = openScreen("Devices", "Loop")
        treeRow(screen.tree, "1,0,0,1")
        toolbar("Filter")
        var clear = app.waitByText("Clear filters", screen)
        tryVerify(function () { return app.shownOnScreen(clear) }, app.timeout, "the filter bar has opened")
        app.nextFrame(screen)
        app.verifyInside(clear)
        compare(app.clippedTexts(screen), [], "the bar and the tree show whole")
        shoot("filter bar")
        treeRow(screen.tree, "1,0,0,1")
        toolbar("Filter")
        tryVerify(function () { return !app.shownOnScreen(clear) }, app.timeout, "the filter bar has closed")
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

    // Stop pressed while a run goes on, the run ending before the release: nothing starts again.
    function test_stopPressedAsTheRunEnds() {
        start(Facility.small())
        var screen = openScreen("Maneuvers", "Simulate")
        screen.incidents.addIncident({ "source": "1,0,0,1" }, 30)
        app.clickText("Real time", screen)
        app.clickText("Start", screen)
        tryVerify(function () { return screen.incidents.simulationRunning }, app.timeout, "the run starts")
        var rows = screen.log.rowCount
        var stop = app.waitByText("Stop", screen)
        mousePress(stop)
        screen.incidents.stopSimulation()
        mouseRelease(stop)
        wait(0)
        verify(!screen.incidents.simulationRunning, "no new run")
        verify(screen.log.rowCount >= rows, "the log is kept")
    }
}
