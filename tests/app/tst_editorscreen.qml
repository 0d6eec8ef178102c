import QtQuick
import QtQuick.Controls
import QtTest
import Defines 1.0
import MyTree 1.0
import AppSettings 1.0
import EntityMgrBridge 1.0
import EditorTest 1.0
import tools
import sources
import "editorfacility.js" as Facility

// The installation screen: contextual options, add menu, editor dialogs, loop copy, groups.
TestCase {
    id: testCase
    name: "EditorScreen"
    width: 1400
    height: 900
    when: windowShown
    visible: true

    Component { id: screenComp; EntityTreeEditor { width: 1400; height: 900 } }
    SignalSpy { id: spy }

    readonly property var configs: ({
        loop: { entities: [DynamicTreeModel.PanelVisible, DynamicTreeModel.LoopVisible], columns: [0, 1, 5, 2, 6, 3] },
        entity: { entities: [DynamicTreeModel.AreaVisible, DynamicTreeModel.ZoneVisible], columns: [0, 3] },
        group: { entities: [DynamicTreeModel.GroupVisible], columns: [0, 3] },
        vm: { entities: [DynamicTreeModel.VirtualModuleVisible], columns: [3] },
        panels: { entities: [DynamicTreeModel.PanelVisible], columns: [] }
    })

    function init() {
        verify(EditorFixture.fill(Facility.small()))
        AppSettings.setVal("developerMode", "false")
    }

    function makeScreen(config) {
        var s = createTemporaryObject(screenComp, testCase, { visibleEntities: configs[config].entities,
                                                             visibleColumns: configs[config].columns })
        verify(s)
        s.updateModel()
        s.tree.treeView.forceLayout()
        return s
    }

    function rowOf(t, source) {
        t.treeView.forceLayout()
        for (var r = 0; r < t.treeView.rows; ++r)
            if (t.sourceOfRow(r) === source) return r
        return -1
    }
    function select(s, list) {
        s.tree.clearSelection()
        for (var i = 0; i < list.length; ++i)
            s.tree.selectRow(rowOf(s.tree, list[i]), true, false)
    }
    function hidden(s, option) { return s.ctxOptions[option].hidden }

    function test_contextual_data() {
        var C = DefinesQML.Contextual
        return [
            { tag: "nothing", config: "loop", rows: [], hidden: [C.Edit, C.Copy, C.Delete, C.Clear], shown: [C.Add, C.SelectAll] },
            { tag: "one device", config: "loop", rows: ["1,0,0,1"], hidden: [C.Copy], shown: [C.Edit, C.Delete, C.Clear] },
            { tag: "one loop", config: "loop", rows: ["6,0,0"], hidden: [C.Edit], shown: [C.Copy] },
            { tag: "two devices", config: "loop", rows: ["1,0,0,1", "1,0,0,2"], hidden: [C.Copy], shown: [C.Edit] },
            { tag: "device and zone", config: "entity", rows: ["1,0,0,1", "2,0,0"], hidden: [C.Edit, C.Copy], shown: [C.Delete] },
            { tag: "group member", config: "group", rows: ["1,0,0,5"], hidden: [C.Edit], shown: [C.Delete] },
            { tag: "panels only", config: "panels", rows: ["7,0"], hidden: [C.Add, C.SelectAll], shown: [C.Edit] }
        ]
    }
    function test_contextual(d) {
        var s = makeScreen(d.config)
        select(s, d.rows)
        for (var i = 0; i < d.hidden.length; ++i) verify(hidden(s, d.hidden[i]), "hidden " + d.hidden[i])
        for (var j = 0; j < d.shown.length; ++j) verify(!hidden(s, d.shown[j]), "shown " + d.shown[j])
        compare(s.ctxOptions[DefinesQML.Contextual.Delete].counter, d.rows.length)
    }

    function test_counterInContextMenu() {
        var s = makeScreen("loop")
        select(s, ["1,0,0,1", "1,0,0,2", "1,0,1,1"])
        var menu = s.openContextMenu(Qt.point(10, 10), s.tree.indexOfRow(rowOf(s.tree, "1,0,0,1")))
        verify(menu)
        var texts = []
        for (var i = 0; i < menu.count; ++i) texts.push(menu.itemAt(i).text)
        verify(texts.indexOf("Delete (3)") >= 0, texts.join("|"))
        verify(texts.indexOf("Deselect (3)") >= 0)
        verify(texts.indexOf("Add") === 0)
        menu.close()
    }

    function test_selectAllHiddenWhenAllSelected() {
        var s = makeScreen("entity")
        s.tree.selectAll()
        compare(s.tree.entitiesSelected.length, s.tree.treeModel.selectableRows)
        verify(hidden(s, DefinesQML.Contextual.SelectAll))
    }

    function test_collapseOption() {
        var s = makeScreen("loop")
        spy.clear()
        spy.target = s
        spy.signalName = "updateContextual"
        s.contextualAction(undefined, DefinesQML.Contextual.Collapse, Qt.point(0, 0))
        verify(!s.tree.treeExpandedStatus)
        compare([spy.signalArguments[0][0], spy.signalArguments[0][1], spy.signalArguments[0][2]],
                [DefinesQML.Contextual.Collapse, "name", "Expand"])
        s.contextualAction(undefined, DefinesQML.Contextual.Collapse, Qt.point(0, 0))
        verify(s.tree.treeExpandedStatus)
        compare(spy.signalArguments[2][2], "Collapse")
    }

    function test_addMenu_data() {
        return [
            { tag: "loop", config: "loop", kinds: [Defines.DEVICE] },
            { tag: "entity", config: "entity", kinds: [Defines.DEVICE, Defines.ZONE, Defines.AREA] },
            { tag: "group", config: "group", kinds: [Defines.GROUP] },
            { tag: "vm", config: "vm", kinds: [Defines.VIRTUAL_MODULE] },
            { tag: "panels", config: "panels", kinds: [] }
        ]
    }
    function test_addMenu(d) { compare(makeScreen(d.config).addKinds(), d.kinds) }

    function test_titles_data() {
        return [
            { tag: "new device", kind: Defines.DEVICE, mode: 2, title: "New device" },
            { tag: "edit zone", kind: Defines.ZONE, mode: 1, title: "Edit zone", sources: ["2,0,0"] },
            { tag: "new area", kind: Defines.AREA, mode: 2, title: "New area" },
            { tag: "new vm", kind: Defines.VIRTUAL_MODULE, mode: 2, title: "New virtual Module" },
            { tag: "edit group", kind: Defines.GROUP, mode: 1, title: "Edit group", sources: ["4,0"] },
            { tag: "edit panel", kind: Defines.PANEL, mode: 1, title: "Edit panel", sources: ["7,0"] }
        ]
    }
    function test_titles(d) {
        var s = makeScreen("loop")
        var dlg = s.showEdit(d.kind, d.mode, d.sources || [])
        verify(dlg)
        compare(dlg.title, d.title)
        compare(s.editor.mode, d.mode)
        var restore = (dlg.standardButtons & Dialog.RestoreDefaults) !== 0
        compare(restore, d.kind === Defines.PANEL)
        s.closeEditor()
    }

    function test_noEditorForLoopOrFacility() {
        var s = makeScreen("loop")
        compare(s.showEdit(Defines.LOOP, 1, ["6,0,0"]), null)
        compare(s.showEdit(Defines.FACILITY, 1, ["8,0"]), null)
        compare(s.editorDialog, null)
    }

    function test_okFollowsValidation() {
        var s = makeScreen("entity")
        var dlg = s.showEdit(Defines.AREA, 2, [])
        verify(s.editor.validation)
        compare(dlg.standardButtons, Dialog.Ok | Dialog.Cancel)
        verify(dlg.standardButton(Dialog.Ok).enabled)
        s.editor.setValue("id", "1")
        s.editor.dataUpdated(s.editor.getIndex("key", "id"), "1")
        verify(!s.editor.validation)
        compare(dlg.standardButtons, Dialog.Ok | Dialog.Cancel, "the buttons stay")
        verify(!dlg.standardButton(Dialog.Ok).enabled, "OK cannot be pressed")
        s.closeEditor()
    }

    function test_okSavesAndCancelDoesNot() {
        var s = makeScreen("entity")
        var dlg = s.showEdit(Defines.AREA, 2, [])
        s.editor.setValue("description", "Roof")
        dlg.reject()
        compare(s.editorDialog, null)
        compare(EditorFixture.count(Defines.AREA), 3)
        dlg = s.showEdit(Defines.AREA, 2, [])
        s.editor.setValue("description", "Roof")
        dlg.accept()
        compare(EditorFixture.count(Defines.AREA), 4)
        compare(JSON.parse(EditorFixture.entityText("3,2")).txt, "Roof")
    }

    // A double-click edits the row clicked, even with other rows (of another kind) selected,
    // and OK writes nothing but that row.
    function test_doubleClickEditsTheRowClicked() {
        var s = makeScreen("entity")
        select(s, ["1,0,0,1", "2,0,1"])
        var device = EditorFixture.entityText("1,0,0,1")
        s.tree.doubleClicked(s.tree.indexOfRow(rowOf(s.tree, "2,0,1")))
        verify(s.editorDialog)
        compare(s.editorDialog.title, "Edit zone")
        compare(s.editor.sources, ["2,0,1"])
        s.editorDialog.accept()
        compare(EditorFixture.entityText("1,0,0,1"), device)
        var zone = JSON.parse(EditorFixture.entityText("2,0,1"))
        compare(zone.txt, "Office")
        compare(zone.area, 1)
        // The toolbar's Edit is not offered for a mixed selection and opens nothing.
        verify(s.editSelection() === null)
        compare(s.editorDialog, null)
    }

    // Cancel after Restore Defaults leaves the panel as it was.
    function test_restoreDefaultsThenCancel() {
        var s = makeScreen("panels")
        var before = EditorFixture.entityText("7,0")
        var dlg = s.showEdit(Defines.PANEL, 1, ["7,0"])
        dlg.reset()
        dlg.reject()
        compare(EditorFixture.entityText("7,0"), before)
    }

    // A copy the store refuses writes nothing, and the message gives the store's reason as
    // plain text: no area left, or a loop among those asked for that holds devices.
    function test_loopCopyError_data() {
        return [
            { tag: "no free area", fullAreas: true, count: 1, loops: 2,
              reason: "No area is free for the copy of loop 1: nothing was copied." },
            { tag: "the middle loop holds a device", deviceOnLoop: 3, count: 3, loops: 3,
              reason: "Loop 4 of panel 1 already holds devices: nothing was copied." }
        ]
    }
    function test_loopCopyError(data) {
        var doc = JSON.parse(Facility.small())
        if (data.fullAreas)
            for (var a = 0; a < 250; ++a) doc.areas[String(a)] = { txt: "", flags: 1 }
        if (data.deviceOnLoop)
            doc.panels["0"].devices[String(data.deviceOnLoop)] = { "1": { txt: "Annex", flags: 1, zone: 0, "class": 2 } }
        verify(EditorFixture.fill(JSON.stringify(doc)))
        var s = makeScreen("loop")
        select(s, ["6,0,0"])
        s.contextualAction(undefined, DefinesQML.Contextual.Copy, Qt.point(0, 0))
        verify(s.editorDialog)
        compare(s.editorDialog.title, "Copy loop 1 of panel 1")
        compare(s.editor.getValue("id"), "3")
        s.editor.setValue("count", String(data.count))
        s.editor.handleChange("count", String(data.count))
        s.editorDialog.accept()
        compare(s.infoDialogs.length, 1)
        compare(s.infoDialogs[0].text, "The loop was not copied")
        compare(s.infoDialogs[0].entries, [data.reason])
        compare(EditorFixture.count(Defines.LOOP), data.loops)
        compare(EditorFixture.count(Defines.DEVICE), data.deviceOnLoop ? 7 : 6)
        s.infoDialogs[0].selected(Dialog.Ok)
        compare(s.infoDialogs.length, 0)
    }

    function test_loopCopy() {
        var s = makeScreen("loop")
        select(s, ["6,0,1"])
        s.contextualAction(undefined, DefinesQML.Contextual.Copy, Qt.point(0, 0))
        s.editorDialog.accept()
        compare(s.infoDialogs.length, 0)
        compare(EditorFixture.count(Defines.LOOP), 3)
        verify(rowOf(s.tree, "6,0,2") >= 0)
    }

    // One dialog per refused item; the others still join the group.
    function test_groupErrors() {
        var s = makeScreen("group")
        var selector = s.sidePane.item.selector
        var groupRow = rowOf(s.tree, "4,0")
        s.populateGroups([s.tree.indexOfRow(groupRow)],
                         [{ source: "2,0,0" }, { source: "1,0,0,1" }, { source: "3,0" }, { source: "1,0,0,5" }])
        compare(s.infoDialogs.length, 3)
        verify(s.infoDialogs[0].text.indexOf("Cannot add item to group") === 0)
        compare(JSON.parse(EditorFixture.entityText("4,0")).ent.length, 2)
        while (s.infoDialogs.length > 0) s.infoDialogs[0].selected(Dialog.Ok)
        verify(selector)
    }

    // The raw JSON pane is there in developer mode only; the group selector always.
    function test_sidePane_data() {
        return [
            { tag: "loop view", config: "loop", developer: "false", pane: false },
            { tag: "loop view developer", config: "loop", developer: "true", pane: true },
            { tag: "group view", config: "group", developer: "false", pane: true }
        ]
    }
    function test_sidePane(d) {
        AppSettings.setVal("developerMode", d.developer)
        var s = makeScreen(d.config)
        compare(s.sidePane.active, d.pane)
        compare(s.tree.SplitView.minimumWidth, d.pane ? s.width / 2 : s.width)
    }

    function test_screenshots() {
        if (!screenshots.enabled) skip("screenshots off")
        AppSettings.setVal("developerMode", "true")
        var names = ["loop", "entity", "group", "vm", "panels"]
        for (var i = 0; i < names.length; ++i) {
            var s = makeScreen(names[i])
            verify(screenshots.save(s, "editor_" + names[i]))
            s.destroy()
        }
        var screen = makeScreen("entity")
        var dialogs = [[Defines.DEVICE, 2, ["2,0,1"], "device"], [Defines.ZONE, 2, ["3,1"], "zone"],
                       [Defines.AREA, 2, [], "area"], [Defines.GROUP, 2, [], "group"],
                       [Defines.VIRTUAL_MODULE, 2, [], "vmodule"], [Defines.PANEL, 1, ["7,0"], "panel"]]
        for (var j = 0; j < dialogs.length; ++j) {
            var dlg = screen.showEdit(dialogs[j][0], dialogs[j][1], dialogs[j][2])
            wait(300)
            // Dialogs live in the window's overlay: the picture is the whole window.
            verify(screenshots.save(screen.Window.window.contentItem, "editor_dialog_" + dialogs[j][3]))
            screen.closeEditor()
        }
        AppSettings.setVal("developerMode", "false")
    }
}
