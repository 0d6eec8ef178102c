import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Defines 1.0
import MyTree 1.0
import TintedIcons 1.0
import tools
import widgets

// The data cells of one tree row, each as wide as its column title. Cells every row shows
// are plain items; a hidden column (0 wide) reads nothing, and the cells only some rows have
// (modes, zone, area, groups, flags) are loaded where their column shows.
Row {
    id: cells
    property var rowItem
    property var view
    readonly property var m: rowItem.model
    readonly property var roles: rowItem.roles
    readonly property real lineHeight: rowItem.lineHeight
    readonly property bool cellsShown: rowItem.kindWithCells && roles.source !== ""
    readonly property bool hasSource: roles.source !== ""
    readonly property bool descriptionShown: hasSource && roles.entityType !== Defines.LOOP
    // A row item is reused for loop and device rows alike as rows come and go: its cells are
    // made the first time it shows a row that has them and then only hidden (the loaders keep
    // their width, so the columns stay in place), since making and dropping them on each
    // expansion cost more than the rest of the row.
    // Bound while the item is made, so that its first row's cells are made with it; then set
    // once and kept (handlers, not a Binding element: those cost every row's making).
    property bool cellsMade: cellsShown
    onCellsShownChanged: if (cellsShown) cellsMade = true
    Component.onCompleted: if (cellsShown) cellsMade = true
    readonly property bool darkTheme: Style.material.theme === 1

    function write(value, role) { view.writeDeferred(rowItem.row, value, role) }
    function writeNow(value, role) {
        view.model.setData(view.indexOfRow(rowItem.row), value, role)
    }

    // Editable fields in Tab order; the description is always there.
    function tabFields() {
        var f = [0]
        if (view.colZone > 0) f.push(1)
        if (view.colZoneDescription > 0) f.push(2)
        if (view.colArea > 0) f.push(3)
        if (view.colAreaDescription > 0) f.push(4)
        return f
    }
    function focusField(i) {
        var loaders = [null, zoneCell, zoneDescriptionCell, areaCell, areaDescriptionCell]
        var box = i === 0 ? descriptionCell : loaders[i] ? loaders[i].item : null
        var shown = i === 0 ? descriptionShown : cellsShown
        if (box && shown && box.edit) box.edit()
    }

    // Entity label.
    Item {
        width: view.colCheckbox + view.colEntity - rowItem.dataX
        height: parent.height
        clip: true
        // A label longer than its column ends in an ellipsis, never cut mid-letter.
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: rowItem.entityLabel()
            font.pixelSize: Style.font.pixelSize
            font.italic: roles.inheritedDisabled
            color: roles.entityType === Defines.COMPOSITE_DEVICE ? Style.list.compositeColor
                 : roles.inheritedDisabled ? Style.general.disabledTextColor : Style.general.textColor
        }
    }

    // Cause/effect mark: plain items, its rule lists read only where the column shows (the
    // maneuver store is asked for them on every row a view rebinds).
    Item {
        id: causeEffectCell
        width: view.colCauseEffect
        height: parent.height
        visible: width > 0
        readonly property var causes: visible && view.inOutType === Defines.IN_TYPE ? m.causesRole : undefined
        readonly property var effects: visible && view.inOutType === Defines.OUT_TYPE ? m.effectsRole : undefined
        readonly property bool hasCauses: causes !== undefined && causes !== "" && causes.length > 0
        readonly property bool hasEffects: effects !== undefined && effects !== "" && effects.length > 0
        readonly property string icon: hasCauses ? "qrc:/resources/icons/maneuvers/deviceInCause.svg"
                                     : hasEffects ? "qrc:/resources/icons/maneuvers/deviceInEffect.svg" : ""
        Rectangle {
            anchors.fill: parent
            visible: parent.icon !== "" && cells.darkTheme
            color: Qt.lighter(Style.general.backgroundColor, 1.3)
        }
        PlainIcon {
            anchors.centerIn: parent
            width: Math.min(parent.width, cells.lineHeight + 7)
            height: width
            name: parent.icon
            tint: parent.hasCauses ? "green" : "red"
        }
    }

    // Type: icon and class.
    Row {
        id: typeCell
        width: view.colType
        height: parent.height
        visible: width > 0
        spacing: 5
        // One role each: a reused row is told of every role in turn, and a binding that
        // read both would be worked out once for each.
        readonly property bool sounder: visible && m.isSounderRole === true
        readonly property string icon: visible && m.iconRole !== undefined ? String(m.iconRole) : ""
        readonly property bool classEditable: visible && !roles.isComposite && view.enableEdition
                                              && roles.entityType === Defines.DEVICE && rowItem.groupChild
        PlainIcon {
            anchors.verticalCenter: parent.verticalCenter
            width: cells.lineHeight
            height: width
            name: typeCell.sounder ? "qrc:/resources/icons/devices/deviceSounder.svg" : typeCell.icon
            visible: name !== ""
        }
        Item {
            // The list is made only when the user opens it.
            id: classCell
            objectName: "classBox"
            anchors.verticalCenter: parent.verticalCenter
            width: view.colType - cells.lineHeight - 10
            height: cells.lineHeight
            visible: parent.classEditable
            Text {
                anchors.verticalCenter: parent.verticalCenter
                visible: !classLoader.active
                leftPadding: 5
                textFormat: Text.PlainText
                // Laid out only where it shows: every row item is rebuilt on an expansion.
                text: classCell.visible ? rowItem.className() + "  \u25BE" : ""
                font.pixelSize: Style.font.pixelSize
                color: Style.general.textColor
            }
            MouseArea {
                anchors.fill: parent
                enabled: !classLoader.active
                onClicked: classLoader.active = true
            }
            Loader {
                id: classLoader
                anchors.fill: parent
                active: false
                sourceComponent: ComboBox {
                    model: rowItem.classNames
                    currentIndex: roles.type >= 1 && roles.type <= 8 ? roles.type - 1 : -1
                    onActivated: function (index) { cells.writeNow(index + 1, DynamicTreeModel.CLASS_ROLE) }
                    popup.onClosed: classLoader.active = false
                    Component.onCompleted: popup.open()
                }
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            visible: typeCell.visible && !parent.classEditable
            textFormat: Text.PlainText
            text: visible ? rowItem.className() : ""
            font.pixelSize: Style.font.pixelSize
            color: Style.general.textColor
        }
    }

    // Modes: test (areas and zones) and disabled.
    Loader {
        width: view.colMode
        height: parent.height
        active: width > 0 && cells.cellsMade
        sourceComponent: Row {
            id: modeCell
            visible: cells.cellsShown
            spacing: 4
            enabled: rowItem.editable
            // One role each, as in the type cell: the icons below change only with their values.
            readonly property bool test: m.testRole === true
            readonly property bool inheritedTest: m.inheritedTestRole === true
            ModeIcon {
                objectName: "testMode"
                visible: roles.entityType === Defines.AREA || roles.entityType === Defines.ZONE
                source: "qrc:/resources/icons/modes/test.svg"
                backgroundColor: modeCell.test ? Style.mode.testColor
                               : modeCell.inheritedTest ? Style.mode.disabledInheritedColor : Style.mode.disabledColor
                toolTipMsg: modeCell.test ? qsTr("In test")
                          : modeCell.inheritedTest ? qsTr("Inherited in test") : qsTr("Not in test")
                onClicked: cells.writeNow(!modeCell.test, DynamicTreeModel.TEST_ROLE)
            }
            ModeIcon {
                objectName: "disabledMode"
                source: roles.disabled ? "qrc:/resources/icons/modes/disabled.svg"
                                       : "qrc:/resources/icons/modes/enabled.svg"
                backgroundColor: roles.disabled ? Style.mode.disabledColor
                               : roles.inheritedDisabled ? Style.mode.disabledInheritedColor : Style.mode.enabledColor
                toolTipMsg: roles.disabled ? qsTr("Disabled")
                          : roles.inheritedDisabled ? qsTr("Inherited disabled") : qsTr("Enabled")
                onClicked: cells.writeNow(!roles.disabled, DynamicTreeModel.DISABLED_ROLE)
            }
        }
    }

    // A mode switch drawn as the clickable icon draws, with its tip made only while pointed
    // at: a row holds two, and a tip is a popup of its own.
    component ModeIcon: Rectangle {
        id: modeIcon
        property string source
        property color backgroundColor
        property string toolTipMsg
        signal clicked()
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        width: cells.lineHeight
        height: width
        radius: 5
        color: backgroundColor
        border.width: 2
        border.color: Qt.colorEqual(backgroundColor, "transparent") ? "#a0a0a0" : Qt.darker(backgroundColor, 1.4)
        opacity: !enabled ? 0.3 : modeTap.pressed ? 0.4 : 1
        PlainIcon {
            anchors.centerIn: parent
            width: Math.max(0, parent.width - 2)
            height: Math.max(0, parent.height - 2)
            name: modeIcon.source
            tint: cells.darkTheme ? "#303030" : Style.icon.color
        }
        TapHandler {
            id: modeTap
            onTapped: modeIcon.clicked()
        }
        HoverHandler { id: modeHover }
        Loader {
            active: modeHover.hovered
            sourceComponent: ToolTip {
                x: modeHover.point.position.x + 8
                y: modeHover.point.position.y + 8
                Component.onCompleted: show(modeIcon.toolTipMsg, 2500)
            }
        }
    }

    // Description.
    Item {
        width: view.colDescription
        height: parent.height
        LazyEditBox {
            id: descriptionCell
            objectName: "descriptionBox"
            anchors.fill: parent
            visible: cells.descriptionShown
            enabled: rowItem.editable
            text: roles.description
            // A panel's description is its name, which is longer than other descriptions.
            maximumLength: roles.entityType === Defines.PANEL ? Defines.MAX_PANEL_NAME_LENGTH : Defines.MAX_DESCRIPTION_LENGTH
            tip: qsTr("Enter description here")
            italic: roles.inheritedDisabled
            textColor: roles.inheritedDisabled ? Style.general.disabledTextColor : Style.editBox.textColor
            field: 0
            onCommitted: function (value) { cells.write(value, DynamicTreeModel.DESCRIPTION_ROLE) }
            onFocusTaken: rowItem.treeView.tabIndex = 0
        }
    }

    // Zone number and its state.
    Loader {
        id: zoneCell
        width: view.colZone
        height: parent.height
        active: width > 0 && cells.cellsMade
        sourceComponent: NumberCell {
            objectName: "zoneCell"
            visible: cells.cellsShown
            value: m.zoneRole
            maxValue: 1000
            maxChars: 4
            stateDisabled: m.zoneDisabledRole === true
            field: 1
            onCommitted: function (text) { cells.write(Number(text), DynamicTreeModel.ZONE_ROLE) }
        }
    }

    Loader {
        id: zoneDescriptionCell
        width: view.colZoneDescription
        height: parent.height
        active: width > 0 && cells.cellsMade
        sourceComponent: LazyEditBox {
            objectName: "zoneDescriptionBox"
            visible: cells.cellsShown
            enabled: view.enableEdition
            text: String(m.zoneDescriptionRole === undefined ? "" : m.zoneDescriptionRole)
            maximumLength: Defines.MAX_DESCRIPTION_LENGTH
            tip: qsTr("Enter description here")
            field: 2
            onFocusTaken: { rowItem.treeView.tabIndex = 2; rowItem.treeView.tabRow = rowItem.row }
            onCommitted: function (value) { cells.write(value, DynamicTreeModel.ZONE_DESCRIPTION_ROLE) }
        }
    }

    Loader {
        id: areaCell
        width: view.colArea
        height: parent.height
        active: width > 0 && cells.cellsMade
        sourceComponent: NumberCell {
            objectName: "areaCell"
            visible: cells.cellsShown
            value: m.areaRole
            maxValue: 250
            maxChars: 3
            stateDisabled: m.areaDisabledRole === true
            field: 3
            onCommitted: function (text) { cells.write(Number(text), DynamicTreeModel.AREA_ROLE) }
        }
    }

    Loader {
        id: areaDescriptionCell
        width: view.colAreaDescription
        height: parent.height
        active: width > 0 && cells.cellsMade
        sourceComponent: LazyEditBox {
            objectName: "areaDescriptionBox"
            visible: cells.cellsShown
            enabled: view.enableEdition
            text: String(m.areaDescriptionRole === undefined ? "" : m.areaDescriptionRole)
            maximumLength: Defines.MAX_DESCRIPTION_LENGTH
            tip: qsTr("Enter description here")
            field: 4
            onCommitted: function (value) { cells.write(value, DynamicTreeModel.AREA_DESCRIPTION_ROLE) }
            onFocusTaken: rowItem.treeView.tabIndex = 4
        }
    }

    // Groups the element belongs to, counted from 1.
    Loader {
        width: view.colGroup
        height: parent.height
        active: width > 0
        sourceComponent: Text {
            objectName: "groupsLabel"
            // A panel or loop lists the groups of everything under it: a long list is cut short
            // here rather than drawn over the columns beside it.
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: Style.font.pixelSize
            font.italic: roles.inheritedDisabled
            color: roles.inheritedDisabled ? Style.general.disabledTextColor : Style.general.textColor
            text: {
                var g = m.groupsRole
                if (!g || typeof g === "string") return ""
                var out = []
                for (var i = 0; i < g.length; ++i) out.push(g[i] + 1)
                return out.join(",")
            }
            // The whole list of a cut-short cell, read by pointing at it (it takes no clicks).
            MouseArea {
                id: groupsHover
                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.NoButton
            }
            ToolTip {
                id: groupsTip
                objectName: "groupsTip"
                visible: groupsHover.containsMouse && parent.truncated
                delay: 300
                contentItem: Text {
                    text: groupsTip.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: groupsTip.font
                    color: groupsTip.Material.foreground
                }
                text: parent.text
            }
        }
    }

    // Virtual-module flags; the model keeps them on virtual modules only.
    Loader {
        width: view.colVm
        height: parent.height
        active: width > 0 && roles.entityType === Defines.VIRTUAL_MODULE && cells.hasSource
        sourceComponent: Row {
            enabled: view.enableEdition
            FlagBox {
                width: view.vmHeader.widthOf(0)
                checked: m.isNonResetableRole !== true
                onToggled: cells.writeNow(!checked, DynamicTreeModel.IS_NON_RESETABLE_ROLE)
            }
            FlagBox {
                width: view.vmHeader.widthOf(1)
                checked: m.isLoggableRole === true
                onToggled: cells.writeNow(checked, DynamicTreeModel.IS_LOGGABLE_ROLE)
            }
            FlagBox {
                width: view.vmHeader.widthOf(2)
                checked: m.isViewOnTopRole === true
                onToggled: cells.writeNow(checked, DynamicTreeModel.IS_VIEW_ON_TOP)
            }
            FlagBox {
                width: view.vmHeader.widthOf(3)
                checked: m.isActivatedOnPowerRole === true
                onToggled: cells.writeNow(checked, DynamicTreeModel.IS_ACTIVATED_ON_POWER_ON)
            }
        }
    }

    component FlagBox: CheckBox { height: cells.height }

    // A fixed icon drawn in its colour, without the clickable icon's handlers and tip.
    component PlainIcon: Image {
        property string name
        property color tint: Style.icon.color
        sourceSize.width: width
        fillMode: Image.PreserveAspectFit
        source: name === "" ? "" : TintedIcons.url(name, tint)
    }

    component NumberCell: Item {
        id: numberCell
        property var value
        property int maxValue: 1
        property int maxChars: 1
        property bool stateDisabled: false
        property int field: 0
        readonly property string text: box.text
        readonly property var editBox: box.editBox
        function edit() { box.edit() }
        signal committed(string text)
        enabled: view.enableEdition
        Row {
            anchors.fill: parent
            spacing: 2
            LazyEditBox {
                id: box
                width: parent.width - stateIcon.width - 2
                height: parent.height
                text: numberCell.value === undefined ? "" : String(numberCell.value)
                numeric: true
                minValue: 1
                maxValue: numberCell.maxValue
                maximumLength: numberCell.maxChars
                defaultText: "1"
                centered: view.enableEdition
                field: numberCell.field
                onCommitted: function (value) { numberCell.committed(value) }
                onFocusTaken: rowItem.treeView.tabIndex = numberCell.field
            }
            PlainIcon {
                id: stateIcon
                anchors.verticalCenter: parent.verticalCenter
                width: view.colMode > 0 ? cells.lineHeight / 1.5 : 0
                height: width
                name: "qrc:/resources/icons/modes/enabled.svg"
                tint: numberCell.stateDisabled ? "purple" : "green"
            }
        }
    }
}
