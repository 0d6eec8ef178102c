import QtQuick
import QtTest
import "qrc:/tools/common.js" as Common

TestCase {
    id: testCase
    name: "WidgetView"
    when: windowShown
    width: 1200
    height: 900

    property var view: null
    property var form: null

    function init() {
        view = Common.load_dinamic_obj("qrc:/sources/TestView.qml", testCase)
        verify(view)
        form = findChild(view, "rootSettings")
        verify(form)
        tryVerify(function () { return form.getIndex("key", "switchRow").row !== -1 })
    }

    function cleanup() {
        view.destroy()
        view = null
    }

    function indexOf(key) { return form.getIndex("key", key) }

    function test_startState() {
        compare(form.getData("testRow", "hide"), true)
        compare(form.getIndex("key", "no such key"), { "row": -1, "col": -1 })
        if (screenshots.enabled)
            screenshots.save(view, "widgetview")
    }

    function test_crossItemEffects_data() {
        return [
            { tag: "switch shows result", key: "switchRow", value: "true", target: "testRow", member: "hide", expected: false },
            { tag: "switch hides result", key: "switchRow", value: "false", target: "testRow", member: "hide", expected: true },
            { tag: "colour picker", key: "colorPickerRow", value: "#123456", target: "resultIconRow", member: "color", expected: "#123456" },
            { tag: "combo", key: "comboRow", value: "2", target: "resultComboRow", member: "value", expected: "2" },
            { tag: "switch text hides edit", key: "switchTextRow", value: "false", target: "resultEditRow", member: "hide", expected: true },
            { tag: "switch text disables edit", key: "switchTextEnableRow", value: "false", target: "resultEditRow", member: "disabled", expected: true },
            { tag: "check box shows test title", key: "hideTest", value: "true", target: "testSection", member: "hide", expected: false },
            { tag: "check box hides test title", key: "hideTest", value: "false", target: "testSection", member: "hide", expected: true }
        ]
    }
    function test_crossItemEffects(data) {
        form.dataUpdated(indexOf(data.key), data.value)
        compare(form.getData(data.target, data.member), data.expected)
    }

    function test_resultComboAloneChangesNothingElse() {
        form.dataUpdated(indexOf("resultComboRow"), "0")
        compare(form.getData("comboRow", "value"), "1")
        compare(form.getData("testRow", "hide"), true)
    }

    function test_numericErrorTip_data() {
        return [
            { tag: "5", value: "5", tip: "wrong value" },
            { tag: "50", value: "50", tip: "" },
            { tag: "empty", value: "", tip: "wrong value" },
            { tag: "101", value: "101", tip: "wrong value" },
            { tag: "100", value: "100", tip: "" }
        ]
    }
    function test_numericErrorTip(data) {
        form.dataChanged(indexOf("numericEditBox"), data.value)
        compare(form.getData("numericEditBox", "errorTip"), data.tip)
    }
}
