import QtQuick
import QtTest
import tools
import sources

Item {
    id: scene
    width: 800
    height: 600

    MainView {
        id: view
        anchors.fill: parent
        screens: ({ tree: Qt.resolvedUrl("data/ContractScreen.qml"),
                    maneuvers: Qt.resolvedUrl("data/ContractScreen.qml"),
                    simulator: Qt.resolvedUrl("data/BareScreen.qml") })
    }

    SignalSpy { id: contextualSpy; target: view; signalName: "updateContextual" }

    TestCase {
        name: "MainView"
        when: windowShown

        function init() {
            contextualSpy.clear()
        }

        function test_screenPerSubMenu_data() {
            return [
                { tag: "Loop", option: DefinesQML.Loop, entities: [7, 6], columns: [0, 1, 5, 2, 6, 3] },
                { tag: "Entity", option: DefinesQML.Entity, entities: [3, 2], columns: [0, 3] },
                { tag: "Group", option: DefinesQML.Group, entities: [4], columns: [0, 3] },
                { tag: "VM", option: DefinesQML.VM, entities: [5], columns: [3] },
                { tag: "PanelsEditor", option: DefinesQML.PanelsEditor, entities: [7], columns: [] },
                { tag: "Maneuver", option: DefinesQML.Maneuver, entities: [], columns: [] }
            ]
        }

        function test_screenPerSubMenu(data) {
            view.setSource(data.option)
            var screen = view.screen
            verify(screen)
            compare(screen.visibleEntities, data.entities)
            compare(screen.visibleColumns, data.columns)
            // Loading calls updateModel once; update() calls it again.
            compare(screen.updates, 1)
            view.update()
            compare(screen.updates, 2)
            view.contextualAction(2, DefinesQML.Add, Qt.point(view.width, 0))
            compare(screen.actions, [[2, DefinesQML.Add, view.width, 0]])
            screen.updateContextual(DefinesQML.Filter, "hidden", false)
            compare(contextualSpy.count, 1)
            var args = contextualSpy.signalArguments[0]
            compare([args[0], args[1], args[2]], [DefinesQML.Filter, "hidden", false])
        }

        function test_unknownOptionEmptiesView() {
            view.setSource(DefinesQML.Loop)
            verify(view.screen)
            ignoreWarning(new RegExp("setSource: undefined option"))
            view.setSource(42)
            compare(view.screen, null)
            view.update()
            view.contextualAction(0, 0, Qt.point(0, 0))
        }

        function test_screenWithoutContract() {
            view.setSource(DefinesQML.Simulator)
            verify(view.screen.bare)
            view.update()
            view.contextualAction(0, DefinesQML.Help, Qt.point(0, 0))
        }

        function test_missingScreenLeavesViewEmpty() {
            view.screens = { tree: "qrc:/nowhere/Missing.qml", maneuvers: "", simulator: "" }
            ignoreWarning(new RegExp(".*"))
            view.setSource(DefinesQML.Loop)
            compare(view.screen, null)
            view.screens = { tree: Qt.resolvedUrl("data/ContractScreen.qml"),
                             maneuvers: Qt.resolvedUrl("data/ContractScreen.qml"),
                             simulator: Qt.resolvedUrl("data/BareScreen.qml") }
        }
    }
}
