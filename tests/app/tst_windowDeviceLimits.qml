import QtQuick
import QtQuick.Controls
import QtTest
import Defines 1.0
import EditorTest 1.0
import tools
import "editorfacility.js" as Facility

// The device form in the program's window, opened from the device tree as an installer opens
// it: a zone or area typed past its limit keeps OK away and writes nothing; an area chosen for
// devices edited together reaches every one of them through its own zone; an area typed stays
// for a zone the installation does not hold.
TestCase {
    id: testCase
    name: "WindowDeviceLimits"
    when: windowShown

    MainWindowFixture {
        id: app
        test: testCase
    }

    function cleanup() {
        app.stop()
    }

    // The program's window on the installation, at the device tree of the loops.
    function loopTree() {
        app.start({ width: 1280, height: 800 })
        verify(EditorFixture.fill(Facility.smallWithStairs()))
        app.window.mainView.update()
        app.clickText("Devices", app.window.flickMenu)
        app.clickText("Loop", app.window.flickSubMenu)
        var screen = null
        tryVerify(function () {
            screen = app.window.mainView.screen
            return screen && screen.tree !== undefined && app.window.mainView.loader.status === Loader.Ready
        }, app.timeout, "the loop tree loads")
        screen.updateModel()
        return screen.tree
    }

    // The row item that shows `source`; the rows of the small installation all fit the window.
    function rowOf(tree, source) {
        var found = null
        tryVerify(function () {
            tree.treeView.forceLayout()
            var row = -1
            for (var r = 0; r < tree.treeView.rows && row < 0; ++r)
                if (tree.sourceOfRow(r) === source) row = r
            var shown = app.items(function (item) {
                return item.treeView === tree.treeView && item.row === row && item.roles !== undefined
            }, tree)
            found = shown.length > 0 ? shown[0] : null
            return found !== null && app.shownOnScreen(found)
        }, app.timeout, "the tree shows " + source)
        return found
    }

    // One device by a double-click on its row, several by click and Ctrl+click, then Edit.
    function openForm(tree, sources) {
        var row = rowOf(tree, sources[0])
        if (sources.length === 1) {
            mouseDoubleClickSequence(row, row.dataX + 4, row.height / 2)
        } else {
            mouseClick(row, row.dataX + 4, row.height / 2)
            for (var i = 1; i < sources.length; ++i) {
                row = rowOf(tree, sources[i])
                mouseClick(row, row.dataX + 4, row.height / 2, Qt.LeftButton, Qt.ControlModifier)
            }
            app.clickText("Edit", app.window.flickContextual)
        }
        var dialog = app.waitPopup(function (popup) { return popup.title === "Edit device" && popup.opened })
        app.verifyShown(dialog)
        return dialog
    }

    // Clicks the form's box `key`, types `text` over what it holds and confirms with Return.
    function typeInto(dialog, key, text) {
        var box = null
        tryVerify(function () {
            box = app.byName("item_" + key, app.popupItem(dialog))
            return box !== null && box.item !== null && app.shownOnScreen(box)
        }, app.timeout, "the box " + key + " is shown")
        app.click(box.item)
        app.replaceText(app.byName("input", box.item), text)
        keyClick(Qt.Key_Return)
        return box.item
    }

    // The dialog's button `text`, once the box has laid its buttons out apart.
    function button(dialog, text) {
        var found = null
        tryVerify(function () {
            found = app.byText(text, dialog.footer)
            return found !== null && !isPolishScheduled(dialog.footer) && found.width > 0
        }, app.timeout, text + " is shown")
        app.nextFrame(found)
        return found
    }

    function entity(source) {
        var text = EditorFixture.entityText(source)
        return text === "" ? null : JSON.parse(text)
    }

    function test_numberPastItsLimit_data() {
        var one = ["1,0,0,1"], several = ["1,0,1,1", "1,0,0,5", "1,0,0,2"]
        return [
            { tag: "one device, zone 9999", sources: one, key: "zone", value: "9999", range: "1 to 1000" },
            { tag: "one device, area 9999", sources: one, key: "area", value: "9999", range: "1 to 250" },
            { tag: "one device, the zone after the last", sources: one, key: "zone", value: String(Defines.MAX_ZONES + 1),
              range: "1 to 1000" },
            { tag: "one device, the area after the last", sources: one, key: "area", value: String(Defines.MAX_AREAS + 1),
              range: "1 to 250" },
            { tag: "several devices, zone 9999", sources: several, key: "zone", value: "9999", range: "1 to 1000" },
            { tag: "several devices, area 9999", sources: several, key: "area", value: "9999", range: "1 to 250" }
        ]
    }
    // The box stays red with the number typed and says the range it must be in, OK is not
    // offered and a press on it writes nothing, the description typed with the number
    // included; Cancel closes the form.
    function test_numberPastItsLimit(data) {
        var tree = loopTree()
        var before = EditorFixture.storeText()
        var dialog = openForm(tree, data.sources)
        if (data.sources.length === 1)
            typeInto(dialog, "description", "Typed with it")
        var box = typeInto(dialog, data.key, data.value)
        var ok = button(dialog, "OK")
        verify(!ok.enabled, "OK is not offered")
        // Left for another box, it keeps the number typed: taking back the last one silently
        // would let OK write the rest without it.
        keyClick(Qt.Key_Tab)
        compare(box.text, data.value, "the number stays as typed")
        verify(!box.valid, "the box shows the number out of range")
        compare(box.errorTip, data.range, "the box says its range")
        verify(app.byName("errorTip", box).visible, "the range is shown")
        app.verifyInside(app.byName("errorTip", box))
        verify(!button(dialog, "OK").enabled, "OK is still not offered")
        mouseClick(ok)
        app.nextFrame(app.popupItem(dialog))
        verify(dialog.opened, "the form stays open")
        compare(EditorFixture.storeText(), before, "nothing is written")

        // Mended, the form is taken again.
        typeInto(dialog, data.key, "3")
        compare(box.errorTip, "", "the range goes once the number is mended")
        tryVerify(function () { return button(dialog, "OK").enabled }, app.timeout, "OK is offered once the number is mended")
        app.clickText("Cancel", dialog.footer)
        app.waitNoPopup()
        compare(EditorFixture.storeText(), before)
    }

    function test_typedAreaWithZone_data() {
        var one = ["1,0,0,1"], several = ["1,0,1,1", "1,0,0,5", "1,0,0,2"]
        var rows = [
            // Zone 12 is not held; typing it passes zone 1, which is.
            { tag: "area 5 then a new zone", edits: [["area", "5"], ["zone", "12"]], shown: "5", zone: 11, area: 4 },
            { tag: "area 5 then a held zone", edits: [["area", "5"], ["zone", "7"]], shown: "4", zone: 6, area: 3 },
            { tag: "area 5, a held zone, then a new zone", edits: [["area", "5"], ["zone", "7"], ["zone", "12"]], shown: "5",
              zone: 11, area: 4 },
            { tag: "a new zone then area 5", edits: [["zone", "12"], ["area", "5"]], shown: "5", zone: 11, area: 4 },
            { tag: "a new zone, area untouched", edits: [["zone", "12"]], shown: "1", zone: 11, area: 0 },
            { tag: "a new area named, then a new zone", edits: [["area", "9"], ["areaDescription", "Garage"], ["zone", "12"]],
              shown: "9", zone: 11, area: 8, areaText: "Garage" },
            { tag: "area past its limit, then a new zone", edits: [["area", "9999"], ["zone", "12"]], shown: "9999" }
        ]
        var out = []
        for (var i = 0; i < rows.length; ++i) {
            var sets = [["one device", one], ["several devices", several]]
            for (var s = 0; s < sets.length; ++s) {
                var row = JSON.parse(JSON.stringify(rows[i]))
                row.tag = sets[s][0] + ", " + row.tag
                row.sources = sets[s][1]
                out.push(row)
            }
        }
        return out
    }
    // An area typed is not put aside by a zone typed after it: a zone the installation does
    // not hold is made in it; a held zone shows its own area. OK moves the devices there.
    function test_typedAreaWithZone(data) {
        var tree = loopTree()
        var before = EditorFixture.storeText()
        var dialog = openForm(tree, data.sources)
        var box = null
        for (var i = 0; i < data.edits.length; ++i) {
            var typed = typeInto(dialog, data.edits[i][0], data.edits[i][1])
            if (data.edits[i][0] === "area") box = typed
        }
        if (box === null) box = app.byName("item_area", app.popupItem(dialog)).item
        compare(box.text, data.shown, "the Area box shows")
        if (data.zone === undefined) {
            verify(!box.valid, "the area stays out of range")
            verify(!button(dialog, "OK").enabled, "OK is not offered")
            app.clickText("Cancel", dialog.footer)
            app.waitNoPopup()
            compare(EditorFixture.storeText(), before, "nothing is written")
            return
        }
        if (data.areaText !== undefined)
            compare(app.byName("item_areaDescription", app.popupItem(dialog)).item.text, data.areaText,
                    "the area's description stays as typed")
        var ok = button(dialog, "OK")
        tryVerify(function () { return ok.enabled }, app.timeout, "OK is offered")
        app.click(ok)
        app.waitNoPopup()
        for (var s = 0; s < data.sources.length; ++s)
            compare(entity(data.sources[s]).zone, data.zone, data.sources[s] + " moves to the zone")
        compare(entity("2,0," + data.zone).area, data.area, "the zone lies in the area")
        verify(entity("3," + data.area) !== null, "the installation holds the area")
        if (data.areaText !== undefined)
            compare(entity("3," + data.area).txt, data.areaText)
    }

    function test_jointAreaReachesEveryDevice_data() {
        return [
            { tag: "a held area", area: "4", text: "Annex" },
            { tag: "an area not held yet", area: "9", text: "" }
        ]
    }
    // Devices of zones 3, 2 and 4 given area 4 together: each keeps its zone, and every one of
    // those zones moves to area 4 keeping its own description.
    function test_jointAreaReachesEveryDevice(data) {
        var tree = loopTree()
        var sources = ["1,0,1,1", "1,0,0,5", "1,0,0,2"]
        var zones = ["2,0,2", "2,0,1", "2,0,3"]
        var zoneTexts = zones.map(function (zone) { return entity(zone).txt })
        var dialog = openForm(tree, sources)
        typeInto(dialog, "area", data.area)
        app.click(button(dialog, "OK"))
        app.waitNoPopup()
        var area = Number(data.area) - 1
        for (var i = 0; i < sources.length; ++i) {
            compare(entity(sources[i]).zone, Number(zones[i].split(",")[2]), sources[i] + " keeps its zone")
            compare(entity(zones[i]).area, area, zones[i] + " takes the area")
            compare(entity(zones[i]).txt, zoneTexts[i], zones[i] + " keeps its description")
        }
        compare(entity("3," + area).txt, data.text)
    }
}
