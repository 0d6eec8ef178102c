import QtQuick
import QtTest
import AppSettings 1.0
import EditorTest 1.0
import Maneuver 1.0
import sources
import tools
import "editorfacility.js" as Facility

TestCase {
    id: testCase
    name: "ManeuverEditor"
    when: windowShown
    width: 1400
    height: 900

    Component { id: editorComponent; ManeuverEditor { width: 1400; height: 900 } }
    Component { id: spyComponent; SignalSpy { } }
    ManeuverModel { id: store }

    function cleanup() { EditorFixture.clear() }

    function entities(ids) { return ids.map(function (id) { return { "source": "1,0,1," + id, "description": "" } }) }

    function editorWith(count, tablet) {
        store.updateModel()
        while (store.rowCount() > 0)
            store.removeManeuver(store.index(0, 0))
        for (var n = 0; n < count; ++n)
            store.addManeuver({ "maneuver": { "flags": 1, "type": 1 }, "causes": ["1,0,1," + (n + 1)], "effects": ["1,0,1," + (51 + n)] })
        AppSettings.setVal("tabletMode", tablet || "false")
        var editor = createTemporaryObject(editorComponent, testCase)
        editor.updateModel()
        return editor
    }

    function test_buttons_data() {
        return [
            { tag: "nothing selected", causes: 0, effects: 0, rows: 0, create: false, appendCauses: false, appendEffects: false },
            { tag: "both trees", causes: 2, effects: 1, rows: 0, create: true, appendCauses: false, appendEffects: false },
            { tag: "causes and a maneuver", causes: 1, effects: 0, rows: 1, create: false, appendCauses: true, appendEffects: false },
            { tag: "effects and a maneuver", causes: 0, effects: 1, rows: 1, create: false, appendCauses: false, appendEffects: true }
        ]
    }
    function test_buttons(data) {
        var editor = editorWith(2)
        editor.causeTree.entitiesSelected = entities(Array.from({ length: data.causes }, function (v, i) { return i }))
        editor.effectTree.entitiesSelected = entities(Array.from({ length: data.effects }, function (v, i) { return 60 + i }))
        if (data.rows)
            editor.viewer.clickRow(0, false, false)
        compare(editor.createButton.enabled, data.create)
        compare(editor.appendCausesButton.enabled, data.appendCauses)
        compare(editor.appendEffectsButton.enabled, data.appendEffects)
        editor.viewer.filterExpanded = true
        verify(!editor.createShown)
        verify(!editor.appendShown)
    }

    function test_tabletSetting_data() {
        return [
            { tag: "stored false", stored: "false", appendShown: true },
            { tag: "stored true", stored: "true", appendShown: false }
        ]
    }
    function test_tabletSetting(data) {
        var editor = editorWith(1, data.stored)
        compare(editor.tabletMode, data.appendShown)
        compare(editor.appendShown, data.appendShown)
        compare(editor.causeTree.enableDrag, data.appendShown)
    }

    function test_createButtonMakesOneManeuver() {
        var editor = editorWith(0)
        editor.causeTree.entitiesSelected = entities([1, 2])
        editor.effectTree.entitiesSelected = entities([70])
        editor.createFromDrop({ "drag": editor.causeTree.entitiesSelected, "drop": editor.effectTree.entitiesSelected },
                              "effect")
        compare(editor.viewer.rows, 1)
        compare(editor.viewer.maneuverModel.causesCounter, 2)
        compare(editor.viewer.dragDetected, "")
    }

    // The cause and effect trees show one installation model, each through its own filter:
    // making a maneuver rebuilds it once, and both trees show all their rows again.
    function test_treesShareOneModel() {
        verify(EditorFixture.fill(Facility.small()))
        var editor = editorWith(0)
        verify(editor.effectTree.treeModel === editor.causeTree.treeModel, "one model")
        editor.causeTree.treeView.forceLayout()
        editor.effectTree.treeView.forceLayout()
        var causeRows = editor.causeTree.treeView.rows
        var effectRows = editor.effectTree.treeView.rows
        verify(causeRows > 0 && effectRows > 0)
        verify(causeRows !== effectRows, "each tree keeps its own input/output filter")
        var builds = createTemporaryObject(spyComponent, testCase, { "target": editor.causeTree.treeModel,
                                                                     "signalName": "modelUpdated" })
        editor.causeTree.entitiesSelected = entities([1])
        editor.effectTree.entitiesSelected = entities([70])
        editor.createFromDrop({ "drag": editor.causeTree.entitiesSelected, "drop": editor.effectTree.entitiesSelected },
                              "effect")
        compare(builds.count, 1)
        editor.causeTree.treeView.forceLayout()
        editor.effectTree.treeView.forceLayout()
        compare(editor.causeTree.treeView.rows, causeRows)
        compare(editor.effectTree.treeView.rows, effectRows)
        compare(editor.effectTree.entitiesSelected.length, 0)
    }

    function test_reports() {
        var editor = editorWith(3)
        var spy = createTemporaryObject(spyComponent, testCase, { "target": editor, "signalName": "updateContextual" })
        editor.causeTree.entitiesSelected = entities([1])
        editor.viewer.clickRow(1, false, false)
        compare(editor.ctxOptions[DefinesQML.Contextual.Clear].counter, 2)
        compare(editor.ctxOptions[DefinesQML.Contextual.Delete].counter, 1)
        compare(editor.ctxOptions[DefinesQML.Contextual.Edit].hidden, false)
        compare(editor.ctxOptions[DefinesQML.Contextual.SelectAll].hidden, false)
        editor.viewer.selectAll()
        compare(editor.ctxOptions[DefinesQML.Contextual.SelectAll].hidden, true)
        compare(editor.ctxOptions[DefinesQML.Contextual.Edit].hidden, true)
        compare(editor.ctxOptions[DefinesQML.Contextual.Delete].counter, 3)
        verify(spy.count > 0)
        var entries = editor.menuEntries(ManeuverViewer.Maneuver)
        compare(entries.map(function (e) { return e.value }),
                [DefinesQML.Contextual.Delete, DefinesQML.Contextual.Clear])
    }

    function test_editPrefersCauses() {
        var editor = editorWith(2)
        var cause = editor.viewer.model.data(editor.viewer.model.index(1, 0), ManeuverModel.CAUSES_ROLE).causes[0]
        editor.viewer.clickRow(0, false, false)
        editor.viewer.setItemSelected(true, cause, true)
        var dialog = editor.editSelected(undefined)
        verify(dialog !== null)
        compare(dialog.title, "Edit cause")
        dialog.reject()
    }

    function test_screenshot() {
        var editor = editorWith(3)
        editor.viewer.clickRow(1, false, false)
        waitForRendering(editor)
        screenshots.save(editor, "maneuver-editor")
    }
}
