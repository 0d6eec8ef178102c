import QtQuick
import QtTest
import MemoryManager 1.0
import "qrc:/tools/common.js" as Common
import "waits.js" as Waits

TestCase {
    id: testCase
    name: "MemoryViewer"
    when: windowShown

    readonly property string green: "#0acc37"
    readonly property string red: "#FF0000"

    function createViewer() {
        var viewer = Common.load_dinamic_obj("qrc:/sources/MemoryViewer.qml", testCase)
        verify(viewer !== null)
        return viewer
    }

    function cleanup() {
        strayObjects.releaseAll()
    }

    function test_counts_data() {
        return [
            { tag: "nothing leaked", leaked: 0, entityColour: green, entities: 0 },
            { tag: "entity outside the store", leaked: 1, entityColour: red, entities: 1 }
        ]
    }
    function test_counts(data) {
        for (var i = 0; i < data.leaked; ++i)
            strayObjects.leakEntity()
        var viewer = createViewer()
        var info = findChild(viewer.contentItem, "info")
        var expected = "- Entities: (<font color=\"" + data.entityColour + "\">" + data.entities + "</font>)<br>"
            + "&nbsp;&nbsp;- Installation: 0<br>&nbsp;&nbsp;- Panels: 0<br>&nbsp;&nbsp;- Loops: 0<br>"
            + "&nbsp;&nbsp;- Devices: 0<br>&nbsp;&nbsp;- Areas: 0<br>&nbsp;&nbsp;- Zones: 0<br>"
            + "&nbsp;&nbsp;- Groups: 0<br>&nbsp;&nbsp;- VMs: 0<br>" + " ".repeat(30) + "- Event/action:<br>"
            + "&nbsp;&nbsp;- Maneuvers: 0(<font color=\"" + green + "\">0</font>)<br>"
            + "&nbsp;&nbsp;- Causes: 0(<font color=\"" + green + "\">0</font>)<br>"
            + "&nbsp;&nbsp;- Effects: 0(<font color=\"" + green + "\">0</font>)<br>"
            + " ".repeat(30) + "- Commands: 0"
        tryCompare(info, "text", expected)
        if (screenshots.enabled)
            screenshots.save(viewer.contentItem, "memoryviewer_" + data.tag.replace(/ /g, "_"))
        viewer.destroy()
    }

    function test_followsTheObjectsEverySecond() {
        var viewer = createViewer()
        var info = findChild(viewer.contentItem, "info")
        tryVerify(function () { return info.text.indexOf("color=\"" + green + "\">0<") !== -1 }, Waits.timeout)
        strayObjects.leakEntity()
        tryVerify(function () { return info.text.indexOf("color=\"" + red + "\">1<") !== -1 }, Waits.timeout)
        strayObjects.releaseAll()
        tryVerify(function () { return info.text.indexOf("color=\"" + green + "\">0<") !== -1 }, Waits.timeout)
        viewer.destroy()
    }

    // A closed window goes away instead of polling on hidden.
    function test_closingDestroysTheWindow() {
        var viewer = createViewer()
        var gone = false
        viewer.Component.destruction.connect(function () { gone = true })
        viewer.close()
        tryVerify(function () { return gone }, Waits.timeout)
    }
}
