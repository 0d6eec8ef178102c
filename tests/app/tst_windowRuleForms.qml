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

// The maneuver screen: the cause, effect and maneuver forms, and the maneuver rows showing
// their texts whole and within reach.
WindowEditorCase {
    name: "WindowRuleForms"

    TextMetrics { id: metrics }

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

    // A change made on the row of a saved installation's maneuver is unsaved: Save is offered
    // and closing asks. The maneuver holds two causes, so its or/and switch shows.
    function test_rowChangeIsUnsaved_data() {
        return [
            { tag: "cause dropped from the tree on the row", change: "drop" },
            { tag: "enabled switch", change: "enabled" },
            { tag: "or/and switch", change: "logic" }
        ]
    }
    function test_rowChangeIsUnsaved(data) {
        var doc = JSON.parse(Facility.small())
        doc.settings = { txt: "site", flags: 0, autosave: 0, date: "", version: Defines.SW_VERSION }
        doc.panels["0"].maneuvers = {
            maneuvers: { "0": { txt: "Evacuation", flags: 1, type: 1, panel: 0 } },
            causes: { "0": { man_id: 0, cnt: 1, evt: [1, 0], remote: 0, flags: 0, zone: 0 },
                      "1": { man_id: 0, cnt: 1, evt: [1, 0], remote: 0, flags: 0, dev: [0, 1] } },
            effects: { "0": { man_id: 0, dly: 0, cmd: 16777216, dev: [0, 5] } } }
        mainFiles.clear()
        verify(mainFiles.write("Plain.ktc", JSON.stringify(doc)))
        app.start({ width: 1280, height: 800 })
        openProject("Plain.ktc")
        var sideMenu = app.window.sideMenu
        tryCompare(sideMenu, "dataChanged", false)
        var screen = openScreen("Maneuvers", "Edit")
        var row = null
        var shownRow = function () {
            row = app.byName("maneuverRow0", screen)
            return row !== null && app.shownOnScreen(row)
        }
        tryVerify(shownRow, app.timeout, "the maneuver's row is shown")
        // The maneuver and its causes as stored.
        var stored = function () {
            rules.updateModel()
            var index = rules.index(0, 0)
            return JSON.stringify([rules.data(index, ManeuverModel.MANEUVER_ROLE), rules.data(index, ManeuverModel.CAUSES_ROLE)])
        }
        var before = stored()

        if (data.change === "drop") {
            // The cause tree's own device row is the drag's source, as in the window's drag, which
            // starts the row's drag first: let go over the maneuver's row.
            var treeItem = treeRow(screen.causeTree, "1,0,0,2")
            treeItem.startDrag()
            var dragged = Qt.createQmlObject("import QtQuick; Item { width: 4; height: 4; Drag.keys: ['text/plain'] }",
                                             app.window.contentItem)
            dragged.Drag.source = treeItem
            var point = row.mapToItem(app.window.contentItem, row.width / 4, row.height / 2)
            dragged.x = point.x
            dragged.y = point.y
            dragged.Drag.active = true
            verify(dragged.Drag.target !== null, "the row takes the drag")
            dragged.Drag.drop()
            dragged.destroy()
            treeItem.finishDrag()
        } else if (data.change === "logic") {
            var logic = app.items(function (item) { return item.leftText === "or" && app.shownOnScreen(item) }, row)[0]
            verify(logic !== undefined, "the or/and switch shows")
            app.click(logic)
        } else {
            app.click(app.byName("expandIcon", row))
            var enabled = null
            tryVerify(function () {
                enabled = shownRow() ? app.byName("enabledSwitch", row) : null
                return enabled !== null && app.shownOnScreen(enabled)
            }, app.timeout, "the enabled switch shows")
            app.click(enabled)
        }
        tryVerify(function () { return stored() !== before }, app.timeout, "the change is stored")
        tryCompare(sideMenu, "dataChanged", true, app.timeout, "Save is offered")

        app.clickSideAction("Close")
        var question = app.waitPopupNamed("infoDialog")
        app.verifyShown(question)
        verify(question.text.indexOf("save") >= 0, question.text)
        app.click(app.byText("No", question.footer))
        app.waitNoPopup()
        tryCompare(sideMenu, "facilityUrl", "", app.timeout)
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
}
