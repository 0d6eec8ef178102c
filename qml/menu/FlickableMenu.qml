import QtQuick
import QtQuick.Controls
import tools
import widgets
import "qrc:/tools/common.js" as Tools

// A bar of icon-and-label buttons in one flickable row.
Item {
    id: root

    enum Layout { Vertical, Horizontal }

    property int layout: FlickableMenu.Vertical
    property int padding: 4
    property int indicatorPadding: leftArrow.implicitWidth + padding
    property int itemWidth: 0
    property bool showIcon: true
    property bool underline: layout === FlickableMenu.Horizontal
    property bool selectable: true
    property alias currentIndex: list.currentIndex
    property alias menuModel: list.model
    property color selectedColor: Style.flickableMenu.selectedColor
    property color backgroundColor: Style.flickableMenu.backgroundColor
    property color underlineColor: Style.general.selectedColor
    property color selectedContentColor: Style.flickableMenu.selectedContentColor
    property color unselectedContentColor: Style.flickableMenu.unselectedContentColor

    // Pending mark of the arrow update: calls arriving meanwhile are dropped.
    property bool arrowsPending: false
    readonly property alias leftArrowVisible: leftArrow.visible
    readonly property alias rightArrowVisible: rightArrow.visible
    readonly property alias list: list

    signal selected(int index, var value)

    implicitWidth: list.contentWidth + 2 * indicatorPadding
    implicitHeight: 40

    function rowCount() {
        return menuModel ? menuModel.count : 0
    }

    function maxWidth() {
        var widest = 0
        for (var i = 0; i < rowCount(); ++i)
            widest = Math.max(widest, Tools.textWidth(menuModel.get(i).name))
        if (layout === FlickableMenu.Horizontal)
            widest += height
        return widest
    }

    function getRoles(index) {
        return menuModel.get(index)
    }

    function setPropertyIdx(index, property, value) {
        if (index >= 0 && index < rowCount())
            menuModel.setProperty(index, property, value)
    }

    // Rows are addressed by value; an unknown value changes no row.
    function setProperty(value, property, newValue) {
        setPropertyIdx(getIndex(value), property, newValue)
    }

    function getProperty(value, property) {
        var index = getIndex(value)
        return index >= 0 ? menuModel.get(index)[property] : undefined
    }

    function getIndex(value) {
        for (var i = 0; i < rowCount(); ++i) {
            if (menuModel.get(i).value === value)
                return i
        }
        return -1
    }

    function updateArrows(delay) {
        if (arrowsPending)
            return
        arrowsPending = true
        var apply = function () {
            leftArrow.visible = !list.atXBeginning
            rightArrow.visible = !list.atXEnd
            arrowsPending = false
        }
        if (delay <= 0)
            apply()
        else
            Tools.runDelayed(delay, apply, root)
    }

    onWidthChanged: updateArrows(100)

    Rectangle {
        anchors.fill: parent
        color: root.backgroundColor
    }

    ListView {
        id: list
        anchors.fill: parent
        anchors.leftMargin: root.indicatorPadding
        anchors.rightMargin: root.indicatorPadding
        orientation: ListView.Horizontal
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        highlightFollowsCurrentItem: false
        interactive: contentWidth > width
        onMovementEnded: root.updateArrows(0)
        onContentWidthChanged: root.updateArrows(100)
        onCurrentIndexChanged: {
            if (currentIndex >= 0 && currentIndex < root.rowCount()
                    && root.menuModel.get(currentIndex).disabled)
                currentIndex = -1
            root.updateArrows(100)
        }

        delegate: Item {
            id: entry
            readonly property bool isCurrent: ListView.isCurrentItem && root.selectable
            readonly property bool isPressed: tap.pressed && !root.selectable && !model.disabled
            readonly property bool vertical: root.layout === FlickableMenu.Vertical
            readonly property color contentColor: {
                if (isPressed)
                    return root.selectedColor
                if (model.disabled || !root.enabled)
                    return "lightgrey"
                if (root.underline)
                    return root.unselectedContentColor
                if (vertical) {
                    if (isCurrent)
                        return Tools.isColorDark(container.color) ? "white" : "black"
                    return Style.material.theme === 1 ? "white" : "black"
                }
                return isCurrent ? root.selectedContentColor : root.unselectedContentColor
            }

            height: list.height
            width: model.hidden ? 0 : (root.itemWidth !== 0 ? root.itemWidth : container.naturalWidth)
            visible: !model.hidden
            clip: true

            Rectangle {
                id: container
                readonly property real iconSide: entry.vertical
                                                 ? Math.max(0, Math.min(entry.height - label.implicitHeight - 3 * root.padding,
                                                                        entry.width))
                                                 : entry.height - 2 * root.padding
                readonly property real naturalWidth: entry.vertical
                                                     ? label.implicitWidth + 2 * root.padding
                                                     : (root.showIcon ? entry.height + root.padding : 0)
                                                       + label.implicitWidth + 2 * root.padding
                anchors.fill: parent
                radius: 5
                color: entry.isCurrent && !root.underline ? root.selectedColor : "transparent"

                Icon {
                    id: icon
                    visible: root.showIcon && model.icon !== ""
                    source: model.icon
                    color: entry.contentColor
                    width: container.iconSide
                    height: container.iconSide
                    x: entry.vertical ? (entry.width - width) / 2 : root.padding
                    y: entry.vertical ? root.padding : (entry.height - height) / 2
                }

                Text {
                    id: label
                    text: model.name
                    color: entry.contentColor
                    font.pixelSize: Style.font.pixelSize
                    font.family: Style.font.family
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignHCenter
                    x: entry.vertical || !icon.visible ? root.padding : entry.height + root.padding
                    width: entry.width - x - root.padding
                    y: entry.vertical ? entry.height - height - root.padding : (entry.height - height) / 2
                }

                Rectangle {
                    visible: root.underline
                    height: 3
                    width: entry.width * (entry.vertical ? 0.8 : 0.7)
                    anchors.bottom: parent.bottom
                    anchors.horizontalCenter: parent.horizontalCenter
                    color: entry.isCurrent ? root.underlineColor : "transparent"
                }

                Rectangle {
                    objectName: "counterBadge"
                    visible: entry.vertical && model.counter !== 0 && model.counter !== undefined
                    width: 27
                    height: 20
                    radius: 10
                    color: "red"
                    anchors.top: parent.top
                    anchors.right: parent.right
                    Text {
                        anchors.centerIn: parent
                        text: model.counter === undefined ? "" : model.counter
                        color: "white"
                        font.bold: true
                        font.pixelSize: 10
                    }
                }
            }

            ToolTip.visible: hover.hovered && label.truncated
            ToolTip.text: model.name

            HoverHandler { id: hover }

            MouseArea {
                id: tap
                anchors.fill: parent
                onClicked: {
                    if (model.disabled)
                        return
                    list.currentIndex = index
                    root.selected(index, model.value)
                }
            }
        }
    }

    Text {
        id: leftArrow
        text: "<"
        visible: false
        height: root.height
        verticalAlignment: Text.AlignVCenter
        anchors.left: parent.left
        color: root.unselectedContentColor
        opacity: 0.6
        font.pixelSize: Style.font.pixelSize
    }

    Text {
        id: rightArrow
        text: ">"
        visible: false
        height: root.height
        verticalAlignment: Text.AlignVCenter
        anchors.right: parent.right
        color: root.unselectedContentColor
        opacity: 0.6
        font.pixelSize: Style.font.pixelSize
    }
}
