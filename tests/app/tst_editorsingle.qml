import QtQuick
import QtTest
import Defines 1.0
import MyTree 1.0
import EditorTest 1.0
import sources
import "editorfacility.js" as Facility
import "waits.js" as Waits

// The raw JSON pane over a real tree, and the single-entity read on the simulated panel.
TestCase {
    id: testCase
    name: "EditorSingle"
    width: 1400
    height: 900
    when: windowShown
    visible: true

    Component { id: treeComp; DynamicEntityTreeView { width: 700; height: 900 } }
    Component { id: paneComp; EntityEditor { x: 700; width: 700; height: 900 } }

    property var tree
    property var pane

    function init() {
        var doc = JSON.parse(Facility.small())
        doc.panels["0"].settings.slots = { vyr: { connectionType: 1, connectionUrl: "10.0.0.5", connectionPort: 6000,
                                                  userName: "", userPsw: 4321, syncDateTime: "true" } }
        verify(EditorFixture.fill(JSON.stringify(doc)))
        tree = createTemporaryObject(treeComp, testCase, { visibleEntities: [DynamicTreeModel.PanelVisible, DynamicTreeModel.LoopVisible] })
        tree.updateModel()
        pane = createTemporaryObject(paneComp, testCase, { model: tree.model, connectionType: Defines.VIRTUAL })
        tree.treeView.forceLayout()
    }

    function indexOf(source) {
        tree.treeView.forceLayout()
        for (var r = 0; r < tree.treeView.rows; ++r)
            if (tree.sourceOfRow(r) === source) return tree.indexOfRow(r)
        return null
    }
    function compositeIndex() {
        tree.treeView.forceLayout()
        for (var r = 0; r < tree.treeView.rows; ++r)
            if (Number(tree.model.data(tree.indexOfRow(r), DynamicTreeModel.ENTITY_TYPE_ROLE)) === Defines.COMPOSITE_DEVICE)
                return tree.indexOfRow(r)
        return null
    }
    function item(i) { return pane.items.itemAt(i) }
    function entity(source) { return JSON.parse(EditorFixture.entityText(source)) }

    function test_itemsPerRowKind() {
        pane.entities = [indexOf("7,0"), compositeIndex(), indexOf("1,0,0,1"), indexOf("6,0,0")]
        compare(pane.items.count, 4)
        verify(item(0).visible)
        verify(!item(1).visible)
        verify(item(2).visible)
        verify(item(3).visible)
        compare(JSON.parse(item(2).text).txt, "Lobby MCP")
    }

    function test_updateWritesJson() {
        pane.entities = [indexOf("1,0,0,1")]
        var e = JSON.parse(item(0).text)
        e.txt = "Reception"
        item(0).text = JSON.stringify(e)
        verify(item(0).write(item(0).text))
        compare(entity("1,0,0,1").txt, "Reception")
        compare(String(tree.model.data(indexOf("1,0,0,1"), DynamicTreeModel.DESCRIPTION_ROLE)), "Reception")
    }

    // Only a JSON object reaches the model; anything else turns the box red.
    function test_updateRefusesNonObject_data() {
        return [ { tag: "broken", text: "{\"txt\": " }, { tag: "array", text: "[1]" }, { tag: "text", text: "hello" } ]
    }
    function test_updateRefusesNonObject(d) {
        pane.entities = [indexOf("1,0,0,1")]
        var before = EditorFixture.entityText("1,0,0,1")
        item(0).text = d.text
        verify(!item(0).write(d.text))
        verify(item(0).invalid)
        compare(EditorFixture.entityText("1,0,0,1"), before)
    }

    // The installer code shows masked; text coming back masked keeps it.
    function test_passwordMasked() {
        pane.entities = [indexOf("7,0")]
        verify(item(0).text.indexOf("4321") < 0)
        verify(item(0).text.indexOf("***") > 0)
        var e = JSON.parse(item(0).text)
        e.txt = "Renamed"
        verify(item(0).write(JSON.stringify(e)))
        var stored = entity("7,0")
        compare(stored.slots.vyr.userPsw, 4321)
    }

    function test_reloadOnDataChanged() {
        tree.model.dataChanged.connect(function (a, b, c) { pane.dataChanged(a, b, c) })
        pane.entities = [indexOf("1,0,0,2")]
        tree.model.setData(indexOf("1,0,0,2"), "Hall", DynamicTreeModel.DESCRIPTION_ROLE)
        compare(JSON.parse(item(0).text).txt, "Hall")
    }

    function test_downloadOnlyForDevicesZonesAreas_data() {
        return [
            { tag: "panel", source: "7,0", enabled: false },
            { tag: "loop", source: "6,0,0", enabled: false },
            { tag: "device", source: "1,0,0,1", enabled: true }
        ]
    }
    function test_downloadOnlyForDevicesZonesAreas(d) {
        pane.entities = [indexOf(d.source)]
        compare(findChild(item(0), "downloadButton").enabled, d.enabled)
    }

    function test_defaultLink() {
        var fresh = createTemporaryObject(paneComp, testCase)
        compare(fresh.connectionType, Defines.SERIAL)
        verify(fresh.port !== "")
    }

    // While a read runs every button waits; the answer lands in the row.
    function test_downloadState() {
        pane.entities = [indexOf("1,0,0,1"), indexOf("1,0,0,2")]
        var first = item(0)
        var during = []
        var watch = function () {
            if (pane.downloading)
                during.push(findChild(item(1), "updateButton").enabled, findChild(item(1), "downloadButton").enabled,
                            findChild(first, "downloadButton").enabled)
        }
        pane.downloadingChanged.connect(watch)
        first.pane.download(first)
        tryVerify(function () { return during.length > 0 && !pane.downloading }, Waits.timeout)
        pane.downloadingChanged.disconnect(watch)
        compare(during, [false, false, false])
        verify(findChild(item(1), "downloadButton").enabled)
        verify(!first.invalid)
        verify(JSON.parse(first.text) !== null)
    }
}
