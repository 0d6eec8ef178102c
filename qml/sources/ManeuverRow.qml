import QtQuick
import QtQuick.Controls
import Defines 1.0
import Maneuver 1.0
import tools
import widgets
import "qrc:/sources/maneuvers.js" as Man

// One maneuver of the viewer's table: selection box, description and causes, panel, number
// and logic, enabled switch and effects, expand button.
Item {
    id: myDelegate

    required property int row
    required property int column
    required property int index
    required property var maneuverRole
    required property var causesRole
    required property var effectsRole
    required property bool isDisabledRole
    required property bool isAndRole
    required property int panelRole
    required property var viewer
    required property var table

    readonly property var maneuver: maneuverRole
    readonly property var causes: causesRole && causesRole.causes ? causesRole.causes : []
    readonly property var effects: effectsRole && effectsRole.effects ? effectsRole.effects : []
    readonly property int manId: maneuver ? maneuver.id : -1
    readonly property bool expanded: !!table.expandedIds[manId]
    readonly property bool selected: viewer.selectionRevision >= 0 && viewer.isRowSelected(row)
    readonly property var tableIndex: viewer.model.index(row, 0)

    readonly property string idText: manIdText.text
    // Height without the expanded headers that shows both lists and the middle column whole
    // (the causes sit below a 5 px gap); the viewer grows the row to it when its texts wrap.
    readonly property real neededHeight: Math.max(causeList.neededHeight + 5, effectList.neededHeight, controls.height)
                                         + 2 * content.anchors.margins
    // Told once the row's bindings have settled: a reused row takes its new maneuver's
    // id and lists one by one, and a height told between them would be filed under the
    // other maneuver.
    onNeededHeightChanged: Qt.callLater(reportNeed)
    onManIdChanged: Qt.callLater(reportNeed)
    onWidthChanged: Qt.callLater(reportNeed)
    // A row not yet given its width would wrap every word: nothing is measured until then.
    function reportNeed() {
        if (width > 0)
            viewer.setRowNeed(manId, neededHeight, Math.max(causes.length, effects.length))
    }

    objectName: "maneuverRow" + row
    implicitHeight: 65
    implicitWidth: 400

    Connections {
        target: myDelegate.table
        function onDataUpdated(roles) {
            myDelegate.viewer.model.dataChanged(myDelegate.tableIndex, myDelegate.tableIndex, roles)
        }
    }

    MouseArea {
        id: mouseArea
        objectName: "rowMouseArea"
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        drag.target: myDelegate.viewer.enableDrag ? mouseArea : null
        // Set when the mouse drag starts, never bound to it: the drag runs inside the write that
        // starts it, and its end changes the mouse drag again, which a binding takes as a loop.
        drag.onActiveChanged: if (drag.active) mouseArea.Drag.active = true
        Drag.dragType: Drag.Automatic
        Drag.supportedActions: Qt.MoveAction
        Drag.mimeData: { "text/plain": "delete" }
        onClicked: function (mouse) {
            if (mouse.button === Qt.RightButton) {
                if (!myDelegate.selected) {
                    myDelegate.viewer.clearSelection()
                    myDelegate.viewer.selectRow(myDelegate.row, ItemSelectionModel.Select)
                }
                var point = mapToItem(myDelegate.table, mouse.x + 10, mouse.y + 10)
                myDelegate.viewer.rightClicked(point, myDelegate.viewer.model.index(myDelegate.row, 0), ManeuverViewer.Maneuver)
                return
            }
            myDelegate.viewer.clickRow(myDelegate.row, myDelegate.viewer.shiftPressed || (mouse.modifiers & Qt.ShiftModifier),
                                       myDelegate.viewer.ctrlPressed || (mouse.modifiers & Qt.ControlModifier))
        }
        onDoubleClicked: {
            myDelegate.viewer.clearSelection()
            myDelegate.viewer.selectRow(myDelegate.row, ItemSelectionModel.Select)
            myDelegate.viewer.editMan(myDelegate.maneuver, myDelegate.viewer.model.index(myDelegate.row, 0))
        }
    }

    DropArea {
        anchors.fill: parent
        keys: ["text/plain"]
        onEntered: function (drag) { drag.accepted = Man.isEntityDrag(drag.source) }
        onDropped: function (drop) { myDelegate.viewer.rowDropped(drop.source, myDelegate.manId) }
    }

    Rectangle {
        anchors.fill: parent
        radius: 5
        border.color: "lightgrey"
        color: myDelegate.selected ? Style.general.selectedColor : myDelegate.isDisabledRole ? Style.list.disabled
                                                                                             : "transparent"
    }

    Row {
        id: content
        anchors.fill: parent
        anchors.margins: 5
        spacing: 3
        clip: true
        readonly property real sideWidth: (width - 30 - 110 - 30 - 4 * spacing) / 2

        Item {
            id: selector
            width: 30
            height: parent.height
            CheckBox {
                id: checkboxManSelected
                width: 30
                height: 30
                checked: myDelegate.selected
                checkState: myDelegate.selected ? Qt.Checked : Qt.Unchecked
                onClicked: myDelegate.viewer.selectRow(myDelegate.row, ItemSelectionModel.Toggle)
            }
        }

        Column {
            id: maneuverInfo
            width: content.sideWidth
            height: parent.height
            spacing: 5
            // Made only for an expanded row: most rows are never expanded, and the table
            // makes every row it shows.
            Loader {
                id: manDescription
                height: myDelegate.expanded ? 30 : 0
                visible: height > 0
                active: myDelegate.expanded
                clip: true
                sourceComponent: Row {
                    spacing: 5
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Description")
                        color: Style.general.textColor
                        font.pixelSize: Style.font.pixelSize
                    }
                    EditBox {
                        objectName: "descriptionBox"
                        width: maneuverInfo.width - 100
                        height: 28
                        maximumLength: Defines.MAX_DESCRIPTION_LENGTH
                        icon: EditBox.IconRight
                        offersSave: true
                        text: myDelegate.maneuver ? myDelegate.maneuver.txt : ""
                        onEditFinished: {
                            var edited = Object.assign({}, myDelegate.maneuver)
                            edited.txt = text
                            if (myDelegate.viewer.model.setData(myDelegate.tableIndex, JSON.stringify(edited),
                                                                ManeuverModel.MANEUVER_ROLE))
                                myDelegate.table.dataUpdated([ManeuverModel.MANEUVER_ROLE])
                        }
                    }
                }
            }
            ManeuverRuleList {
                id: causeList
                width: parent.width
                areaHeight: parent.height - manDescription.height - 5
                isCause: true
                items: myDelegate.causes
                viewer: myDelegate.viewer
                maneuverRow: myDelegate
                tinted: myDelegate.viewer.dragDetected === Defines.IN_TYPE
            }
        }

        Column {
            id: controls
            width: 110
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                id: panelId
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Panel: %1").arg(myDelegate.panelRole + 1)
                font.bold: true
                color: Style.general.textColor
                font.pixelSize: Style.font.pixelSize
            }
            Text {
                id: manIdText
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("ID: %1").arg(myDelegate.row + 1)
                      + (myDelegate.viewer.developerMode ? qsTr(" (%1)").arg(myDelegate.manId + 1) : "")
                color: Style.general.textColor
                font.pixelSize: Style.font.pixelSize
            }
            SwitchText {
                id: logicSwitch
                anchors.horizontalCenter: parent.horizontalCenter
                visible: myDelegate.causes.length > 1
                leftText: qsTr("or")
                rightText: qsTr("and")
                checked: myDelegate.isAndRole
                onToggled: myDelegate.viewer.model.setData(myDelegate.tableIndex, checked, ManeuverModel.IS_AND_ROLE)
            }
        }

        Column {
            width: content.sideWidth
            height: parent.height
            Item {
                id: disableSwitch
                width: parent.width
                height: myDelegate.expanded ? 30 : 0
                visible: height > 0
                clip: true
                Loader {
                    anchors.right: parent.right
                    height: 25
                    active: myDelegate.expanded
                    sourceComponent: ToggleText {
                        objectName: "enabledSwitch"
                        height: 25
                        onText: qsTr("enabled")
                        offText: qsTr("disabled")
                        checked: !myDelegate.isDisabledRole
                        onToggled: myDelegate.viewer.model.setData(myDelegate.tableIndex, !checked, ManeuverModel.IS_DISABLED_ROLE)
                    }
                }
            }
            ManeuverRuleList {
                id: effectList
                width: parent.width
                areaHeight: parent.height - disableSwitch.height
                isCause: false
                items: myDelegate.effects
                viewer: myDelegate.viewer
                maneuverRow: myDelegate
                tinted: myDelegate.viewer.dragDetected === Defines.OUT_TYPE
            }
        }

        Item {
            id: details
            width: 30
            height: parent.height
            Icon {
                id: expandIcon
                objectName: "expandIcon"
                width: 20
                height: 20
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.rightMargin: 4
                source: myDelegate.expanded ? "qrc:/resources/icons/miscellaneous/expandRow.svg"
                                            : "qrc:/resources/icons/miscellaneous/collapseRow.svg"
                clickable: true
                onClicked: myDelegate.viewer.setExpanded(myDelegate.manId, !myDelegate.expanded)
            }
        }
    }
}
