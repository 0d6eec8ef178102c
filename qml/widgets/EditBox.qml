import QtQuick
import QtQuick.Controls
import tools
import "qrc:/tools/common.js" as Common

// The one text-entry widget: hint and error hint, optional numeric range and input filter,
// an edit arrow, and typing over a focused field to start a new value.
Rectangle {
    id: root

    enum Icon {
        NoIcon,
        IconLeft,
        IconRight
    }

    enum Validator {
        NoValidator,
        OnlyNumbers,
        FormattedNumbers,
        RegEpresion
    }

    property alias text: input.text
    readonly property alias textFocus: input.activeFocus
    // The box or its text has the keyboard: a click gives it to the box, the first key typed to the text.
    readonly property bool hasKeyboard: activeFocus || input.activeFocus
    // The whole text matches the input filter (not only a start of a match).
    readonly property alias acceptable: input.acceptableInput
    property alias underline: input.font.underline
    property alias pixelSize: input.font.pixelSize
    property string tip: ""
    property string errorTip: ""
    property bool italic: false
    property color backgroundColor: Style.editBox.backgroundColor
    property color textColor: Style.editBox.textColor
    property color disabledTextColor: Style.editBox.disabledTextColor
    property color selectedTextColor: Style.editBox.selectedTextColor
    property color iconColor: textColor
    property int icon: EditBox.NoIcon
    property bool centered: false
    property int margins: 4
    property var defaultText: undefined
    property bool enableTip: true
    property alias maximumLength: input.maximumLength
    property var maxValue: undefined
    property var minValue: undefined
    property int validator: EditBox.NoValidator
    property var regExpValidator: undefined
    // Shows the text masked (secrets such as passwords); the text itself is unchanged.
    property bool password: false
    // A text outside the range stays as typed (shown invalid) instead of going back to the last
    // accepted one: for a form that tells why and holds back its OK until it is mended.
    property bool keepOutOfRange: false

    // A text typed here changes the installation once committed: while it differs from the
    // value committed, the window offers Save, which commits it first.
    property bool offersSave: false
    // The last value the user confirmed (or the value given before completion).
    property string acceptedText: ""
    property bool valid: true
    property bool completed: false
    property bool checking: false
    readonly property bool hovered: hoverHandler.hovered
    readonly property bool arrowShown: icon !== EditBox.NoIcon && enabled
    // A text held to a length (a name, a description) says so once it is full: further keys
    // are dropped by the input, and silently that would look like lost typing.
    readonly property bool textLimitReached: input.activeFocus && !hasRange() && validator !== EditBox.OnlyNumbers
                                             && input.maximumLength < 32767 && input.length >= input.maximumLength

    signal editFinished
    signal editChanged

    function editColor() {
        return Common.isColorDark(backgroundColor) ? Qt.lighter(backgroundColor, 1.06)
                                                   : Qt.darker(backgroundColor, 1.06)
    }

    function boundSet(bound) {
        return bound !== undefined && bound !== null && bound !== ""
    }

    function hasRange() {
        return boundSet(minValue) || boundSet(maxValue)
    }

    function evaluateTip() {
        if (!hasRange())
            return
        if (boundSet(minValue) && boundSet(maxValue) && Number(minValue) === Number(maxValue))
            tip = String(minValue)
        else
            tip = (boundSet(minValue) ? String(minValue) : "") + "-" + (boundSet(maxValue) ? String(maxValue) : "")
    }

    function inRange(value) {
        var number = parseFloat(value)
        if (boundSet(minValue) && !(number >= Number(minValue)))
            return false
        if (boundSet(maxValue) && !(number <= Number(maxValue)))
            return false
        return true
    }

    function checkValue() {
        checking = true
        if (input.text === "" && defaultText !== undefined) {
            input.text = String(defaultText)
        } else if (hasRange() && !inRange(input.text)) {
            if (!keepOutOfRange)
                input.text = acceptedText
            checking = false
            return
        }
        checking = false
        if (input.text !== acceptedText) {
            acceptedText = input.text
            editFinished()
        }
    }

    function validatorPattern() {
        switch (validator) {
        case EditBox.OnlyNumbers:
            return /^[0-9]+$/
        case EditBox.FormattedNumbers:
            return /^[1-9]\d*(\.\d+)?$/
        case EditBox.RegEpresion:
            // No pattern, or an empty one, accepts any text.
            return regExpValidator !== undefined && regExpValidator !== null && String(regExpValidator) !== ""
                    && String(regExpValidator) !== "/(?:)/" ? regExpValidator : undefined
        }
        return undefined
    }

    // A range set after a text is typed never cuts that text: it stays as typed, shown invalid.
    function lengthOfMax() {
        if (boundSet(maxValue))
            input.maximumLength = Math.max(String(maxValue).length, input.length)
    }

    function checkValid() {
        valid = hasRange() ? inRange(input.text) : true
    }

    // A range that moves (a count whose limit follows another box) judges the text again.
    onMinValueChanged: if (completed) { evaluateTip(); checkValid() }
    onMaxValueChanged: if (completed) { evaluateTip(); lengthOfMax(); checkValid() }

    implicitWidth: 150
    implicitHeight: input.implicitHeight + 2 * margins
    radius: 5
    color: enabled ? editColor() : "transparent"
    border.width: enabled ? 2 : 0
    border.color: (activeFocus || input.activeFocus) ? Style.material.accent : Qt.darker(color, 1.2)
    activeFocusOnTab: true

    Component.onCompleted: {
        acceptedText = input.text
        if (tip === "")
            evaluateTip()
        var pattern = validatorPattern()
        if (pattern !== undefined && pattern !== null)
            regExp.regularExpression = pattern
        input.validator = pattern !== undefined && pattern !== null ? regExp : null
        lengthOfMax()
        completed = true
    }

    Keys.onPressed: event => {
        if (input.activeFocus)
            return
        if (event.key === Qt.Key_F2 || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            input.forceActiveFocus()
            event.accepted = true
        } else if (event.text !== "" && event.key !== Qt.Key_Tab && event.key !== Qt.Key_Backtab
                   && event.text.charCodeAt(0) >= 32) {
            input.forceActiveFocus()
            input.text = event.text
            event.accepted = true
        }
    }

    RegularExpressionValidator {
        id: regExp
    }

    HoverHandler {
        id: hoverHandler
        enabled: root.enabled
    }

    Icon {
        id: arrow
        objectName: "editArrow"
        width: 8
        height: 8
        anchors.verticalCenter: parent.verticalCenter
        x: root.icon === EditBox.IconRight ? root.width - width - root.margins : root.margins
        rotation: root.icon === EditBox.IconRight ? 180 : 0
        source: "qrc:/resources/icons/miscellaneous/triangleArrow.svg"
        color: root.iconColor
        opacity: 0.5
        visible: root.arrowShown
    }

    TextInput {
        id: input
        objectName: "input"
        anchors.fill: parent
        anchors.margins: root.margins
        anchors.leftMargin: root.margins + (root.arrowShown && root.icon === EditBox.IconLeft ? arrow.width + root.margins : 0)
        verticalAlignment: TextInput.AlignVCenter
        horizontalAlignment: root.centered ? TextInput.AlignHCenter : TextInput.AlignLeft
        wrapMode: TextInput.WordWrap
        clip: true
        font.family: Style.font.family
        font.pixelSize: Style.font.pixelSize
        font.italic: root.hovered ? !root.italic : root.italic
        selectByMouse: true
        enabled: root.enabled
        color: !root.valid ? "red" : (activeFocus ? root.selectedTextColor
                                                  : (root.enabled ? root.textColor : root.disabledTextColor))

        echoMode: root.password ? TextInput.Password : TextInput.Normal

        onTextChanged: {
            if (!root.completed)
                return
            // A value set from outside becomes the accepted one; only the user's edits are checked.
            if (!activeFocus && !root.checking)
                root.acceptedText = text
            root.checkValid()
            root.editChanged()
        }
        onEditingFinished: root.checkValue()
        onActiveFocusChanged: if (text !== "") root.checkValue()
        // Checked here as well: the input filter keeps an empty or partial text from
        // reporting Return itself, yet an empty text must become defaultText.
        Keys.onPressed: event => {
            if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
                root.checkValue()
            event.accepted = false
        }
    }

    Text {
        objectName: "tip"
        anchors.fill: input
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: input.horizontalAlignment
        text: root.tip
        font.italic: true
        font.family: input.font.family
        font.pixelSize: Math.max(1, input.font.pixelSize - 3)
        color: (Qt.colorEqual(root.textColor, "black") || Qt.colorEqual(root.textColor, "white")) ? "grey"
                                                                                                  : Qt.lighter(root.textColor, 1.4)
        visible: root.enabled && root.enableTip && input.text === ""
    }

    ToolTip {
        objectName: "lengthLimitTip"
        visible: root.textLimitReached
        text: qsTr("At most %1 characters").arg(input.maximumLength)
    }

    Text {
        objectName: "errorTip"
        anchors.fill: input
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignRight
        text: root.errorTip
        // Tips may quote what the user typed or a file held: never read as markup.
        textFormat: Text.PlainText
        font.italic: true
        font.family: input.font.family
        font.pixelSize: Math.max(1, input.font.pixelSize - 3)
        color: "red"
        visible: root.enabled && root.enableTip && text !== ""
    }
}
