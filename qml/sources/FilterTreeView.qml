import QtQuick
import QtQuick.Controls
import QtQml.Models
import Defines 1.0
import MyTree 1.0

// A plain installation tree over a filter proxy, filtered by source text.
Item {
    id: view

    property var itemModel
    // The source role's number, and whether rows are read and written by role name.
    property int sourceRole: 0
    property int descriptionRole: 257
    property bool byRoleName: false
    property bool ctrlPressed: false
    property alias proxy: proxy
    property alias treeView: tree
    property alias filterText: filter.text

    TreeFilterProxy {
        id: proxy
        model: view.itemModel
        dynamicFilter: true
        Component.onCompleted: insertFilter(view.sourceRole, false)
    }

    ItemSelectionModel { id: selection; model: proxy }

    function updateModel() {
        itemModel.updateModel()
        tree.expandRecursively()
    }

    function description(index) {
        return byRoleName ? proxy.dataGet(index, "descriptionRole") : proxy.data(index, descriptionRole)
    }
    function setDescription(index, text) {
        if (byRoleName) proxy.dataSet(index, text, "descriptionRole", [])
        else proxy.setData(index, text, descriptionRole)
    }
    function setFlags(index, text) {
        proxy.dataSet(index, text, "flagsRole", ["flagsRole", "disabledRole", "inheritedDisabledRole"])
    }

    Row {
        id: bar
        height: 40
        spacing: 5
        Button { text: qsTr("Update view"); onClicked: view.updateModel() }
        Text { text: qsTr("Filter:"); anchors.verticalCenter: parent.verticalCenter }
        TextField {
            id: filter
            width: 200
            onTextChanged: {
                proxy.setFilter(view.sourceRole, text !== "", text)
                tree.expandRecursively()
            }
        }
    }

    component Strip: DropArea {
        property int direction: 1
        width: view.width
        height: 15
        Timer {
            id: scroller
            interval: 50
            repeat: true
            triggeredOnStart: true
            onTriggered: {
                var bar = vbar
                var p = bar.position + parent.direction * 0.015
                if (p <= 0) { bar.position = 0; stop() }
                else if (p >= 1 - bar.size) { bar.position = 1 - bar.size; stop() }
                else bar.position = p
            }
        }
        onEntered: if (direction < 0 ? !tree.atYBeginning : !tree.atYEnd) scroller.start()
        onExited: scroller.stop()
    }

    Strip { id: topStrip; y: bar.height; direction: -1 }

    TreeView {
        id: tree
        y: bar.height + 15
        width: view.width
        height: view.height - y - 15
        clip: true
        model: proxy
        selectionModel: selection
        pointerNavigationEnabled: !view.ctrlPressed
        interactive: !vbar.pressed
        ScrollBar.vertical: ScrollBar { id: vbar }
        Keys.onPressed: function (e) { if (e.key === Qt.Key_Control) view.ctrlPressed = true }
        Keys.onReleased: function (e) { if (e.key === Qt.Key_Control) view.ctrlPressed = false }
        onCurrentRowChanged: if (currentRow >= 0) selection.select(modelIndex(Qt.point(0, currentRow)), ItemSelectionModel.Toggle)

        delegate: Rectangle {
            id: rowItem
            required property TreeView treeView
            required property bool isTreeNode
            required property bool expanded
            required property int hasChildren
            required property int depth
            required property int row
            required property bool selected
            required property var model
            readonly property var index: treeView.modelIndex(Qt.point(0, row))
            implicitWidth: Math.max(view.width, content.implicitWidth + 260)
            implicitHeight: 30
            color: selected ? "blue" : (row % 2 ? "darkgrey" : "lightgrey")

            TapHandler {
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                onTapped: function (point, button) {
                    if (button === Qt.RightButton) {
                        menu.index = rowItem.index
                        menu.popup()
                        return
                    }
                    if (!view.ctrlPressed) selection.clear()
                    else selection.select(rowItem.index, ItemSelectionModel.Toggle)
                }
            }

            Row {
                id: content
                x: 20 * rowItem.depth
                height: parent.height
                spacing: 5
                Text {
                    text: "▸"
                    visible: rowItem.isTreeNode && rowItem.hasChildren
                    rotation: rowItem.expanded ? 90 : 0
                    anchors.verticalCenter: parent.verticalCenter
                    TapHandler { onTapped: tree.toggleExpanded(rowItem.row) }
                }
                Text { anchors.verticalCenter: parent.verticalCenter; text: Defines.entityToString(Number(rowItem.model.entityTypeRole)) }
                Text { anchors.verticalCenter: parent.verticalCenter; text: "(%1)".arg(rowItem.model.sourceRole) }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: Number(rowItem.model.entityTypeRole) === Defines.DEVICE
                    text: "[%1]".arg(rowItem.model.classRole)
                }
                TextInput {
                    anchors.verticalCenter: parent.verticalCenter
                    text: view.description(rowItem.index)
                    maximumLength: Defines.MAX_DESCRIPTION_LENGTH
                    onEditingFinished: view.setDescription(rowItem.index, text)
                }
                TextInput {
                    anchors.verticalCenter: parent.verticalCenter
                    text: String(rowItem.model.flagsRole)
                    onEditingFinished: view.setFlags(rowItem.index, text)
                }
            }

            Rectangle {
                id: dragSource
                anchors.right: dropBox.left
                width: 100
                height: parent.height
                color: "green"
                Drag.dragType: Drag.Automatic
                Drag.mimeData: ({ "text/plain": String(rowItem.model.sourceRole) })
                Text { anchors.centerIn: parent; text: qsTr("Drag me") }
                MouseArea {
                    objectName: "dragHandle"
                    anchors.fill: parent
                    drag.target: dragTarget
                    // Started with the mouse drag, never bound to it: the drag runs inside the
                    // write that starts it, and its end changes the mouse drag again (a binding loop).
                    drag.onActiveChanged: if (drag.active) dragSource.Drag.active = true
                }
                Item { id: dragTarget }
            }
            Rectangle {
                id: dropBox
                anchors.right: parent.right
                width: 100
                height: parent.height
                color: area.containsDrag ? "red" : "blue"
                property string dropped: ""
                Text { anchors.centerIn: parent; text: dropBox.dropped; color: "white" }
                DropArea {
                    id: area
                    anchors.fill: parent
                    keys: ["text/plain"]
                    onDropped: function (drop) { dropBox.dropped = drop.text }
                }
            }
        }
    }

    Strip { anchors.bottom: parent.bottom; direction: 1 }

    Menu {
        id: menu
        property var index
        MenuItem { text: qsTr("Toggle selection"); onTriggered: selection.select(menu.index, ItemSelectionModel.Toggle) }
        MenuItem { text: qsTr("Clear selection"); onTriggered: selection.clear() }
    }
}
