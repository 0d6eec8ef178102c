import QtQuick
import QtTest
import MyTree 1.0

// The installation tree as the screens declare it: kinds, role numbers and group results
// are read through the type, and a rebuild reaches the filter proxy above it.
TestCase {
    name: "MyTree"

    DynamicTreeModel {
        id: tree
        entitiesList: [DynamicTreeModel.PanelVisible, DynamicTreeModel.LoopVisible, DynamicTreeModel.DeviceVisible]
    }
    TreeFilterProxy {
        id: proxy
        model: tree
    }
    SignalSpy {
        id: updated
        target: tree
        signalName: "modelUpdated"
    }

    function test_namesReadThroughTheType_data() {
        return [
            { tag: "kind", value: DynamicTreeModel.ZoneNoItemsVisible, expected: 9 },
            { tag: "source role", value: DynamicTreeModel.SOURCE_ROLE, expected: 0 },
            { tag: "description role", value: DynamicTreeModel.DESCRIPTION_ROLE, expected: 257 },
            { tag: "sounder role", value: DynamicTreeModel.IS_SOUNDER_ROLE, expected: 288 },
            { tag: "group result", value: DynamicTreeModel.NoExists, expected: 4 }
        ]
    }
    function test_namesReadThroughTheType(data) {
        compare(data.value, data.expected)
    }

    function test_listAndRebuild() {
        compare(tree.entitiesList.length, 3)
        compare(tree.entitiesList[0], DynamicTreeModel.PanelVisible)
        tree.updateModel()
        compare(updated.count, 1)
        compare(proxy.rowCount(), tree.rowCount())
        compare(tree.getEntity("2,0,999").txt, undefined)
    }
}
