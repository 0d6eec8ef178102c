import QtQuick
import QtQuick.Controls
import Defines 1.0
import tools
import widgets

// The causes (or effects) of one maneuver row. Marks follow the viewer's selection entries,
// which name each item by its id.
Rectangle {
    id: area

    required property bool isCause
    required property var items
    required property var viewer
    required property var maneuverRow
    property real areaHeight: 0
    property bool tinted: false
    readonly property alias list: ruleList
    // The height the list needs to show every item whole, wrapped texts included.
    readonly property real neededHeight: ruleList.contentHeight

    height: Math.max(0, areaHeight)
    color: tinted ? Qt.lighter(Style.general.selectedColor, 1.3) : "transparent"

    ListView {
        id: ruleList
        width: parent.width
        height: area.height
        spacing: Style.maneuver.delegateSpacing
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height
        // No highlight is drawn; following the current item would slide the view's hidden one
        // after every new row for a couple of seconds, a frame each time.
        highlightFollowsCurrentItem: false
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
        model: area.items

        delegate: Rectangle {
            id: itemRect
            required property var modelData
            required property int index
            readonly property var rule: modelData
            readonly property bool selected: area.viewer.isItemSelected(area.isCause, rule)
                                             && (area.isCause ? area.viewer.causesSelection : area.viewer.effectsSelection) !== null
            readonly property bool disabled: area.maneuverRow.isDisabledRole
                                             || !!(rule && rule.extra && rule.extra.source && rule.extra.source.disabled)
            readonly property var source: rule && rule.extra && rule.extra.source ? rule.extra.source : ({})
            readonly property var evt: rule && rule.extra && rule.extra.evt ? rule.extra.evt : ({})
            readonly property color textColor: disabled ? "grey" : "black"

            width: ruleList.width
            // The flow's own height counts its shown items only: a hidden text keeps its old
            // place, which would leave an empty line.
            height: flow.implicitHeight
            radius: 5
            border.color: "grey"
            color: Qt.lighter(selected ? Style.general.selectedColor : Style.general.backgroundColor, 1.3)

            MouseArea {
                id: itemMouse
                objectName: area.isCause ? "causeMouseArea" : "effectMouseArea"
                anchors.fill: parent
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                drag.target: area.viewer.enableDrag ? dragProxy : null
                // Started with the mouse drag, never bound to it: the drag runs inside the write
                // that starts it, and its end changes the mouse drag again (a binding loop).
                drag.onActiveChanged: if (drag.active) dragProxy.Drag.active = true
                onClicked: function (mouse) {
                    if (mouse.button === Qt.RightButton) {
                        if (!itemRect.selected)
                            area.viewer.clickItem(area.isCause, itemRect.rule)
                        var point = mapToItem(area.viewer, mouse.x + 10, mouse.y + 10)
                        area.viewer.rightClicked(point, area.viewer.model.index(area.maneuverRow.row, 0),
                                                 area.isCause ? ManeuverViewer.Cause : ManeuverViewer.Effect)
                        return
                    }
                    area.viewer.clickItem(area.isCause, itemRect.rule)
                }
                onDoubleClicked: {
                    var index = area.viewer.model.index(area.maneuverRow.row, 0)
                    if (area.isCause)
                        area.viewer.editCause(itemRect.rule, index)
                    else
                        area.viewer.editEffect(itemRect.rule, index)
                }
            }
            Item {
                id: dragProxy
                Drag.dragType: Drag.Automatic
                Drag.mimeData: { "text/plain": "delete" }
            }

            FontMetrics {
                id: metrics
                font.pixelSize: Style.font.pixelSize
                font.italic: itemRect.disabled
            }

            Flow {
                id: flow
                x: 10
                width: parent.width - 10 - (delayIcon.visible ? 28 : 0)
                spacing: 3

                CheckBox {
                    width: 20
                    height: 20
                    checked: itemRect.selected
                    checkState: itemRect.selected ? Qt.Checked : Qt.Unchecked
                    onClicked: area.viewer.setItemSelected(area.isCause, itemRect.rule, checked)
                }
                Text {
                    visible: area.maneuverRow.expanded
                    text: qsTr("ID: %1").arg((area.isCause ? itemRect.rule.cause_id : itemRect.rule.effect_id) + 1)
                    height: implicitHeight + 8
                    verticalAlignment: Text.AlignVCenter
                    color: itemRect.textColor
                    font.italic: itemRect.disabled
                    font.pixelSize: Style.font.pixelSize
                }
                Item {
                    width: 30
                    height: 30
                    Icon {
                        anchors.centerIn: parent
                        width: 21
                        height: 21
                        source: itemRect.source.icon || ""
                        color: itemRect.disabled ? "lightgrey" : Style.icon.color
                    }
                }
                Repeater {
                    model: area.isCause
                           ? [String(itemRect.source.srcHuman || ""),
                              itemRect.source.txt ? qsTr("(%1)").arg(itemRect.source.txt) : "",
                              qsTr(":%1 %2 %3 %4").arg(itemRect.evt.logicTxt || "").arg(itemRect.evt.typeTxt || "")
                                  .arg(itemRect.evt.subTypeTxt || "").arg(itemRect.evt.remoteTxt || ""),
                              itemRect.source.type === Defines.DEVICE || itemRect.source.type === Defines.VIRTUAL_MODULE
                                  ? "" : qsTr("; number events: %1").arg(itemRect.rule.cnt)]
                           : [String(itemRect.source.srcHuman || ""),
                              itemRect.source.txt ? qsTr("(%1)").arg(itemRect.source.txt) : "",
                              qsTr(":%1 %2").arg(itemRect.evt.typeTxt || "").arg(itemRect.evt.subTypeTxt || ""),
                              itemRect.evt.advTypeTxt ? qsTr("(%1)").arg(itemRect.evt.advTypeTxt) : "",
                              itemRect.rule.dly ? qsTr("with %1 seconds delay").arg(itemRect.rule.dly) : ""]
                    Text {
                        visible: modelData !== ""
                        text: modelData
                        textFormat: Text.PlainText
                        // A description longer than the column wraps instead of running out of it.
                        // Measured apart from the wrapped layout: the text's own implicit width
                        // follows the width it is given, and a width bound to it loops.
                        width: Math.min(Math.ceil(metrics.advanceWidth(modelData)) + 1, flow.width)
                        wrapMode: Text.Wrap
                        height: implicitHeight + 8
                        verticalAlignment: Text.AlignVCenter
                        color: itemRect.textColor
                        font.italic: itemRect.disabled
                        font.pixelSize: Style.font.pixelSize
                    }
                }
            }
            Icon {
                id: delayIcon
                visible: !area.isCause && !!itemRect.rule.dly
                width: 20
                height: 20
                anchors.right: parent.right
                anchors.rightMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                source: "qrc:/resources/icons/maneuvers/delayedManeuver.svg"
                color: "black"
            }
        }
    }
}
