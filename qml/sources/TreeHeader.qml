import QtQuick
import QtQuick.Controls
import tools
import widgets
import "qrc:/tools/common.js" as Common

// Column titles of the installation tree; they scroll with the tree, the filter icon stays.
Rectangle {
    id: header
    property var view
    property var vmHeader
    readonly property color textColor: Common.isColorDark(Style.material.accent) ? "white" : "black"
    width: parent ? parent.width : 0
    height: Math.max(35, vmCell.height)
    color: Style.material.accent
    clip: true

    Row {
        id: titles
        x: {
            var t = view.treeView
            var size = t.ScrollBar.horizontal ? t.ScrollBar.horizontal.size : 1
            var pos = t.ScrollBar.horizontal ? t.ScrollBar.horizontal.position : 0
            return size >= 1 ? 0 : (view.width - view.headerWidth) * (pos / (1 - size))
        }
        height: parent.height
        Item { width: view.colCheckbox; height: 1 }
        HeaderTitle {
            width: view.colEntity
            text: view.visibleEntities.length !== 1 ? qsTr("Device")
                  : view.visibleEntities[0] === 5 ? qsTr("Virtual module") : qsTr("Item")
        }
        Item { width: view.colCauseEffect; height: 1 }
        HeaderTitle { width: view.colType; text: qsTr("Type") }
        HeaderTitle { width: view.colMode; text: qsTr("Mode") }
        HeaderTitle { width: view.colDescription; text: qsTr("Description") }
        HeaderTitle { width: view.colZone; text: qsTr("Zone") }
        HeaderTitle { width: view.colZoneDescription; text: qsTr("Zone description") }
        HeaderTitle { width: view.colArea; text: qsTr("Area") }
        HeaderTitle { width: view.colAreaDescription; text: qsTr("Area description") }
        HeaderTitle { width: view.colGroup; text: qsTr("Groups") }
        Item {
            id: vmCell
            width: view.colVm
            height: view.colVm > 0 ? vmHeader.naturalHeight : 0
            clip: true
            VmFlagsHeader { anchors.verticalCenter: parent.verticalCenter; textColor: header.textColor }
        }
    }

    component HeaderTitle: Text {
        height: header.height
        visible: width > 0
        clip: true
        leftPadding: 5
        verticalAlignment: Text.AlignVCenter
        color: header.textColor
        font.pixelSize: Style.font.pixelSize
    }

    Rectangle {
        // The filter icon keeps its place while the titles scroll under it.
        width: header.height
        height: header.height
        color: header.color
        Icon {
            anchors.fill: parent
            anchors.margins: 8
            source: "qrc:/resources/icons/miscellaneous/filter.png"
            color: view.isFilterActive ? "orange" : header.textColor
            clickable: true
            borderWidth: 0
            onClicked: view.toggleFilter()
            onLongPressed: view.clearFilters()
        }
    }

    MouseArea {
        anchors.fill: parent
        anchors.leftMargin: header.height
        acceptedButtons: Qt.RightButton
        onClicked: function (mouse) {
            if (!view.developerMode) return
            columnChooserComponent.createObject(header, { x: mouse.x, y: mouse.y }).open()
        }
    }

    // Made when asked for: a menu and its entries in every tree cost each opening.
    Component {
        id: columnChooserComponent
        Menu {
            id: columnChooser
            onClosed: destroy()
            readonly property var entries: [
                { text: qsTr("Type"), column: 0 }, { text: qsTr("Zones"), column: 1 },
                { text: qsTr("Zone descriptions"), column: 5 }, { text: qsTr("Areas"), column: 2 },
                { text: qsTr("Area description"), column: 6 }, { text: qsTr("Modes"), column: 3 },
                { text: qsTr("Groups"), column: 4 }, { text: qsTr("VM"), column: 7 },
                { text: qsTr("Cause/Effect"), column: 8 }
            ]
            Repeater {
                model: columnChooser.entries
                MenuItem {
                    required property var modelData
                    text: modelData.text
                    checkable: true
                    checked: view.hasColumn(modelData.column)
                    onToggled: {
                        var cols = view.visibleColumns.slice()
                        var at = cols.indexOf(modelData.column)
                        if (checked && at < 0) cols.push(modelData.column)
                        if (!checked && at >= 0) cols.splice(at, 1)
                        view.visibleColumns = cols
                    }
                }
            }
        }
    }
}
