import QtQuick
import QtTest
import QtQuick.Controls.Material
import tools
import Defines 1.0
import widgets

Item {
    id: root
    width: 900
    height: 700

    Component {
        id: formComponent
        DynamicForm {
            anchors.fill: parent
        }
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }
    // A form as narrow as a dialog on a small window.
    Item {
        id: narrow
        width: 420
        height: 700
    }
    TextMetrics { id: metrics }

    TestCase {
        id: testCase
        name: "DynamicForm"
        when: windowShown

        function initTestCase() {
            Style.material.theme = Material.Light
        }

        property var form: null
        property var updated: null
        property var changed: null

        function sampleModel() {
            return [
                { "label": "Section" },
                { "label": "Name", "key": "nameRow", "content": [
                    { "type": Defines.DynamicForm.EditBox, "key": "name", "value": "Hall" } ] },
                { "label": "Count", "key": "count", "content": [
                    { "type": Defines.DynamicForm.EditBox, "key": "count", "value": 3, "min": 1, "max": 16 } ] },
                { "label": "Options", "content": [
                    { "type": Defines.DynamicForm.Switch, "key": "switch", "value": "false" },
                    { "type": Defines.DynamicForm.CheckBox, "key": "check", "value": false },
                    { "type": Defines.DynamicForm.SwitchText, "key": "switchText", "value": "false",
                      "leftText": "Manual", "rightText": "Auto" },
                    { "type": Defines.DynamicForm.ToggleText, "key": "toggle", "value": "false",
                      "offText": "Off", "onText": "On" } ] },
                { "label": "Mode", "content": [
                    { "type": Defines.DynamicForm.ComboBox, "key": "mode", "value": "1",
                      "list": [ { "text": "Zero" }, { "text": "One" }, { "text": "Two" }, { "text": "Ten", "value": "10" } ] } ] },
                { "label": "Show", "content": [
                    { "type": Defines.DynamicForm.Label, "key": "label", "value": "text" },
                    { "type": Defines.DynamicForm.Button, "key": "button", "value": "Press" },
                    { "type": Defines.DynamicForm.ColorPicker, "key": "colour", "value": "#ff0000" },
                    { "type": Defines.DynamicForm.Icon, "key": "icon",
                      "value": "qrc:/resources/icons/miscellaneous/info.svg" } ] }
            ]
        }

        // The model is given by assignment, as a binding would: initial properties of
        // createObject would hand the form a copy.
        function build(model, properties) {
            form = createTemporaryObject(formComponent, root, properties || {})
            verify(form)
            form.model = model
            form.updateModel()
            // Rows are placed when the view is laid out before the next frame.
            waitForRendering(form)
            updated = createTemporaryObject(spyComponent, testCase, { target: form, signalName: "dataUpdated" })
            changed = createTemporaryObject(spyComponent, testCase, { target: form, signalName: "dataChanged" })
            return form
        }

        function control(key) {
            var loader = findChild(form, "item_" + key)
            verify(loader, "no control " + key)
            return loader.item
        }

        function test_defaultsReachTheCallersModel() {
            var model = sampleModel()
            build(model)
            compare(model[0].content.length, 0)
            compare(model[0].hide, false)
            // A build gives rows the height the previous build measured (30 + padding here).
            compare(model[1].labelHeight, 30 + form.heightPadding)
            compare(model[2].content[0].value, "3")
            compare(model[3].content[1].value, "false")
            compare(model[1].content[0].min, -1)
            compare(model[1].content[0].maxLength, -1)
            compare(model[1].content[0].disabled, false)
            compare(model[4].content[0].visibleItems, "")
        }

        function test_rowFoundBeforeItsItem() {
            build(sampleModel())
            compare(form.getIndex("key", "count"), { "row": 2, "col": -1 })
            compare(form.getIndex("key", "name"), { "row": 1, "col": 0 })
            compare(form.getIndex("key", "missing"), { "row": -1, "col": -1 })
            compare(form.getIndex("value", "Press"), { "row": 5, "col": 1 })
        }

        function test_codeWritesRaiseNoSignal() {
            var model = sampleModel()
            build(model)
            form.setValue("name", "Lobby")
            form.setData("check", "value", "true")
            form.setValue(form.getIndex("key", "mode"), 2)
            compare(form.getValue("name"), "Lobby")
            compare(model[1].content[0].value, "Lobby")
            compare(form.getData("check", "value"), "true")
            compare(form.getValue("mode"), "2")
            compare(control("name").text, "Lobby")
            compare(updated.count, 0)
            compare(changed.count, 0)
        }

        function test_missingPlacesDoNothing() {
            build(sampleModel())
            compare(form.getData("missing", "value"), undefined)
            form.setData("missing", "value", "x")
            form.setValue({ "row": 0, "col": 0 }, "x")
            compare(form.getData({ "row": 0, "col": 0 }, "value"), undefined)
            compare(form.getData({ "row": 99, "col": -1 }, "label"), undefined)
        }

        function test_setValueTextForms_data() {
            return [
                { tag: "undefined ignored", value: undefined, expected: "Hall" },
                { tag: "null empties", value: null, expected: "" },
                { tag: "number as text", value: 12, expected: "12" },
                { tag: "boolean as text", value: true, expected: "true" }
            ]
        }
        function test_setValueTextForms(data) {
            build(sampleModel())
            form.setValue("name", data.value)
            compare(form.getValue("name"), data.expected)
        }

        function test_controlsFollowValues_data() {
            return [
                { tag: "check box", key: "check", value: "true", shown: function (c) { return c.checked } },
                { tag: "switch text", key: "switchText", value: "true", shown: function (c) { return c.checked } },
                { tag: "toggle text", key: "toggle", value: "true", shown: function (c) { return c.checked } },
                { tag: "combo box", key: "mode", value: "10", shown: function (c) { return c.currentText === "Ten" } },
                { tag: "edit box", key: "name", value: "Lobby", shown: function (c) { return c.text === "Lobby" } },
                { tag: "label", key: "label", value: "other", shown: function (c) { return c.children[0].text === "other" } }
            ]
        }
        function test_controlsFollowValues(data) {
            build(sampleModel())
            form.setValue(data.key, data.value)
            verify(data.shown(control(data.key)))
        }

        function test_switchKeepsItsPosition() {
            build(sampleModel())
            form.setValue("switch", "true")
            verify(!control("switch").checked)
            compare(form.getValue("switch"), "true")
        }

        function test_userTogglesAreStoredThenReported_data() {
            return [
                { tag: "switch", key: "switch" },
                { tag: "check box", key: "check" },
                { tag: "switch text", key: "switchText" },
                { tag: "toggle text", key: "toggle" }
            ]
        }
        function test_userTogglesAreStoredThenReported(data) {
            var model = sampleModel()
            build(model)
            var c = control(data.key)
            mouseClick(c)
            compare(updated.count, 1)
            compare(updated.signalArguments[0][0], form.getIndex("key", data.key))
            compare(updated.signalArguments[0][1], "true")
            compare(form.getValue(data.key), "true")
        }

        function test_comboEntriesAndValues() {
            var model = [ { "label": "Pick", "content": [
                { "type": Defines.DynamicForm.ComboBox, "key": "pick", "value": "2", "visibleItems": "2,3",
                  "list": [ { "text": "a" }, { "text": "b" }, { "text": "c" }, { "text": "d" }, { "text": "x", "value": "abc" } ] } ] } ]
            build(model)
            var combo = control("pick")
            compare(combo.count, 2)
            compare(combo.currentText, "c")
            combo.popup.open()
            combo.currentIndex = 1
            combo.activated(1)
            compare(updated.signalArguments[0][1], "3")
            compare(form.getValue("pick"), "3")
            // A value no offered entry has leaves the current entry alone.
            form.setValue("pick", "7")
            compare(combo.currentText, "d")
            form.setData("pick", "visibleItems", "")
            compare(combo.count, 5)
            form.setValue("pick", "3")
            compare(combo.currentText, "d")
            // Values that are not numbers are never preselected.
            form.setValue("pick", "abc")
            compare(combo.currentText, "d")
        }

        function test_buttonReportsNoValue() {
            build(sampleModel())
            mouseClick(control("button"))
            compare(updated.count, 1)
            compare(updated.signalArguments[0][1], undefined)
            compare(control("button").text, "Press")
            compare(form.getValue("button"), "Press")
        }

        function test_editBoxReports() {
            build(sampleModel())
            var box = control("name")
            findChild(box, "input").forceActiveFocus()
            keyClick(Qt.Key_End)
            keyClick("s")
            compare(changed.count, 1)
            compare(changed.signalArguments[0][1], "Halls")
            compare(form.getValue("name"), "Hall")
            keyClick(Qt.Key_Return)
            compare(updated.count, 1)
            compare(form.getValue("name"), "Halls")
        }

        function test_unknownTypesShowNothing_data() {
            return [
                { tag: "image", type: Defines.DynamicForm.Image, logged: true },
                { tag: "row", type: Defines.DynamicForm.Row, logged: true },
                { tag: "default", type: Defines.DynamicForm.Default, logged: true },
                { tag: "outside the table", type: 42, logged: true },
                { tag: "item section", type: Defines.DynamicForm.ItemSection, logged: false }
            ]
        }
        function test_unknownTypesShowNothing(data) {
            if (data.logged)
                ignoreWarning(new RegExp("Unknown component type " + data.type))
            build([ { "label": "Odd", "content": [ { "type": data.type, "key": "odd" } ] } ])
            var loader = findChild(form, "item_odd")
            compare(loader.item, null)
            verify(!loader.visible)
        }

        function test_viewModeDisablesButShows() {
            build(sampleModel(), { editMode: false })
            var keys = ["name", "switch", "check", "switchText", "toggle", "mode", "button"]
            for (var i = 0; i < keys.length; ++i)
                verify(!control(keys[i]).enabled, keys[i])
            form.setValue("check", "true")
            verify(control("check").checked)
            form.setValue("name", "Stair")
            compare(control("name").text, "Stair")
        }

        function test_sectionTitleSpansTheRow() {
            build(sampleModel())
            var row = findChild(form, "row_0")
            compare(row.section, true)
            compare(row.children[0].width, row.width)
            verify(row.children[0].children[0].font.bold)
        }

        // In a narrow form a long label wraps, controls that do not fit beside each other go on
        // to the next line, none reaches past the form, and a list shows its longest entry whole.
        function test_narrowFormKeepsEveryControlInside() {
            form = createTemporaryObject(formComponent, narrow)
            form.model = [
                { "label": "Ignore panel software version constraint", "key": "longRow", "content": [
                    { "type": Defines.DynamicForm.Switch, "key": "ignore", "value": "false" } ] },
                { "label": "Panel", "key": "panelRow", "content": [
                    { "type": Defines.DynamicForm.Label, "key": "describe", "value": "Panel description" },
                    { "type": Defines.DynamicForm.EditBox, "key": "description", "itemWidth": 200 },
                    { "type": Defines.DynamicForm.Label, "key": "contact", "value": "Contact information" },
                    { "type": Defines.DynamicForm.EditBox, "key": "contactBox", "itemWidth": 200 } ] },
                { "label": "Type", "key": "typeRow", "content": [
                    { "type": Defines.DynamicForm.ComboBox, "key": "kind", "itemWidth": 100, "value": "1",
                      "list": [ { "text": "MCP" }, { "text": "Déclencheur manuel" } ] },
                    { "type": Defines.DynamicForm.Button, "key": "refresh", "value": "Refresh" } ] }
            ]
            form.updateModel()
            waitForRendering(form)
            var keys = ["ignore", "describe", "description", "contact", "contactBox", "kind", "refresh"]
            for (var i = 0; i < keys.length; ++i) {
                var loader = findChild(form, "item_" + keys[i])
                var left = loader.mapToItem(form, 0, 0).x
                verify(left >= 0 && left + loader.width <= form.width + 0.5,
                       keys[i] + " at " + left + " width " + loader.width + " in " + form.width)
            }
            verify(findChild(form, "row_longRow").height > form.delegateHeight + 5, "the long label wraps onto a second line")
            verify(findChild(form, "row_panelRow").height >= 2 * form.delegateHeight, "the panel row takes two lines")
            var combo = control("kind")
            metrics.font = combo.font
            metrics.text = "Déclencheur manuel"
            verify(combo.width - combo.leftPadding - combo.rightPadding >= metrics.advanceWidth,
                   "the list is " + combo.width + " wide for an entry of " + metrics.advanceWidth)
        }

        // A text that wraps in its edit box makes the box and its row grow to show all of it.
        function test_wrappedTextShowsWhole() {
            build([ { "label": "Panel", "key": "panelRow", "content": [
                { "type": Defines.DynamicForm.EditBox, "key": "name", "value": "Main Panel East Wing" },
                { "type": Defines.DynamicForm.Label, "key": "after", "value": "x" } ] } ])
            var input = findChild(control("name"), "input")
            verify(input.contentHeight > 1.5 * input.font.pixelSize, "the name wraps")
            verify(input.contentHeight <= input.height + 0.5, "the box holds " + input.contentHeight + " in " + input.height)
            var box = findChild(form, "item_name")
            verify(box.mapToItem(findChild(form, "row_panelRow"), 0, 0).y + box.height <= findChild(form, "row_panelRow").height + 0.5,
                   "the row holds the box")
        }

        function test_hiddenRowTakesNoRoom() {
            build(sampleModel())
            form.setData("count", "hide", true)
            var row = findChild(form, "row_count")
            compare(row.height, 0)
            verify(!row.visible)
        }

        // -1 leaves a side open: a box with only a lower bound takes any larger number.
        function test_singleBoundLeavesTheOtherSideOpen() {
            build([ { "label": "Delay", "content": [
                { "type": Defines.DynamicForm.EditBox, "key": "delay", "value": "5", "min": 1, "max": -1 } ] } ])
            var box = control("delay")
            compare(box.minValue, 1)
            compare(box.maxValue, undefined)
            compare(box.tip, "1-")
            box.forceActiveFocus()
            keyClick(Qt.Key_Return)
            var input = findChild(box, "input")
            input.selectAll()
            keyClick("5"); keyClick("0"); keyClick("0")
            keyClick(Qt.Key_Return)
            compare(form.getValue("delay"), "500")
        }

        function test_passwordItemIsMasked() {
            build([ { "label": "Login", "content": [
                { "type": Defines.DynamicForm.EditBox, "key": "psw", "value": "s3cret", "password": true },
                { "type": Defines.DynamicForm.EditBox, "key": "user", "value": "ann" } ] } ])
            compare(findChild(control("psw"), "input").echoMode, TextInput.Password)
            compare(findChild(control("user"), "input").echoMode, TextInput.Normal)
            compare(form.getValue("psw"), "s3cret")
        }

        function test_getKeys() {
            build(sampleModel())
            compare(form.getKeys(), ["nameRow", "name", "count", "count", "switch", "check", "switchText", "toggle",
                                     "mode", "label", "button", "colour", "icon"])
        }

        function test_screenshot() {
            build(sampleModel().concat([ { "label": "Hint", "info": "Explains the row", "content": [
                { "type": Defines.DynamicForm.EditBox, "key": "hint", "tip": "type here" } ] } ]))
            verify(screenshots.save(form, "form"))
        }
    }
}
