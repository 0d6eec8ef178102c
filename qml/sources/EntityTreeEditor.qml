import QtQuick
import QtQuick.Controls
import Defines 1.0
import MyTree 1.0
import EntityMgrBridge 1.0
import AppSettings 1.0
import tools
import widgets
import "qrc:/tools/common.js" as Common
import "EditorLogic.js" as Logic

// The installation screen: the tree on the left, a side pane on the right, and the kind
// editors in a dialog for adding and editing.
Item {
    id: screen

    enum Mode { View, Edit, New }

    property alias visibleEntities: tree.visibleEntities
    property alias visibleColumns: tree.visibleColumns
    property alias tree: tree
    property alias sidePane: sidePane
    readonly property bool developerMode: AppSettings.getVal("developerMode") === "true"
    readonly property bool groupView: visibleEntities.length === 1 && visibleEntities[0] === DynamicTreeModel.GroupVisible
    readonly property bool panelsOnly: visibleEntities.length === 1 && visibleEntities[0] === DynamicTreeModel.PanelVisible
    // The raw JSON pane is a developer tool; the group view always has its selector.
    readonly property bool hasSidePane: groupView || developerMode

    property var ctxOptions: initialOptions()
    property real editorMinimumWidth: 2
    property real selectorPreferredWidth: width - editorMinimumWidth
    property var groupModel: tree.model
    property var itemModel: null

    // Open dialogs (tests read them).
    property var editorDialog: null
    property var editor: null
    property var infoDialogs: []

    signal updateContextual(var id, var key, var value)

    onUpdateContextual: function (id, key, value) {
        var opts = ctxOptions.slice()
        if (opts[id]) {
            opts[id][key] = value
            ctxOptions = opts
        }
    }

    function initialOptions() {
        var o = []
        o[DefinesQML.Contextual.Add] = { name: qsTr("Add"), icon: "qrc:/resources/icons/menus/plus.svg", hidden: false, disabled: false, counter: 0 }
        o[DefinesQML.Contextual.Edit] = { name: qsTr("Edit"), icon: "qrc:/resources/icons/miscellaneous/edit.svg", hidden: true, disabled: false, counter: 0 }
        o[DefinesQML.Contextual.Copy] = { name: qsTr("Copy"), icon: "qrc:/resources/icons/miscellaneous/copy.png", hidden: true, disabled: false, counter: 0 }
        o[DefinesQML.Contextual.Delete] = { name: qsTr("Delete"), icon: "qrc:/resources/icons/miscellaneous/delete.svg", hidden: true, disabled: false, counter: 0 }
        o[DefinesQML.Contextual.Clear] = { name: qsTr("Deselect"), icon: "qrc:/resources/icons/miscellaneous/clean.svg", hidden: true, disabled: false, counter: 0 }
        o[DefinesQML.Contextual.SelectAll] = { name: qsTr("Select All"), icon: "qrc:/resources/icons/miscellaneous/selectAll.svg", hidden: false, disabled: false, counter: 0 }
        return o
    }

    readonly property var editorFiles: ({ 1: "DeviceEditor.qml", 2: "ZoneEditor.qml", 3: "AreaEditor.qml",
                                          4: "GroupEditor.qml", 5: "VMEditor.qml", 7: "PanelEditor.qml" })

    function editorTitle(kind, mode) {
        var titles = mode === EntityTreeEditor.New
            ? { 1: qsTr("New device"), 2: qsTr("New zone"), 3: qsTr("New area"), 4: qsTr("New group"),
                5: qsTr("New virtual Module"), 7: qsTr("New panel") }
            : { 1: qsTr("Edit device"), 2: qsTr("Edit zone"), 3: qsTr("Edit area"), 4: qsTr("Edit group"),
                5: qsTr("Edit virtual Module"), 7: qsTr("Edit panel") }
        return titles[kind]
    }

    function updateModel() {
        tree.updateModel()
        if (sidePane.item && sidePane.item.updateModel)
            sidePane.item.updateModel()
    }

    function rowKind(index) { return Number(tree.model.data(index, DynamicTreeModel.ENTITY_TYPE_ROLE)) }
    function rowSource(index) { return String(tree.model.data(index, DynamicTreeModel.SOURCE_ROLE)) }

    function selectionRows() {
        var rows = []
        for (var i = 0; i < tree.selection.length; ++i) {
            var idx = tree.selection[i]
            rows.push({ kind: rowKind(idx), parentKind: idx.parent.valid ? rowKind(idx.parent) : 0 })
        }
        return rows
    }

    function refreshContextual() {
        if (tree.selection === undefined) return
        var s = Logic.contextualState(selectionRows(), tree.treeModel.selectableRows, panelsOnly)
        var C = DefinesQML.Contextual
        updateContextual(C.Add, "hidden", s.add)
        updateContextual(C.Delete, "hidden", s.del)
        updateContextual(C.Clear, "hidden", s.clear)
        updateContextual(C.Delete, "counter", s.counter)
        updateContextual(C.Clear, "counter", s.counter)
        updateContextual(C.SelectAll, "hidden", s.selectAll)
        updateContextual(C.Edit, "hidden", s.edit)
        updateContextual(C.Copy, "hidden", s.copy)
    }

    function contextualAction(index, value, point, source) {
        var C = DefinesQML.Contextual
        switch (value) {
        case C.Add:
            if (source === undefined && tree.selection.length === 1)
                source = rowSource(tree.selection[0])
            // With no row (none or several selected) the menu adds with no parent.
            addMenuComponent.createObject(screen, { source: source !== undefined && source !== null ? String(source) : "" })
                            .popup(screen, point ? point.x : 0, point ? point.y : 0)
            break
        case C.Edit: editSelection(); break
        case C.Delete: tree.deleteItems(); break
        case C.Clear: tree.clearSelection(); break
        case C.SelectAll: tree.selectAll(); break
        case C.Copy:
            if (tree.selection.length === 1 && rowKind(tree.selection[0]) === Defines.LOOP)
                copyLoop(tree.selection[0])
            break
        case C.Collapse:
            tree.toggleExpand()
            // The main window's bar shows what the next press does.
            updateContextual(C.Collapse, "name", tree.treeExpandedStatus ? qsTr("Collapse") : qsTr("Expand"))
            updateContextual(C.Collapse, "icon", tree.treeExpandedStatus ? "qrc:/resources/icons/miscellaneous/collapse.svg"
                                                                         : "qrc:/resources/icons/miscellaneous/expand.svg")
            break
        case C.Filter: tree.toggleFilter(); break
        }
    }

    // The toolbar's Edit: several rows are edited together only when they are of one kind.
    function editSelection() {
        if (tree.selection.length === 0) return null
        var kind = rowKind(tree.selection[0])
        var sources = []
        for (var i = 0; i < tree.selection.length; ++i) {
            if (rowKind(tree.selection[i]) !== kind) return null
            sources.push(rowSource(tree.selection[i]))
        }
        return showEdit(kind, EntityTreeEditor.Edit, sources)
    }

    // A double-click edits the row clicked, whatever else is selected.
    function editRow(index) {
        if (!index || !index.valid) return null
        return showEdit(rowKind(index), EntityTreeEditor.Edit, [rowSource(index)])
    }

    function dialogParent() { return screen }

    function openDialog(file, title, buttons) {
        var comp = Qt.createComponent("qrc:/widgets/DynamicDialog.qml")
        // On a low window the form takes most of the window's height, centred in the window,
        // so that it keeps a good number of its rows in view.
        var room = Overlay.overlay ? Overlay.overlay.height - 20 : screen.height
        var dlg = comp.createObject(dialogParent(), {
            title: title,
            width: screen.width / 1.3,
            height: Math.min(room, Math.max(screen.height / 1.2, 520))
        })
        dlg.anchors.centerIn = Overlay.overlay ? Overlay.overlay : screen
        // Made in the dialog's own item: a dialog is no item, and the scene would not hold it.
        var loader = editorLoader.createObject(dlg.contentItem.parent)
        loader.source = Qt.resolvedUrl(file)
        dlg.contentItem = loader
        editorDialog = dlg
        editor = loader.item
        editor.mode = EntityTreeEditor.View
        return dlg
    }

    function closeEditor() {
        if (editorDialog) editorDialog.destroy()
        editorDialog = null
        editor = null
    }

    function showEdit(entityType, editMode, sources) {
        var file = editorFiles[entityType]
        if (file === undefined) return null
        // A new element's parent row may be of any kind; edited rows are of the editor's kind.
        var parentSource = sources && sources.length > 0 ? sources[0] : undefined
        sources = Logic.sourcesOfKind(sources, entityType)
        if (editMode === EntityTreeEditor.Edit && sources.length === 0) return null
        var dlg = openDialog(file, editorTitle(entityType, editMode))
        var ed = editor
        var isPanel = entityType === Defines.PANEL
        dlg.standardButtons = isPanel ? (Dialog.Ok | Dialog.Cancel | Dialog.RestoreDefaults) : (Dialog.Ok | Dialog.Cancel)
        dlg.okEnabled = Qt.binding(function () { return ed.validation })
        ed.mode = editMode
        if (editMode === EntityTreeEditor.Edit) {
            if (entityType === Defines.DEVICE || entityType === Defines.ZONE)
                ed.load(sources)
            else
                ed.load(sources[0])
        } else if (editMode === EntityTreeEditor.New && ed.setParent !== undefined) {
            ed.setParent(parentSource)
        }
        dlg.accepted.connect(function () {
            if (!ed.save()) {
                // A refused save wrote nothing: the form opens again (once the button has
                // closed it) with the reason above it.
                var reason = ed.saveError !== undefined ? ed.saveError : ""
                Qt.callLater(function () {
                    dlg.open()
                    showRefusal(reason)
                })
                tree.updateModel()
                return
            }
            closeEditor()
            tree.updateModel()
        })
        dlg.rejected.connect(closeEditor)
        dlg.reset.connect(function () {
            // Defaults go into the form only; the panel changes when OK saves it.
            if (ed.restoreDefaults) ed.restoreDefaults()
        })
        return dlg
    }

    function copyLoop(index) {
        var source = rowSource(index)
        var path = Common.depth(index, [])
        var dlg = openDialog("LoopEditor.qml", "")
        var ed = editor
        ed.load(source)
        // The title names the loop copied; the form shows it beside the first new loop.
        dlg.title = qsTr("Copy loop %1 of panel %2").arg(ed.entityId + 1).arg(ed.panel + 1)
        ed.mode = EntityTreeEditor.New
        dlg.standardButtons = Dialog.Ok | Dialog.Cancel
        dlg.okEnabled = Qt.binding(function () { return ed.validation })
        dlg.accepted.connect(function () {
            var ok = ed.duplicate()
            closeEditor()
            if (ok) {
                tree.updateModel(path.length > 0 ? path[path.length - 1] : undefined)
            } else {
                // The store names the loop or the limit that stopped the copy; nothing was written.
                showError(qsTr("The loop was not copied"), "", [EntityMgrBridge.addRefusal()])
            }
        })
        dlg.rejected.connect(closeEditor)
        return dlg
    }

    // A write the store refused: the reason shows in the message, as written, not folded
    // away, as the installer needs it to mend the form.
    function showRefusal(reason) {
        showError(qsTr("The changes were not saved"), "", reason !== "" ? [reason] : [])
    }

    function showError(text, detail, entries) {
        var parentItem = typeof rootWindow !== "undefined" ? rootWindow.contentItem : screen
        var dlg = Common.load_dinamic_obj("qrc:/widgets/InfoDialog.qml", parentItem,
                                          { title: qsTr("<font color='red'>Error!</font>"), text: text,
                                            detailedText: detail, entries: entries || [], buttons: Dialog.Ok })
        if (!dlg) return
        infoDialogs = infoDialogs.concat([dlg])
        dlg.selected.connect(function () {
            var rest = infoDialogs.slice()
            rest.splice(rest.indexOf(dlg), 1)
            infoDialogs = rest
            dlg.destroy()
        })
        dlg.open()
    }

    function populateGroups(groupIndexes, items) {
        if (!groupIndexes || groupIndexes.length === 0) return
        for (var g = 0; g < groupIndexes.length; ++g) {
            var target = groupIndexes[g]
            if (rowKind(target) !== Defines.GROUP) target = target.parent
            var groupId = Number(tree.model.data(target, DynamicTreeModel.ID_ROLE)) - 1
            for (var i = 0; i < items.length; ++i) {
                var result = EntityMgrBridge.addEntityInGroup(groupId, items[i].source)
                if (result !== 0) {
                    console.log("Group error:", result)
                    showError(qsTr("Cannot add item to group\n%1").arg(EntityMgrBridge.groupErrorToString(result)),
                              qsTr("Error %1").arg(result))
                }
            }
        }
        var first = groupIndexes[0]
        var topRow = first.parent.valid ? first.parent.row : first.row
        if (sidePane.item && sidePane.item.updateModel) sidePane.item.updateModel()
        tree.updateModel(topRow)
    }

    Component { id: editorLoader; Loader { } }

    // Kinds the add menu offers on this screen, in its order.
    function hasVisibleKind(v) { return screen.visibleEntities.indexOf(v) >= 0 }
    readonly property var addMenuKinds: [
        { kind: Defines.DEVICE, text: qsTr("Device"), icon: "qrc:/resources/icons/devices/device.svg",
          shown: !screen.panelsOnly && (hasVisibleKind(DynamicTreeModel.DeviceVisible)
                 || hasVisibleKind(DynamicTreeModel.LoopVisible) || hasVisibleKind(DynamicTreeModel.PanelVisible)
                 || hasVisibleKind(DynamicTreeModel.ZoneVisible) || hasVisibleKind(DynamicTreeModel.AreaVisible)) },
        { kind: Defines.ZONE, text: qsTr("Zone"), icon: "qrc:/resources/icons/menus/zone.svg",
          shown: hasVisibleKind(DynamicTreeModel.ZoneVisible) },
        { kind: Defines.AREA, text: qsTr("Area"), icon: "qrc:/resources/icons/menus/area.svg",
          shown: hasVisibleKind(DynamicTreeModel.AreaVisible) },
        { kind: Defines.GROUP, text: qsTr("Group"), icon: "qrc:/resources/icons/menus/group.svg",
          shown: hasVisibleKind(DynamicTreeModel.GroupVisible) },
        { kind: Defines.VIRTUAL_MODULE, text: qsTr("Virtual module"), icon: "qrc:/resources/icons/menus/vmodule.svg",
          shown: hasVisibleKind(DynamicTreeModel.VirtualModuleVisible) }
    ]
    function addKinds() {
        return addMenuKinds.filter(function (k) { return k.shown }).map(function (k) { return k.kind })
    }

    // The add menu, made when asked for: its entries and their icons cost every opening of
    // the screen otherwise.
    Component {
        id: addMenuComponent
        FittedMenu {
            id: addMenu
            property string source: ""
            onClosed: destroy()
            Repeater {
                model: screen.addMenuKinds
                MenuItem {
                    required property var modelData
                    text: modelData.text
                    icon.source: modelData.icon
                    visible: modelData.shown
                    height: visible ? implicitHeight : 0
                    onTriggered: screen.showEdit(modelData.kind, EntityTreeEditor.New,
                                                 addMenu.source ? [addMenu.source] : [])
                }
            }
        }
    }

    // Context menu of a right click on a row.
    Component {
        id: contextMenu
        FittedMenu {
            id: menu
            property var idx
            property string source
            onClosed: destroy()
        }
    }
    Component {
        id: contextItem
        MenuItem {
            property int value
            property var ownerMenu
            onTriggered: screen.contextualAction(ownerMenu.idx, value, Qt.point(ownerMenu.x, ownerMenu.y), ownerMenu.source)
        }
    }

    function openContextMenu(point, idx) {
        var menu = contextMenu.createObject(screen, { idx: idx, source: rowSource(idx) })
        var count = 0
        for (var v = 0; v < ctxOptions.length; ++v) {
            var o = ctxOptions[v]
            if (!o || o.hidden) continue
            var text = o.counter ? o.name + " (%1)".arg(o.counter) : o.name
            // Made in the menu's list, an item: a menu is no item, and the scene would not hold it.
            menu.addItem(contextItem.createObject(menu.contentItem, { text: text, value: v, ownerMenu: menu,
                                                                      "icon.source": o.icon }))
            ++count
        }
        if (count === 0) {
            menu.destroy()
            return null
        }
        menu.popup(screen, point.x, point.y)
        return menu
    }

    Rectangle {
        anchors.fill: parent
        color: Style.general.backgroundColor
    }

    SplitView {
        anchors.fill: parent
        orientation: Qt.Horizontal

        DynamicEntityTreeView {
            id: tree
            SplitView.minimumWidth: screen.hasSidePane ? screen.width / 2 : screen.width
            SplitView.preferredWidth: screen.selectorPreferredWidth
            SplitView.fillWidth: !screen.hasSidePane
            onSelectedIndexesChanged: screen.refreshContextual()
            onRightClicked: function (point, idx) { screen.openContextMenu(point, idx) }
            onDoubleClicked: function (modelIndex) { screen.editRow(modelIndex) }
            onDragDroped: function (value) { screen.populateGroups(value.dropIndex, value.drag) }
            onItemsDeleted: if (sidePane.item && sidePane.item.updateModel) sidePane.item.updateModel()
        }

        Loader {
            id: sidePane
            active: screen.hasSidePane
            visible: active
            SplitView.minimumWidth: screen.editorMinimumWidth
            SplitView.fillWidth: true
            sourceComponent: screen.groupView ? groupSelector : entityEditor
        }
    }

    Component {
        id: entityEditor
        EntityEditor {
            model: tree.model
            treeModel: tree.treeModel
            onRefused: function (reason) { screen.showRefusal(reason) }
            function updateModel() { }
            Connections {
                target: tree
                function onSelectionChanged() { entities = tree.selection }
            }
            Connections {
                target: tree.model
                function onDataChanged(topLeft, bottomRight, roles) { dataChanged(topLeft, bottomRight, roles) }
            }
        }
    }

    Component {
        id: groupSelector
        Row {
            property alias selector: selector
            function updateModel() { selector.updateModel() }
            Item {
                width: 70
                height: parent.height
                Icon {
                    objectName: "addToGroup"
                    anchors.centerIn: parent
                    width: 40
                    height: 40
                    source: "qrc:/resources/icons/maneuvers/deviceInEffect.svg"
                    enabled: selector.entitiesSelected.length > 0 && tree.entitiesSelected.length > 0
                    color: enabled ? "blue" : "grey"
                    clickable: true
                    onClicked: screen.populateGroups(tree.selection, selector.entitiesSelected)
                }
            }
            DynamicEntityTreeView {
                id: selector
                width: parent.width - 70
                height: parent.height
                visibleEntities: [DynamicTreeModel.PanelVisible, DynamicTreeModel.LoopVisible,
                                  DynamicTreeModel.AreaVisible, DynamicTreeModel.ZoneNoItemsVisible]
                visibleColumns: [DynamicEntityTreeView.Columns.Type, DynamicEntityTreeView.Columns.Group]
                selectableEntities: [Defines.AREA, Defines.ZONE, Defines.DEVICE]
                enableDrag: true
                enableEdition: false
                // Built by the screen's updateModel, which whoever shows the screen calls once
                // it is made: building it here as well built the largest tree twice.
                Component.onCompleted: {
                    screen.editorMinimumWidth = screen.width / 3
                    screen.selectorPreferredWidth = screen.width / 2
                    screen.itemModel = model
                }
            }
        }
    }
}
