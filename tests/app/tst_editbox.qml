import QtQuick
import QtTest
import widgets

Item {
    id: root
    width: 400
    height: 200

    Component {
        id: boxComponent
        EditBox {
            width: 150
            height: 30
        }
    }

    EditBox {
        id: other
        y: 100
        width: 150
        height: 30
    }

    TestCase {
        id: testCase
        name: "EditBox"
        when: windowShown

        function makeBox(properties) {
            var box = createTemporaryObject(boxComponent, root, properties)
            verify(box)
            return box
        }

        function input(box) {
            return findChild(box, "input")
        }

        function spies(box) {
            return {
                finished: createTemporaryObject(spyComponent, testCase, { target: box, signalName: "editFinished" }),
                changed: createTemporaryObject(spyComponent, testCase, { target: box, signalName: "editChanged" })
            }
        }

        Component {
            id: spyComponent
            SignalSpy {}
        }

        function typeText(text) {
            for (var i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        function typeInto(box, text) {
            input(box).forceActiveFocus()
            input(box).selectAll()
            typeText(text)
        }

        function leave() {
            other.forceActiveFocus()
        }

        function test_rangeHint_data() {
            return [
                { tag: "both", min: 1, max: 250, tip: "1-250" },
                { tag: "minimum only", min: 0, max: undefined, tip: "0-" },
                { tag: "maximum only", min: undefined, max: 100, tip: "-100" },
                { tag: "equal", min: 5, max: 5, tip: "5" },
                { tag: "none", min: undefined, max: undefined, tip: "" }
            ]
        }
        function test_rangeHint(data) {
            var box = makeBox({ minValue: data.min, maxValue: data.max })
            compare(box.tip, data.tip)
        }

        function test_callerTipWins() {
            compare(makeBox({ minValue: 1, maxValue: 9, tip: "count" }).tip, "count")
        }

        function test_maximumLengthFollowsMaxValue_data() {
            return [
                { tag: "four digits", max: 1000, typed: "", shrunk: undefined, length: 4, valid: true },
                { tag: "three digits", max: 250, typed: "", shrunk: undefined, length: 3, valid: true },
                // A limit that follows another box never cuts what was typed: it stays, shown out of range.
                { tag: "maximum shrinks below the text typed", max: 99, typed: "12", shrunk: 9, length: 2,
                  valid: false }
            ]
        }
        function test_maximumLengthFollowsMaxValue(data) {
            var box = makeBox({ minValue: 1, maxValue: data.max, validator: EditBox.OnlyNumbers, keepOutOfRange: true })
            if (data.typed !== "") {
                typeInto(box, data.typed)
                leave()
            }
            if (data.shrunk !== undefined)
                box.maxValue = data.shrunk
            compare(box.text, data.typed)
            compare(box.maximumLength, data.length)
            compare(box.valid, data.valid)
        }

        function test_outOfRangeIsRedAndPutBack() {
            var box = makeBox({ text: "5", minValue: 1, maxValue: 16, validator: EditBox.OnlyNumbers })
            var spy = spies(box)
            typeInto(box, "17")
            compare(box.text, "17")
            verify(Qt.colorEqual(input(box).color, "red"))
            verify(spy.changed.count > 0)
            leave()
            compare(box.text, "5")
            compare(spy.finished.count, 0)
            verify(!Qt.colorEqual(input(box).color, "red"))
        }

        function test_validValueIsAcceptedOnce() {
            var box = makeBox({ text: "5", minValue: 0 })
            var spy = spies(box)
            typeInto(box, "42")
            keyClick(Qt.Key_Return)
            compare(spy.finished.count, 1)
            leave()
            compare(spy.finished.count, 1)
            compare(box.text, "42")
        }

        function test_unchangedValueEmitsNothing() {
            var box = makeBox({ text: "8", minValue: 1, maxValue: 16 })
            var spy = spies(box)
            input(box).forceActiveFocus()
            keyClick(Qt.Key_Return)
            leave()
            compare(spy.finished.count, 0)
        }

        function test_defaultText_data() {
            return [
                { tag: "restores and reports", previous: "7", finished: 1 },
                { tag: "same as before", previous: "2", finished: 0 }
            ]
        }
        function test_defaultText(data) {
            var box = makeBox({ text: data.previous, defaultText: 2, minValue: 1, maxValue: 16,
                                validator: EditBox.OnlyNumbers })
            var spy = spies(box)
            input(box).forceActiveFocus()
            input(box).selectAll()
            keyClick(Qt.Key_Delete)
            compare(box.text, "")
            keyClick(Qt.Key_Return)
            compare(box.text, "2")
            compare(spy.finished.count, data.finished)
        }

        function test_typeOverStartsANewValue() {
            var box = makeBox({ text: "5" })
            box.forceActiveFocus()
            verify(box.activeFocus)
            keyClick(Qt.Key_7)
            compare(box.text, "7")
            verify(box.textFocus)
        }

        function test_editKeysKeepTheText_data() {
            return [{ tag: "F2", key: Qt.Key_F2 }, { tag: "Return", key: Qt.Key_Return }]
        }
        function test_editKeysKeepTheText(data) {
            var box = makeBox({ text: "5" })
            box.forceActiveFocus()
            keyClick(data.key)
            compare(box.text, "5")
            verify(box.textFocus)
        }

        function test_valueSetFromOutsideIsNotReported() {
            var box = makeBox({ text: "5" })
            var spy = spies(box)
            box.text = "9"
            input(box).forceActiveFocus()
            leave()
            compare(spy.finished.count, 0)
        }

        function test_inputFilters_data() {
            return [
                { tag: "numbers only", validator: EditBox.OnlyNumbers, regExp: undefined, typed: "1a2", expected: "12" },
                { tag: "formatted numbers", validator: EditBox.FormattedNumbers, regExp: undefined, typed: "012.5",
                  expected: "12.5" },
                { tag: "pattern", validator: EditBox.RegEpresion, regExp: /^[A-F]*$/, typed: "AXB", expected: "AB" },
                { tag: "empty pattern takes all", validator: EditBox.RegEpresion, regExp: new RegExp(""), typed: "a b",
                  expected: "a b" }
            ]
        }
        function test_inputFilters(data) {
            var box = makeBox({ validator: data.validator, regExpValidator: data.regExp })
            input(box).forceActiveFocus()
            typeText(data.typed)
            compare(box.text, data.expected)
        }

        function test_passwordIsMasked() {
            var box = makeBox({ text: "secret", password: true })
            compare(input(box).echoMode, TextInput.Password)
            compare(box.text, "secret")
        }

        function test_arrowAndDisabledLook() {
            var box = makeBox({ icon: EditBox.IconRight })
            var arrow = findChild(box, "editArrow")
            verify(arrow.visible)
            compare(arrow.rotation, 180)
            box.enabled = false
            verify(!arrow.visible)
            compare(box.border.width, 0)
            verify(Qt.colorEqual(box.color, "transparent"))
        }
    }
}
