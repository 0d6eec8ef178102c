import QtQuick
import QtQuick.Controls
import Defines 1.0
import tools
import widgets
import menu
import "qrc:/tools/common.js" as Tools

// Developer showcase of the form and menu widgets with fixed sample data; some items of the
// form steer others by key. Everything it reports goes to the debug console.
Item {
    id: rootTestView

    anchors.fill: parent

    readonly property string enabledIcon: "qrc:/resources/icons/modes/enabled.svg"
    readonly property string openIcon: "qrc:/resources/icons/menus/fileOpen.svg"
    readonly property string plusIcon: "qrc:/resources/icons/menus/plus.svg"

    function comboTexts() {
        return [{ "text": qsTr("first item") }, { "text": qsTr("second item") }, { "text": qsTr("thirth item") }]
    }

    function formModel() {
        var T = Defines.DynamicForm
        var switchTextHeight = rootSettings.delegateHeight / 1.4
        return [
            { "label": "Section 1", "textColor": "red", "color": "blue", "content": [] },
            { "label": "Labels", "rowSpacing": 5, "content": [
                { "type": T.Label, "value": "Simple label 1" },
                { "type": T.Label, "value": "Coloured label", "textColor": "red", "color": "green" }] },
            { "label": "Row 1", "rowSpacing": 5, "content": [
                { "type": T.Label, "value": "Subitem 1" },
                { "type": T.Label, "value": "Subitem 2" },
                { "type": T.Icon, "value": enabledIcon, "color": "blue", "iconSize": 20 },
                { "type": T.Switch, "value": "false" },
                { "type": T.Label, "value": "Subitem 3" }] },
            { "label": "Combo box", "rowSpacing": 5, "content": [
                { "type": T.Label, "value": "Position" },
                { "type": T.ComboBox, "value": "1", "itemWidth": 400, "list": comboTexts() }] },
            { "label": "Edit box", "rowSpacing": 5, "content": [
                { "type": T.Label, "value": "String 15" },
                { "type": T.EditBox, "value": "testttttt", "itemWidth": 400, "itemHeight": 20, "maxLength": 15 },
                { "type": T.Label, "value": "Number 10-100" },
                { "type": T.EditBox, "value": "", "min": 10, "max": 100, "maxLength": 3, "key": "numericEditBox" },
                { "type": T.Label, "value": "File name" },
                { "type": T.EditBox, "value": "", "regExp": "^[\\w,\\s-]+\\.[A-Za-z]{3}$", "tip": "Enter some file name" }] },
            { "label": "Switch", "rowSpacing": 5, "content": [
                { "type": T.Label, "value": "Disabled" },
                { "type": T.Switch, "value": "false", "disabled": true },
                { "type": T.Label, "value": "Enabled" },
                { "type": T.Switch, "value": "true" },
                { "type": T.Label, "value": "Text" },
                { "type": T.SwitchText, "value": "true", "leftText": qsTr("Off"), "rightText": qsTr("On"),
                  "itemHeight": switchTextHeight }] },
            { "label": "CheckBox", "rowSpacing": 5, "content": [
                { "type": T.Label, "value": "Hide Test section" },
                { "type": T.CheckBox, "value": "false", "key": "hideTest" }] },
            { "label": "Color", "rowSpacing": 5, "content": [
                { "type": T.ColorPicker, "value": "orange", "label": "Color picker" },
                { "type": T.Icon, "value": enabledIcon, "color": "blue", "iconSize": 20 }] },
            { "label": "Test", "textColor": "orange", "key": "testSection", "content": [] },
            { "label": "Result", "rowSpacing": 5, "key": "testRow", "hide": true, "content": [
                { "type": T.Switch, "value": "false", "key": "resultSwitchRow" },
                { "type": T.Icon, "value": enabledIcon, "color": "purple", "iconSize": 20, "key": "resultIconRow" },
                { "type": T.EditBox, "value": "", "key": "resultEditRow" },
                { "type": T.ComboBox, "value": "1", "itemWidth": 400, "list": comboTexts(), "key": "resultComboRow" }] },
            { "label": "Selector", "rowSpacing": 5, "key": "test", "content": [
                { "type": T.Switch, "value": "false", "key": "switchRow" },
                { "type": T.ColorPicker, "value": "purple", "label": "Color picker", "key": "colorPickerRow" },
                { "type": T.ComboBox, "value": "1", "itemWidth": 400, "list": comboTexts(), "key": "comboRow" },
                { "type": T.SwitchText, "value": "true", "leftText": "hide", "rightText": "show",
                  "itemHeight": switchTextHeight, "key": "switchTextRow" },
                { "type": T.SwitchText, "value": "true", "leftText": "disable", "rightText": "enable",
                  "itemHeight": switchTextHeight, "key": "switchTextEnableRow" }] }
        ]
    }

    function isItem(index, key) {
        return Tools.isEqual(index, rootSettings.getIndex("key", key))
    }

    function onFormChanged(index, value) {
        console.debug("Data changed of  row:", index.row, "column:", index.col, "value:", value)
        if (!isItem(index, "numericEditBox"))
            return
        var min = rootSettings.getData("numericEditBox", "min")
        var max = rootSettings.getData("numericEditBox", "max")
        var number = Number(value)
        rootSettings.setData("numericEditBox", "errorTip", number < min || number > max ? "wrong value" : "")
    }

    function onFormUpdated(index, value) {
        console.debug("Data updated of row:", index.row, "column:", index.col, "key:",
                      rootSettings.getData(index, "key"), "value:", value)
        if (isItem(index, "switchRow"))
            rootSettings.setData("testRow", "hide", value !== "true")
        else if (isItem(index, "colorPickerRow"))
            rootSettings.setData("resultIconRow", "color", value)
        else if (isItem(index, "comboRow"))
            rootSettings.setValue("resultComboRow", value)
        else if (isItem(index, "switchTextRow"))
            rootSettings.setData("resultEditRow", "hide", value !== "true")
        else if (isItem(index, "switchTextEnableRow"))
            rootSettings.setData("resultEditRow", "disabled", value !== "true")
        else if (rootSettings.getData(index, "key") === "hideTest")
            rootSettings.setData("testSection", "hide", value !== "true")
    }

    ListModel {
        id: navModel
        Component.onCompleted: {
            append({ "name": qsTr("Add"), "icon": rootTestView.plusIcon, "itemEnabled": true })
            append({ "name": qsTr("Panel"), "icon": rootTestView.openIcon, "itemEnabled": true })
            append({ "name": qsTr("Loop"), "icon": rootTestView.openIcon, "itemEnabled": true })
            append({ "name": qsTr("Device"), "icon": rootTestView.openIcon, "itemEnabled": true })
        }
    }

    Column {
        anchors.fill: parent

        DynamicForm {
            id: rootSettings
            objectName: "rootSettings"
            width: parent.width
            height: implicitHeight > 0 ? implicitHeight : 600
            onDataChanged: function (index, value) { rootTestView.onFormChanged(index, value) }
            onDataUpdated: function (index, value) { rootTestView.onFormUpdated(index, value) }
            Component.onCompleted: {
                model = rootTestView.formModel()
                updateModel()
            }

            NavMenu {
                anchors.top: parent.top
                anchors.right: parent.right
                id: formMenu
                z: 100
                Component.onCompleted: width = autoWidth()
                height: 400
                listModel: navModel
                showLabels: true
                itemBackgroundColor: "transparent"
                headerColor: "transparent"
                expanded: false
                autoCollapse: true
                itemHeight: 80
                iconColor: String(Style.material.accent)
                iconsOpacity: 0.3
            }
        }

        FlickableMenu {
            id: firstBar
            objectName: "firstBar"
            width: 250
            height: 80
            itemWidth: 0
            selectable: false
            menuModel: ListModel {
                Component.onCompleted: {
                    append({ "name": qsTr("Hidden"), "icon": rootTestView.openIcon, "value": 0, "disabled": false, "hidden": true, "counter": 0 })
                    append({ "name": qsTr("Add"), "icon": rootTestView.plusIcon, "value": 0, "disabled": true, "hidden": false, "counter": 0 })
                    append({ "name": qsTr("Panel"), "icon": rootTestView.openIcon, "value": 5, "disabled": false, "hidden": false, "counter": 0 })
                    append({ "name": qsTr("Loop"), "icon": rootTestView.openIcon, "value": 6, "disabled": false, "hidden": false, "counter": 0 })
                    append({ "name": qsTr("Area"), "icon": rootTestView.openIcon, "value": 0, "disabled": false, "hidden": true, "counter": 0 })
                    append({ "name": qsTr("Device blablabla"), "icon": rootTestView.openIcon, "value": 0, "disabled": false, "hidden": false, "counter": 0 })
                    append({ "name": qsTr("Hidden"), "icon": rootTestView.openIcon, "value": 0, "disabled": false, "hidden": true, "counter": 0 })
                    firstBar.currentIndex = 0
                }
            }
            onCurrentIndexChanged: console.debug("Menu index changed", currentIndex,
                                                 currentIndex >= 0 ? getRoles(currentIndex).value : "")
            onSelected: function (index, value) { console.debug("Menu selected", index, value) }
        }

        FlickableMenu {
            width: parent.width
            height: 50
            layout: FlickableMenu.Horizontal
            itemWidth: 100
            menuModel: ListModel {
                Component.onCompleted: {
                    append({ "name": qsTr("Add"), "icon": rootTestView.plusIcon, "value": 0, "disabled": true, "hidden": false, "counter": 0 })
                    append({ "name": qsTr("Panel"), "icon": rootTestView.openIcon, "value": 5, "disabled": false, "hidden": false, "counter": 0 })
                    append({ "name": qsTr("Loop"), "icon": rootTestView.openIcon, "value": 6, "disabled": false, "hidden": false, "counter": 0 })
                    append({ "name": qsTr("Area"), "icon": rootTestView.openIcon, "value": 0, "disabled": false, "hidden": true, "counter": 0 })
                    append({ "name": qsTr("Device blablabla"), "icon": rootTestView.openIcon, "value": 0, "disabled": false, "hidden": false, "counter": 0 })
                }
            }
            onCurrentIndexChanged: console.debug("Submenuindex changed", currentIndex,
                                                 currentIndex >= 0 ? getRoles(currentIndex).value : "")
            onSelected: function (index, value) { console.debug("Submenu selected", index, value) }
        }
    }

    Item {
        Component.onCompleted: width = contextualMenuLeftAdd.autoWidth()
        height: 400
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        NavMenu {
            id: contextualMenuLeftAdd
            anchors.fill: parent
            listModel: navModel
            showLabels: true
            showHeaderLabel: false
            itemBackgroundColor: "transparent"
            headerColor: "transparent"
            backgroundOpacity: 0.7
            expanded: false
            autoCollapse: true
            headerHeight: 80
            itemHeight: 50
            iconColor: String(Style.material.accent)
            expandUp: true
            iconsOpacity: 0.3
        }
    }

    Item {
        Component.onCompleted: width = contextualMenuAdd.autoWidth()
        height: 400
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        NavMenu {
            id: contextualMenuAdd
            anchors.fill: parent
            listModel: navModel
            showLabels: true
            showHeaderLabel: false
            itemBackgroundColor: "transparent"
            headerColor: "transparent"
            backgroundOpacity: 0.7
            expanded: false
            autoCollapse: true
            headerHeight: 80
            itemHeight: 50
            iconColor: String(Style.material.accent)
            expandUp: true
            iconLeft: true
            iconsOpacity: 0.3
        }
    }
}
