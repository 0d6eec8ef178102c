import QtQuick
import QtQuick.Controls
import Defines 1.0
import MyTree 1.0
import tools
import widgets
import "EditorLogic.js" as Logic

// One row of the installation tree, drawn across every visible column.
Item {
    id: entry

    readonly property TableView treeView: TableView.view
    required property bool expanded
    required property int hasChildren
    required property int depth
    required property int row
    required property int column
    // From the view's selection, which is kept on the filtered tree (rows under a closed row
    // stay selected); looked at again when the selection or the row shown changes.
    readonly property bool selected: view.selectionRevision >= 0 && view.isRowSelected(row)
    required property var model

    property var view

    // Roles converted once per entry, each a property of its own: a reused row that gets the
    // same values again (the view rebinds every visible row when rows come or go) leaves
    // everything that reads them as it is.
    readonly property QtObject roles: QtObject {
        readonly property real entityType: Number(entry.model.entityTypeRole)
        readonly property real type: Number(entry.model.classRole)
        readonly property string source: String(entry.model.sourceRole === undefined ? "" : entry.model.sourceRole)
        readonly property string description: String(entry.model.descriptionRole === undefined
                                                      ? "" : entry.model.descriptionRole)
        readonly property bool inheritedDisabled: entry.model.inheritedDisabledRole === true
        readonly property bool isComposite: entry.model.isCompositeRole === true
        readonly property bool disabled: entry.model.disabledRole === true
        readonly property var composite: entry.parseComposite(entry.model.compositeRole)
    }

    readonly property bool selectable: roles.source !== "" && view.selectableEntities.indexOf(roles.entityType) >= 0
    readonly property bool groupChild: {
        var p = view.indexOfRow(entry.row).parent
        return !p.valid || Number(view.model.data(p, DynamicTreeModel.ENTITY_TYPE_ROLE)) !== Defines.GROUP
    }
    readonly property bool editable: view.enableEdition && groupChild
    readonly property bool kindWithCells: [Defines.AREA, Defines.ZONE, Defines.DEVICE, Defines.VIRTUAL_MODULE,
                                           Defines.GROUP].indexOf(roles.entityType) >= 0
    property bool hovered: false
    // A dragged row is the drag's source: the maneuver rows, filter and incident list take
    // it by its tree's kind of rules (causes or effects) and its dragged list.
    readonly property string inOutType: view.inOutType
    property var draggedList: []
    property var draggedIndexList: []
    readonly property int indent: view.rowIndent
    readonly property int margin: view.rowMargin
    readonly property real lineHeight: view.lineHeight
    readonly property real indicatorX: margin + depth * indent + view.colCheckbox
    readonly property real indicatorSize: height / 1.8
    readonly property real dataX: view.colCheckbox + view.labelX(depth, height)
    readonly property var classNames: view.classNames

    implicitWidth: view.headerWidth
    implicitHeight: 1.5 * lineHeight
    // Nothing of a row is drawn outside it, and a clipping row lets a press or release skip
    // every other row's items when the window looks for the item under the pointer.
    clip: true

    function parseComposite(text) {
        if (text === undefined || text === null || String(text) === "") return ({})
        try { return JSON.parse(String(text)) } catch (e) { return ({}) }
    }

    // A member under a group has no panel row above it: its label names the panel where
    // the model says numbers could read alike.
    function entityLabel() {
        var label = ownLabel()
        if (groupChild) return label
        var panel = model.memberPanelRole
        return panel ? label + ", " + panel : label
    }

    function ownLabel() {
        var onlyVm = view.visibleEntities.length === 1 && view.visibleEntities[0] === DynamicTreeModel.VirtualModuleVisible
        if (roles.entityType === Defines.DEVICE || onlyVm)
            return String(model.idRole)
        if (roles.isComposite) {
            var c = roles.composite
            if (!expanded)
                return c.text + " (" + c.firstId + " - " + (c.firstId + c.totalId - 1) + ")"
            return c.text + " " + String(model.idRole)
        }
        return Defines.entityToString(roles.entityType, roles.source === "") + " " + String(model.idRole)
    }

    function className() {
        var t = roles.type
        return t >= 1 && t <= 8 ? classNames[t - 1] : ""
    }

    function select(ctrl) { return view.selectRow(entry.row, ctrl, view.shiftPressed) }

    // ----------------------------------------------------------------- drag and drop

    function startDrag() {
        treeView.draggingItem = true
        var me = view.indexOfRow(entry.row)
        var inSelection = entry.selected
        var list = [], indexes = []
        if (inSelection) {
            list = view.entitiesSelected.slice()
            indexes = view.selection.slice()
        } else {
            list = [{ source: roles.source, description: roles.description }]
            indexes = [me]
        }
        draggedList = list
        draggedIndexList = indexes
        view.dragStarted(list)
    }

    function finishDrag() {
        treeView.draggingItem = false
        view.dragFinished()
    }

    // A drop of another tree's rows on this row; returns whether it was taken.
    function dropFrom(dragSource) {
        hovered = false
        var dragged = Logic.draggedListOf(dragSource)
        if (!Logic.acceptsDrop(dragSource, treeView.draggingItem, roles.source))
            return false
        var targets = [], targetIndexes = []
        if (selected) {
            targets = view.entitiesSelected.slice()
            targetIndexes = view.selection.slice()
        } else {
            targets = [{ source: roles.source, description: roles.description }]
            targetIndexes = [view.indexOfRow(entry.row)]
        }
        view.dragDroped({ drop: targets, drag: dragged, dragIndex: dragSource.draggedIndexList || [],
                          dropIndex: targetIndexes })
        return true
    }

    // Set when the mouse drag starts, never bound to it: the drag runs inside the write that
    // starts it, and its end changes the mouse drag again, which a binding would take as a loop.
    Drag.dragType: Drag.Automatic
    Drag.supportedActions: Qt.CopyAction
    Drag.mimeData: ({ "text/plain": roles.source })
    Drag.onDragStarted: startDrag()
    Drag.onDragFinished: finishDrag()

    DropArea {
        anchors.fill: parent
        enabled: view.enableDrop
        keys: ["text/plain"]
        onEntered: function (drag) {
            if (Logic.acceptsDrop(drag.source, treeView.draggingItem, roles.source)) {
                entry.hovered = true
                drag.accept(Qt.CopyAction)
            } else {
                drag.accepted = false
            }
        }
        onExited: entry.hovered = false
        onDropped: function (drop) {
            if (entry.dropFrom(drop.source)) drop.accept(Qt.CopyAction)
        }
    }

    // ----------------------------------------------------------------- layout

    // A row item handed to another row takes that row's colour at once: fading from the
    // colour of the row it showed before would be wrong and redraws the row for 400 ms.
    property bool fadeBackground: true
    TableView.onPooled: fadeBackground = false
    TableView.onReused: fadeBackground = true

    Rectangle {
        objectName: "rowBackground"
        anchors.fill: parent
        color: entry.hovered ? Qt.lighter(Style.material.accent, 2.0)
             : entry.selected ? Style.general.selectedColor
             : roles.disabled ? Style.list.disabled : "transparent"
        Behavior on color {
            enabled: entry.fadeBackground
            ColorAnimation { duration: 400 }
        }
    }

    MouseArea {
        id: dragArea
        anchors.fill: parent
        enabled: entry.selectable
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        drag.target: view.enableDrag && entry.selectable ? dragProxy : null
        drag.onActiveChanged: if (drag.active) entry.Drag.active = true
        onClicked: function (mouse) {
            if (mouse.button === Qt.RightButton)
                view.rightClickRow(entry.row, mapToItem(view, mouse.x, mouse.y))
            else
                entry.select(view.ctrlPressed || (mouse.modifiers & Qt.ControlModifier))
        }
        onPressAndHold: function (mouse) { if (mouse.button === Qt.LeftButton) entry.select(true) }
        onDoubleClicked: view.doubleClicked(view.indexOfRow(entry.row))
        Item { id: dragProxy }
    }

    Keys.onPressed: function (event) {
        if (event.key === Qt.Key_Down || event.key === Qt.Key_Up) {
            var step = event.key === Qt.Key_Down ? 1 : -1
            for (var r = entry.row + step; r >= 0 && r < treeView.rows; r += step) {
                if (view.sourceOfRow(r) !== "") {
                    treeView.requestPositioning = true
                    view.selectRow(r, false, false)
                    treeView.positionViewAtRow(r, TableView.AlignVCenter)
                    break
                }
            }
            event.accepted = true
        } else if (event.key === Qt.Key_Tab || event.key === Qt.Key_Right
                   || event.key === Qt.Key_Backtab || event.key === Qt.Key_Left) {
            var forward = event.key === Qt.Key_Tab || event.key === Qt.Key_Right
            var fields = cells.tabFields()
            var at = fields.indexOf(treeView.tabIndex)
            var next = fields[(at + (forward ? 1 : fields.length - 1)) % fields.length]
            treeView.tabIndex = next
            cells.focusField(next)
            event.accepted = true
        }
    }

    Component.onCompleted: {
        if (opens)
            arrowMade = true
        if (entry.row === treeView.tabRow && (treeView.requestPositioning || treeView.tabIndex > 0)) {
            treeView.requestPositioning = false
            cells.focusField(treeView.tabIndex)
        }
    }

    // Check box and expand indicator.
    Item {
        width: view.colCheckbox
        height: parent.height
        clip: true
        CheckBox {
            anchors.centerIn: parent
            height: 35
            visible: entry.selectable
            checked: entry.selected
            onClicked: entry.select(true)
        }
    }

    // The arrow is made the first time the row item shows a row with children and then only
    // hidden, as the cells are: most rows are leaves, and a reused item keeps what it made.
    readonly property bool opens: hasChildren
    // Bound while the item is made, then set once and kept (handlers, not a Binding element:
    // those cost every row's making).
    property bool arrowMade: opens
    onOpensChanged: if (opens) arrowMade = true
    Loader {
        x: entry.indicatorX
        anchors.verticalCenter: parent.verticalCenter
        width: entry.indicatorSize
        height: width
        active: entry.arrowMade
        sourceComponent: Icon {
            visible: entry.opens
            source: "qrc:/resources/icons/miscellaneous/triangleArrow.svg"
            color: Style.material.accent
            rotation: entry.expanded ? 90 : 0
            clickable: true
            borderWidth: 0
            onClicked: treeView.toggleExpanded(entry.row)
        }
    }

    TreeRowCells {
        id: cells
        x: entry.dataX
        height: parent.height
        rowItem: entry
        view: entry.view
    }

    // The separator under the row is the bottom edge of a frame round the whole row, drawn
    // over the row; its other edges fall outside the view or on the separator above. When
    // rows change, the software renderer then meets one plain rectangle per row before the
    // row's cells instead of adding up each cell's own: that region arithmetic was most of a
    // frame after an expansion.
    Rectangle {
        x: -1
        y: -1
        width: view.headerWidth + 2
        height: parent.height + 1
        color: "transparent"
        border.width: 1
        border.color: Style.list.separatorColor
    }
}
