import QtQuick
import QtTest
import Defines 1.0
import "qrc:/tools/common.js" as Common
import "waits.js" as Waits

TestCase {
    id: testCase
    name: "Common"

    function test_intListToString_data() {
        return [
            { tag: "offset", list: [1, 2, 3], offset: 1, expected: "2,3,4" },
            { tag: "no offset", list: [0, 7], offset: undefined, expected: "0,7" },
            { tag: "empty", list: [], offset: 1, expected: "" },
            { tag: "missing", list: undefined, offset: 0, expected: "" }
        ]
    }
    function test_intListToString(data) {
        compare(Common.intListToString(data.list, data.offset), data.expected)
    }

    function test_filenames_data() {
        return [
            { tag: "strip extension", url: "file:///home/u/site.ktc", ext: false, expected: "site" },
            { tag: "keep extension", url: "file:///home/u/site.ktc", ext: true, expected: "site.ktc" },
            { tag: "last extension only", url: "file:///a/b.tar.gz", ext: false, expected: "b.tar" },
            { tag: "dot in folder", url: "file:///a.d/plain", ext: false, expected: "plain" },
            { tag: "percent sign in the name", url: "file:///a/a%2541b%20%231.ktc", ext: true, expected: "a%41b #1.ktc" },
            { tag: "bare name keeps its percent sign", url: "a%41b.ktc", ext: true, expected: "a%41b.ktc" },
            { tag: "android document", url: "content://docs/tree/primary%3AFolder%2Fsite.ktc", ext: true,
              expected: "site.ktc" }
        ]
    }
    function test_filenames(data) {
        compare(Common.getFilename(data.url, data.ext), data.expected)
    }

    // From contentY 100 (0 for the short content) in a 400 high view; 60 pixels a notch.
    function test_wheelScrolledY_data() {
        return [
            { tag: "a notch down", from: 100, content: 1000, angle: -120, pixels: 0, y: 160 },
            { tag: "a notch up", from: 100, content: 1000, angle: 120, pixels: 0, y: 40 },
            { tag: "touchpad pixels first", from: 100, content: 1000, angle: -120, pixels: -25, y: 125 },
            { tag: "no further up than the top", from: 100, content: 1000, angle: 360, pixels: 0, y: 0 },
            { tag: "no further down than the end", from: 100, content: 1000, angle: -1200, pixels: 0, y: 600 },
            { tag: "content shorter than the view", from: 0, content: 300, angle: -120, pixels: 0, y: 0 }
        ]
    }
    function test_wheelScrolledY(data) {
        compare(Common.wheelScrolledY(data.from, data.content, 400, data.angle, data.pixels, 60), data.y)
    }

    function test_escapeMarkup() {
        compare(Common.escapeMarkup("<b>Bold</b> & more"), "&lt;b&gt;Bold&lt;/b&gt; &amp; more")
        compare(Common.escapeMarkup("plant 3"), "plant 3")
    }

    function test_normalizeUrl() {
        compare(Common.normalizeUrl("content://x/primary%3AA%2FB%2Fc.ktc"), "content://x/primary/A/B%2Fc.ktc")
        compare(Common.normalizeUrl("file:///a%3Ab"), "file:///a%3Ab")
    }

    function test_entityToSrc_data() {
        return [
            { tag: "device", entity: { type: Defines.DEVICE, panel: 0, loop: 2, id: 5 }, brackets: undefined,
              expected: "[1,0,2,5]" },
            { tag: "panel", entity: { type: Defines.PANEL, panel: 0, loop: 0, id: 0 }, brackets: true,
              expected: "[7,0]" },
            { tag: "loop", entity: { type: Defines.LOOP, panel: 3, loop: 0, id: 1 }, brackets: false,
              expected: "6,3,1" },
            { tag: "zone", entity: { type: Defines.ZONE, panel: 1, loop: 0, id: 9 }, brackets: false,
              expected: "2,9" }
        ]
    }
    function test_entityToSrc(data) {
        compare(Common.entityToSrc(data.entity, data.brackets), data.expected)
    }

    function test_isEqual_data() {
        return [
            { tag: "nested equal", a: { a: { b: 1 } }, b: { a: { b: 1 } }, expected: true },
            { tag: "nested differs", a: { a: { b: 1 } }, b: { a: { b: 2 } }, expected: false },
            { tag: "more keys", a: { a: 1 }, b: { a: 1, b: 2 }, expected: false },
            { tag: "strict", a: { a: 1 }, b: { a: "1" }, expected: false },
            { tag: "flat index", a: { row: 1, col: -1 }, b: { row: 1, col: -1 }, expected: true }
        ]
    }
    function test_isEqual(data) {
        compare(Common.isEqual(data.a, data.b), data.expected)
    }

    function test_paths() {
        var obj = { a: { b: { c: 1 } }, d: 2 }
        compare(Common.getValueFromPath(obj, "a.b.c"), 1)
        compare(Common.getValueFromPath(obj, "a.x.c"), undefined)
        verify(Common.setValueFromPath(obj, "a.b.c", 5))
        compare(obj.a.b.c, 5)
        verify(!Common.setValueFromPath(obj, "a.x.c", 5))
        verify(!Common.setValueFromPath(obj, "a.b.z", 5))
        verify(Common.setValueFromPath(obj, "d", "two"))
        compare(obj.d, "two")
    }

    function test_getValuesByKey() {
        var model = [
            { key: "a", content: [{ key: "a1" }, { key: "" }, { key: "a2", list: [{ key: "deep" }] }] },
            { label: "none" },
            { key: "b" }
        ]
        compare(Common.getValuesByKey(model, "key"), ["a", "a1", "a2", "deep", "b"])
    }

    function test_flags() {
        compare(Common.setFlag(0, 3, true), 8)
        compare(Common.setFlag(9, 0, false), 8)
        verify(Common.getFlag(8, 3))
        verify(!Common.getFlag(8, 2))
    }

    function test_json_and_colours() {
        verify(Common.isJsonValid("{\"a\": [1, 2]}"))
        verify(!Common.isJsonValid("{a: 1}"))
        verify(Common.isColorDark("#004a43"))
        verify(!Common.isColorDark("white"))
    }

    function test_textMetrics() {
        verify(Common.textWidth("Settings") > 0)
        verify(Common.textWidth("Settings and more") > Common.textWidth("Settings"))
        verify(Common.textHeight("Settings", 30) > Common.textHeight("Settings", 10))
    }

    function test_load_dinamic_obj() {
        ignoreWarning(new RegExp("/widgets/Missing.qml construction failed!  ->  .*"))
        compare(Common.load_dinamic_obj("/widgets/Missing.qml", testCase), null)
    }

    function test_runDelayed() {
        var ran = false
        Common.runDelayed(10, function () { ran = true }, testCase)
        tryVerify(function () { return ran }, Waits.timeout)
    }
}
