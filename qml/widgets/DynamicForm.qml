import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import Defines 1.0
import Tools 1.0
import tools
import "qrc:/tools/common.js" as Common

// A form drawn from `model`: an array of rows, each a label and a line of typed controls.
// Values travel as text. Only the user's edits raise dataUpdated/dataChanged; a value set
// from code (setData, setValue) never does.
Item {
    id: form

    property var model: []
    property bool editMode: true
    property int delegateHeight: 30
    property int heightPadding: 5
    property int labelMaxWidth: 0
    property color labelColor: "transparent"
    property color itemColor: "transparent"
    property bool allowDataSignal: true
    // The label column: as wide as the widest shown label, yet no more than a share of the
    // form, so the controls keep their room on a small window; longer labels wrap.
    readonly property real labelWidth: Math.min(labelMaxWidth + 15, Math.max(150, view.width * 0.4))
    readonly property alias rows: rowModel
    // What a label's info icon takes at the right of its cell.
    readonly property int infoRoom: 30

    signal dataUpdated(var index, var value)
    signal dataChanged(var index, var value)
    signal modelUpdated

    readonly property var rowDefaults: ({
        "label": "",
        "key": "",
        "info": "",
        "color": "transparent",
        "hide": false,
        "rowSpacing": 0
    })
    readonly property var itemDefaults: ({
        "type": 0,
        "key": "",
        "value": "",
        "disabled": false,
        "hide": false,
        "color": "transparent",
        "itemWidth": 0,
        "itemHeight": 0,
        "iconSize": 0,
        "visibleItems": "",
        "regExp": "",
        "min": -1,
        "max": -1,
        "maxLength": -1,
        "tip": "",
        "errorTip": "",
        "leftText": "",
        "rightText": "",
        "offText": "",
        "onText": "",
        "numeric": false
    })

    function fillDefaults(object, defaults) {
        for (var key in defaults) {
            if (object[key] === undefined)
                object[key] = defaults[key]
        }
    }

    function updateModel() {
        rowModel.clear()
        var rows = model ? model : []
        for (var r = 0; r < rows.length; ++r) {
            var row = rows[r]
            fillDefaults(row, rowDefaults)
            if (row.textColor === undefined)
                row.textColor = String(Style.label.color)
            if (row.content === undefined)
                row.content = []
            for (var c = 0; c < row.content.length; ++c) {
                var item = row.content[c]
                fillDefaults(item, itemDefaults)
                if (item.textColor === undefined)
                    item.textColor = String(Style.label.color)
                if (item.list === undefined)
                    item.list = []
                if (typeof item.value === "number" || typeof item.value === "boolean")
                    item.value = String(item.value)
            }
            if (!row.labelHeight)
                row.labelHeight = delegateHeight
            rowModel.append(row)
        }
        measureLabels()
        modelUpdated()
    }

    // Over the shown rows with controls: a hidden row or a section title (a line of its own)
    // does not widen the label column.
    function measureLabels() {
        var widest = 0
        var tallest = 0
        for (var r = 0; r < rowModel.count; ++r) {
            var row = rowModel.get(r)
            var label = row.label
            if (!label || row.hide || !row.content || row.content.count === 0)
                continue
            widest = Math.max(widest, Common.textWidth(label, Style.font.pixelSize) + (row.info ? infoRoom : 0))
            tallest = Math.max(tallest, Common.textHeight(label, Style.font.pixelSize))
        }
        labelMaxWidth = widest
        delegateHeight = Math.max(30 + heightPadding, tallest)
    }

    function notFound() {
        return { "row": -1, "col": -1 }
    }

    function getIndex(key, value) {
        for (var r = 0; r < rowModel.count; ++r) {
            var row = rowModel.get(r)
            if (row[key] === value)
                return { "row": r, "col": -1 }
            var content = row.content
            for (var c = 0; content && c < content.count; ++c) {
                if (content.get(c)[key] === value)
                    return { "row": r, "col": c }
            }
        }
        return notFound()
    }

    function resolve(index) {
        return Common.isObject(index) ? index : getIndex("key", index)
    }

    // The internal element at the index, or null.
    function element(index) {
        if (index.row < 0 || index.row >= rowModel.count)
            return null
        var row = rowModel.get(index.row)
        if (index.col === -1)
            return row
        if (!row.content || index.col < 0 || index.col >= row.content.count)
            return null
        return row.content.get(index.col)
    }

    function getData(index, key) {
        var place = element(resolve(index))
        return place ? place[key] : undefined
    }

    function setData(index, key, value) {
        var at = resolve(index)
        var place = element(at)
        if (!place || place[key] === value)
            return
        var allowed = allowDataSignal
        allowDataSignal = false
        var change = {}
        change[key] = value
        if (at.col === -1) {
            rowModel.set(at.row, change)
            if (key === "hide")
                Qt.callLater(measureLabels)
        }
        else
            rowModel.get(at.row).content.set(at.col, change)
        var external = model && model[at.row]
        if (external && at.col !== -1)
            external = external.content ? external.content[at.col] : undefined
        if (external)
            external[key] = value
        allowDataSignal = allowed
    }

    function getValue(index) {
        return getData(index, "value")
    }

    function setValue(index, value) {
        if (value === undefined)
            return
        setData(index, "value", value === null ? "" : String(value))
    }

    function getKeys() {
        return Common.getValuesByKey(model, "key")
    }

    // A control's report: store first, then tell the caller.
    function report(index, value) {
        if (value !== undefined)
            setValue(index, value)
        if (allowDataSignal)
            dataUpdated(index, value)
    }

    function reportTyping(index, value) {
        if (allowDataSignal)
            dataChanged(index, value)
    }

    // Combo entries: an element's value is its "value" when given, else its position in the
    // whole list; "visibleItems" (comma-separated values) narrows what is offered.
    function comboEntries(list, visibleItems) {
        var offered = []
        var visible = visibleItems ? String(visibleItems).split(",") : []
        var count = list ? (list.count !== undefined ? list.count : list.length) : 0
        for (var i = 0; i < count; ++i) {
            var entry = list.get !== undefined ? list.get(i) : list[i]
            var value = entry.value !== undefined && entry.value !== null && String(entry.value) !== ""
                    ? String(entry.value) : String(i)
            if (visible.length === 0 || visible.indexOf(value) !== -1)
                offered.push({ "text": entry.text, "value": value })
        }
        return offered
    }

    function comboIndexOf(entries, value) {
        for (var i = 0; i < entries.length; ++i) {
            if (entries[i].value !== "" && value !== "" && !isNaN(Number(entries[i].value))
                    && Number(entries[i].value) === Number(value))
                return i
        }
        return -1
    }

    Component.onCompleted: updateModel()

    Connections {
        target: Style
        function onFontChanged() {
            form.measureLabels()
        }
    }

    Tools {
        id: formTools
    }

    ListModel {
        id: rowModel
        dynamicRoles: true
    }

    Flickable {
        id: view
        anchors.fill: parent
        clip: true
        // Rows wrap their controls into the width: nothing to scroll sideways to.
        contentWidth: width
        contentHeight: column.height
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            width: view.contentWidth

            Repeater {
                model: rowModel

                delegate: Item {
                    id: rowItem

                    readonly property int rowIndex: index
                    readonly property bool section: model.content === undefined || model.content === null
                                                    || model.content.count === 0
                    readonly property real lineHeight: model.labelHeight
                    readonly property var contentModel: model.content

                    objectName: "row_" + (model.key !== "" ? model.key : index)
                    width: column.width
                    // As high as its label and its lines of controls, wrapped ones included; whole
                    // pixels, so the rows below keep their separator lines on the pixel grid.
                    height: model.hide ? 0 : Math.ceil(Math.max(model.labelHeight, labelText.implicitHeight + 2 * form.heightPadding,
                                                                rowItem.section ? 0 : controls.height))
                    visible: !model.hide
                    clip: true

                    Rectangle {
                        id: labelCell
                        width: rowItem.section ? rowItem.width : form.labelWidth
                        height: parent.height
                        color: !Qt.colorEqual(model.color, "transparent") ? model.color
                                                                           : (rowItem.section ? Qt.darker(form.labelColor, 1.3)
                                                                                              : form.labelColor)

                        Text {
                            id: labelText
                            anchors.left: parent.left
                            anchors.leftMargin: 5
                            anchors.verticalCenter: parent.verticalCenter
                            // `form` reads null while a closing dialog lets go of its rows.
                            width: parent.width - 10 - (info.visible && form ? form.infoRoom : 0)
                            wrapMode: Text.Wrap
                            text: model.label
                            color: model.textColor
                            font.family: Style.font.family
                            font.pixelSize: Style.font.pixelSize
                            font.bold: rowItem.section
                            font.italic: rowItem.section
                        }

                        Icon {
                            id: info
                            objectName: "info"
                            visible: model.info !== ""
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            width: 40
                            height: 40
                            iconMargins: 20
                            clickable: true
                            borderWidth: 0
                            color: "blue"
                            source: "qrc:/resources/icons/miscellaneous/info.svg"
                            toolTipMsg: model.info
                            toolTipTimeout: 2500
                            onClicked: showToolTip()
                        }
                    }

                    Rectangle {
                        anchors.left: labelCell.right
                        anchors.right: parent.right
                        height: parent.height
                        color: form.itemColor
                        visible: !rowItem.section

                        // Controls that do not fit beside each other go on to the next line.
                        Flow {
                            id: controls
                            x: 5
                            width: parent.width - 10
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: model.rowSpacing

                            Repeater {
                                model: rowItem.contentModel

                                // One line high at least, with the control centred on it.
                                delegate: Item {
                                    width: itemLoader.width
                                    height: Math.max(rowItem.lineHeight, itemLoader.height)
                                    visible: !model.hide && itemLoader.status === Loader.Ready

                                Loader {
                                    id: itemLoader

                                    readonly property var place: ({ "row": rowItem.rowIndex, "col": index })
                                    readonly property var itemData: model
                                    readonly property int siblings: rowItem.contentModel ? rowItem.contentModel.count : 0
                                    readonly property int type: model.type
                                    // The room of a line: no control grows past it.
                                    readonly property real maxWidth: controls.width

                                    objectName: "item_" + (model.key !== "" ? model.key : rowItem.rowIndex + "_" + index)
                                    visible: !model.hide && status === Loader.Ready
                                    enabled: form.editMode && !model.disabled
                                    anchors.verticalCenter: parent.verticalCenter
                                    sourceComponent: {
                                        switch (type) {
                                        case Defines.DynamicForm.Label: return labelControl
                                        case Defines.DynamicForm.EditBox: return editBoxControl
                                        case Defines.DynamicForm.Switch: return switchControl
                                        case Defines.DynamicForm.CheckBox: return checkBoxControl
                                        case Defines.DynamicForm.Icon: return iconControl
                                        case Defines.DynamicForm.SwitchText: return switchTextControl
                                        case Defines.DynamicForm.ComboBox: return comboBoxControl
                                        case Defines.DynamicForm.ColorPicker: return colorPickerControl
                                        case Defines.DynamicForm.ToggleText: return toggleTextControl
                                        case Defines.DynamicForm.Button: return buttonControl
                                        case Defines.DynamicForm.ItemSection: return null
                                        }
                                        console.warn("Unknown component type", type)
                                        return null
                                    }
                                }
                                }
                            }
                        }
                    }

                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 1
                        color: Style.list.separatorColor
                    }
                }
            }
        }
    }

    Component {
        id: labelControl

        Rectangle {
            readonly property var item: parent.itemData
            width: Math.min(labelText.implicitWidth + 4, parent.maxWidth)
            height: Math.max(form.delegateHeight / 1.2, labelText.height)
            clip: true
            Component.onCompleted: {
                color = item.color
                labelText.color = item.textColor
            }

            Text {
                id: labelText
                anchors.verticalCenter: parent.verticalCenter
                x: 2
                width: parent.width - 4
                // A long value (a file path) wraps anywhere rather than leave the form.
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                text: parent.item.value
                // Values are data (descriptions, names), never markup.
                textFormat: Text.PlainText
                font.family: Style.font.family
                font.pixelSize: Style.font.pixelSize
            }
        }
    }

    Component {
        id: iconControl

        Icon {
            readonly property var item: parent.itemData
            width: item.iconSize ? item.iconSize : form.delegateHeight / 1.3
            height: width
            clip: true
            source: item.value
            color: Qt.colorEqual(item.color, "transparent") ? Style.icon.color : item.color
        }
    }

    Component {
        id: editBoxControl

        EditBox {
            readonly property var item: parent.itemData
            readonly property var place: parent.place
            readonly property bool alone: parent.siblings === 1
            readonly property bool ranged: item.min !== -1 || item.max !== -1

            width: Math.min(parent.maxWidth, item.itemWidth ? item.itemWidth : (alone ? parent.maxWidth : 150))
            // A text that wraps makes the box higher, so all of it shows.
            height: item.itemHeight ? item.itemHeight : Math.max(form.delegateHeight / 1.2, implicitHeight)
            clip: true
            activeFocusOnTab: true
            text: item.value
            tip: item.tip
            errorTip: item.errorTip
            password: item.password === true
            keepOutOfRange: item.keepOutOfRange === true
            // -1 leaves that side open.
            minValue: ranged && item.min !== -1 ? parseInt(item.min) : undefined
            maxValue: ranged && item.max !== -1 ? parseInt(item.max) : undefined
            validator: ranged ? EditBox.OnlyNumbers : EditBox.RegEpresion
            regExpValidator: item.regExp !== "" ? new RegExp(item.regExp) : undefined
            Component.onCompleted: {
                if (item.maxLength !== -1)
                    maximumLength = item.maxLength
            }
            onEditFinished: form.report(place, text)
            onEditChanged: form.reportTyping(place, text)
        }
    }

    Component {
        id: switchControl

        Switch {
            id: control
            readonly property var item: parent.itemData
            readonly property var place: parent.place
            readonly property real trackHeight: form.delegateHeight / 1.5

            clip: true
            activeFocusOnTab: true
            padding: 0
            implicitWidth: 2 * trackHeight
            implicitHeight: trackHeight
            // Follows the value only at creation.
            Component.onCompleted: checked = item.value === "true"
            onToggled: form.report(place, checked ? "true" : "false")

            indicator: Rectangle {
                width: 2 * control.trackHeight
                height: control.trackHeight
                radius: height / 2
                color: !control.enabled ? "lightgrey" : (control.checked ? Style.material.accent : "white")
                border.color: control.checked ? Style.material.accent : "lightgrey"

                Rectangle {
                    objectName: "knob"
                    width: parent.height / 1.2
                    height: width
                    radius: width / 2
                    anchors.verticalCenter: parent.verticalCenter
                    x: control.checked ? parent.width - width - (parent.height - height) / 2 : (parent.height - height) / 2
                    color: !control.enabled ? "grey" : (control.down ? "lightgrey" : "white")
                    border.color: !control.checked ? "grey"
                                                   : (control.down ? Style.material.accent : Qt.lighter(Style.material.accent, 1.3))
                }
            }
            contentItem: Item {}
        }
    }

    Component {
        id: checkBoxControl

        CheckBox {
            readonly property var item: parent.itemData
            readonly property var place: parent.place
            clip: true
            activeFocusOnTab: true
            checked: item.value === "true"
            onToggled: form.report(place, checked ? "true" : "false")
        }
    }

    Component {
        id: switchTextControl

        SwitchText {
            readonly property var item: parent.itemData
            readonly property var place: parent.place
            clip: true
            activeFocusOnTab: true
            leftText: item.leftText
            rightText: item.rightText
            checked: item.value === "true"
            onToggled: form.report(place, checked ? "true" : "false")
        }
    }

    Component {
        id: toggleTextControl

        ToggleText {
            readonly property var item: parent.itemData
            readonly property var place: parent.place
            clip: true
            activeFocusOnTab: true
            onText: item.onText
            offText: item.offText
            checked: item.value === "true"
            onToggled: form.report(place, checked ? "true" : "false")
        }
    }

    Component {
        id: comboBoxControl

        ComboBox {
            id: combo
            readonly property var item: parent.itemData
            readonly property var place: parent.place
            readonly property var entries: form.comboEntries(item.list, item.visibleItems)
            readonly property string value: item.value

            function applyValue() {
                var at = form.comboIndexOf(entries, value)
                if (at !== -1)
                    currentIndex = at
            }

            clip: true
            activeFocusOnTab: true
            // Wide enough for its longest entry in the current language, within the line.
            implicitContentWidthPolicy: ComboBox.WidestText
            width: Math.min(parent.maxWidth, Math.max(item.itemWidth, implicitWidth))
            height: form.delegateHeight
            font.pixelSize: Style.font.pixelSize
            textRole: "text"
            valueRole: "value"
            model: entries
            // After the box has taken the new entries (it resets its index then).
            onModelChanged: applyValue()
            onValueChanged: applyValue()
            Component.onCompleted: applyValue()
            onActivated: index => form.report(place, entries[index].value)
        }
    }

    Component {
        id: colorPickerControl

        Rectangle {
            id: square
            readonly property var item: parent.itemData
            readonly property var place: parent.place

            width: form.delegateHeight - 5
            height: width
            border.width: 1
            border.color: "grey"
            activeFocusOnTab: true
            clip: true
            Component.onCompleted: color = item.value

            function pick(chosen) {
                color = chosen
                form.report(place, formTools.toRGB(chosen))
            }

            TapHandler {
                enabled: square.enabled
                onTapped: {
                    colorDialog.selectedColor = square.color
                    colorDialog.open()
                }
            }

            ColorDialog {
                id: colorDialog
                onAccepted: square.pick(selectedColor)
            }
        }
    }

    Component {
        id: buttonControl

        Button {
            readonly property var item: parent.itemData
            readonly property var place: parent.place
            clip: true
            activeFocusOnTab: true
            text: item.value
            font.pixelSize: Style.font.pixelSize
            width: Math.min(implicitWidth, parent.maxWidth)
            height: form.delegateHeight / 1.2
            onClicked: form.report(place, undefined)
        }
    }
}
