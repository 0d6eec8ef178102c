import QtQuick
import QtTest
import widgets

Item {
    id: root
    width: 400
    height: 300

    Component {
        id: iconComponent
        Icon {
            width: 40
            height: 40
            source: "qrc:/resources/icons/miscellaneous/info.svg"
        }
    }
    Component {
        id: switchTextComponent
        SwitchText {
            leftText: "Off"
            rightText: "Automatic"
        }
    }
    Component {
        id: toggleTextComponent
        ToggleText {
            onText: "Enabled"
            offText: "Disabled"
        }
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        id: testCase
        name: "SmallWidgets"
        when: windowShown

        function spy(target, signalName) {
            return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
        }

        function test_iconTaps_data() {
            return [
                { tag: "clickable", clickable: true, enabled: true, clicks: 1, opacity: 1 },
                { tag: "not clickable", clickable: false, enabled: true, clicks: 0, opacity: 1 },
                { tag: "disabled", clickable: true, enabled: false, clicks: 0, opacity: 0.3 }
            ]
        }
        function test_iconTaps(data) {
            var icon = createTemporaryObject(iconComponent, root, { clickable: data.clickable, enabled: data.enabled })
            var clicked = spy(icon, "clicked")
            mouseClick(icon)
            compare(clicked.count, data.clicks)
            compare(icon.opacity, data.opacity)
        }

        function test_iconBorderOnlyWhileClickable() {
            var icon = createTemporaryObject(iconComponent, root)
            compare(icon.iconMargins, 0)
            icon.clickable = true
            compare(icon.iconMargins, icon.borderWidth)
            verify(Qt.colorEqual(icon.borderColor, "#a0a0a0"))
            icon.backgroundColor = "#808080"
            verify(Qt.colorEqual(icon.borderColor, Qt.darker("#808080", 1.4)))
        }

        function test_iconPressLooksPressed() {
            var icon = createTemporaryObject(iconComponent, root, { clickable: true })
            mousePress(icon)
            tryCompare(icon, "opacity", 0.4)
            verify(icon.pressed)
            mouseRelease(icon)
            tryCompare(icon, "opacity", 1)
        }

        function test_iconToolTipWithoutClicking() {
            var icon = createTemporaryObject(iconComponent, root, { toolTipMsg: "Hint" })
            var tip = findChild(icon, "toolTip")
            mouseMove(icon, 10, 10)
            tryCompare(tip, "visible", true)
            compare(tip.text, "Hint")
            mouseMove(root, 300, 250)
            tryCompare(tip, "visible", false)
        }

        function halves(control) {
            return { active: findChild(control, "activeHalf"), inactive: findChild(control, "inactiveHalf") }
        }

        function test_switchTextShowsBothChoices() {
            var control = createTemporaryObject(switchTextComponent, root)
            var parts = halves(control)
            compare(parts.active.x, 0)
            compare(parts.active.children[0].text, "Off")
            compare(parts.inactive.children[0].text, "Automatic")
            var toggled = spy(control, "toggled")
            mouseClick(control)
            compare(toggled.count, 1)
            verify(control.checked)
            verify(parts.active.x > 0)
            compare(parts.active.children[0].text, "Automatic")
            compare(parts.inactive.children[0].text, "Off")
            verify(control.width >= 2 * parts.active.children[0].implicitWidth)
        }

        function test_toggleTextFollowsState() {
            var control = createTemporaryObject(toggleTextComponent, root)
            compare(control.contentItem.text, "Disabled")
            mouseClick(control.indicator)
            verify(control.checked)
            compare(control.contentItem.text, "Enabled")
            var knob = findChild(control, "knob")
            compare(knob.x, control.contentWidth - knob.width)
            control.enabled = false
            compare(control.contentItem.opacity, 0.3)
        }

        function test_toggleTextWithoutTextsIsTrackOnly() {
            var control = createTemporaryObject(toggleTextComponent, root, { onText: "", offText: "" })
            verify(!control.contentItem.visible)
            compare(control.implicitWidth, control.contentWidth)
        }
    }
}
