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

// The installation tree: elements added from a new or a two-panel facility, removed after
// the question, renamed, and every editor opened from it.
WindowEditorCase {
    name: "WindowTreeEdits"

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

    // The loop copy names the loop copied and the first new loop. A count past the loops left
    // stays as typed, red with the range it must be in, also once another box is clicked or
    // the first new loop moved after it, and OK waits for it; mended, OK copies that many.
    function test_loopCopyKeepsTheCountTyped_data() {
        return [
            { tag: "count past the loops left", first: "15", count: "3", range: "1 to 2", right: "2", made: [14, 15] },
            { tag: "first new loop moved after the count", count: "12", first: "10", range: "1 to 7", right: "7",
              made: [9, 10, 11, 12, 13, 14, 15] }
        ]
    }
    function test_loopCopyKeepsTheCountTyped(data) {
        start(Facility.small())
        var screen = openScreen("Devices", "Loop")
        clickRow(screen.tree, "6,0,0")
        toolbar("Copy")
        var dialog = waitDialog("Copy loop 1 of panel 1")
        compare(field(dialog, "sourceLoop").text, "1", "the form shows the loop copied")
        verify(app.byText("Loop copied", app.popupItem(dialog)) !== null, "the loop copied is named")
        compare(field(dialog, "id").text, "3", "the first new loop offered is the first free one")
        verify(app.byText("First new loop", app.popupItem(dialog)) !== null, "the first new loop is named")
        var count = field(dialog, "count")
        if (data.tag === "count past the loops left") {
            typeInto(dialog, "id", data.first)
            typeOver(dialog, "count", data.count)
            // Left with a click on another box, as an installer does.
            app.click(field(dialog, "id"))
        } else {
            typeInto(dialog, "count", data.count)
            typeInto(dialog, "id", data.first)
        }
        compare(count.text, data.count, "the count stays as typed")
        verify(!count.valid, "the count shows out of range")
        compare(count.errorTip, data.range, "the count says its range")
        verify(!okButton(dialog).enabled, "OK is not offered")
        shoot("loop copy, " + data.tag)
        app.click(okButton(dialog))
        verify(dialog.opened, "a press on OK leaves the form open")
        compare(EditorFixture.count(Defines.LOOP), 2, "nothing is copied")

        typeInto(dialog, "count", data.right)
        compare(count.errorTip, "", "the range goes once the count is mended")
        tryVerify(function () { return okButton(dialog).enabled }, app.timeout, "OK is offered")
        accept(dialog)
        compare(EditorFixture.count(Defines.LOOP), 2 + data.made.length, "the loops are copied")
        for (var i = 0; i < data.made.length; ++i)
            verify(entity("6,0," + data.made[i]) !== null, "loop " + (data.made[i] + 1) + " is made")
    }
}
