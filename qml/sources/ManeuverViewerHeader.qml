import QtQuick
import QtQuick.Controls
import tools
import widgets
import "qrc:/tools/common.js" as Common

// The viewer's header bar: filter button, the three counters and the clean button.
Rectangle {
    id: manHeader

    required property var viewer
    property bool filterActive: false
    readonly property color textColor: Common.isColorDark(Style.material.accent) ? "white" : "black"
    readonly property string maneuversText: viewer.rows === viewer.maneuverModel.counter
                                            ? qsTr("Maneuvers: %1").arg(viewer.rows)
                                            : qsTr("Maneuvers: %2 of %1").arg(viewer.maneuverModel.counter).arg(viewer.rows)

    readonly property var texts: [qsTr("Causes: %1").arg(viewer.maneuverModel.causesCounter), maneuversText,
                                  qsTr("Effects: %1").arg(viewer.maneuverModel.effectsCounter)]

    signal toggleFilter()
    signal resetFilter()

    height: 35
    color: Qt.darker(Style.material.accent, 1.2)

    Row {
        anchors.fill: parent
        Repeater {
            model: manHeader.texts
            Text {
                width: manHeader.width / 3
                height: manHeader.height
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: modelData
                color: manHeader.textColor
                font.pixelSize: Style.font.pixelSize
            }
        }
    }
    Icon {
        id: filterIcon
        width: manHeader.height
        height: manHeader.height
        iconMargins: 8
        source: "qrc:/resources/icons/miscellaneous/filter.svg"
        color: manHeader.filterActive ? "orange" : manHeader.textColor
        backgroundColor: manHeader.color
        borderColor: "transparent"
        clickable: true
        onClicked: manHeader.toggleFilter()
        onLongPressed: manHeader.resetFilter()
    }
    Icon {
        id: cleanButton
        visible: manHeader.viewer.developerMode
        anchors.right: parent.right
        anchors.rightMargin: 5
        anchors.verticalCenter: parent.verticalCenter
        width: manHeader.height - 5
        height: width
        source: "qrc:/resources/icons/miscellaneous/clean.svg"
        color: manHeader.textColor
        backgroundColor: Qt.lighter(manHeader.color, 1.5)
        borderColor: Qt.darker(manHeader.color, 1.2)
        clickable: true
        toolTipMsg: qsTr("Remove empty maneuvers")
        onClicked: {
            if (manHeader.viewer.maneuverModel.autoClean() !== 0)
                manHeader.viewer.maneuverModel.updateModel()
        }
    }
}
