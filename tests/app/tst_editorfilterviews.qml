import QtQuick
import QtQuick.Controls
import QtTest
import MyTree 1.0
import EditorTest 1.0
import sources
import "editorfacility.js" as Facility
import "drags.js" as Drags

// The two plain tree views over the filter proxy and the facility-name dialog.
TestCase {
    id: testCase
    name: "EditorFilterViews"
    width: 1200
    height: 800
    when: windowShown
    visible: true

    Component { id: entityView; EntityTreeView { width: 1200; height: 800 } }
    Component { id: loopsView; LoopsTreeView { width: 1200; height: 800 } }
    Component { id: nameDialog; FacilityEditor { } }

    function init() { verify(EditorFixture.fill(Facility.small())) }

    function shownSources(v) {
        v.treeView.forceLayout()
        var out = []
        for (var r = 0; r < v.treeView.rows; ++r) {
            var idx = v.treeView.modelIndex(Qt.point(0, r))
            out.push(String(v.byRoleName ? v.proxy.dataGet(idx, "sourceRole") : v.proxy.data(idx, v.sourceRole)))
        }
        return out
    }

    // Part of a source text keeps the matching rows and their ancestors, expanded.
    function test_sourceFilter_data() {
        return [ { tag: "entity tree", comp: entityView }, { tag: "loop tree", comp: loopsView } ]
    }
    function test_sourceFilter(d) {
        var v = createTemporaryObject(d.comp, testCase)
        verify(v)
        v.updateModel()
        var all = shownSources(v).length
        verify(all > 6)
        v.filterText = "1,0,1,1"
        var shown = shownSources(v)
        verify(shown.indexOf("1,0,1,1") >= 0, shown.join(" "))
        verify(shown.length < all)
        verify(shown.indexOf("1,0,0,1") < 0, shown.join(" "))
        verify(shown.length >= 2 && shown[0] !== "1,0,1,1", shown.join(" "))
        v.filterText = ""
        compare(shownSources(v).length, all)
    }

    function test_descriptionWrite() {
        var v = createTemporaryObject(entityView, testCase)
        v.updateModel()
        var r = shownSources(v).indexOf("1,0,0,2")
        verify(r >= 0)
        var idx = v.treeView.modelIndex(Qt.point(0, r))
        v.setDescription(idx, "Corridor")
        compare(v.description(idx), "Corridor")
    }

    // A row's handle dragged by the mouse starts its drag; the button let go while the drag
    // runs, as a desktop delivers it, ends it without a binding loop.
    function test_dragEndsQuietly() {
        failOnWarning(/Binding loop detected/)
        var v = createTemporaryObject(entityView, testCase)
        v.updateModel()
        waitForRendering(v)
        var handle = findChild(v.treeView, "dragHandle")
        verify(handle !== null && handle.visible)
        var dragged = handle.parent
        compare(Drags.releaseDuringDrag(testCase, handle, dragged.Drag, 50, 10, -4), 1)
        tryCompare(handle, "pressed", false)
        compare(dragged.Drag.active, false)
    }

    function test_facilityName() {
        var dlg = createTemporaryObject(nameDialog, testCase)
        verify(dlg)
        compare(dlg.title, "Enter facility name")
        compare(dlg.standardButtons, Dialog.Ok | Dialog.Cancel)
        compare(dlg.form.getData("name", "regExp"), "^[\\w,\\s-]+\\.[A-Za-z]{3}$")
    }
}
