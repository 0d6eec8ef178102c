import QtQuick
import tools
import widgets

// A tree cell's text that becomes an edit box while it is edited: rows stay light, so
// expanding, collapsing and filtering large trees stays quick.
Item {
    id: cell

    property string text
    property string tip
    property int maximumLength: 32767
    property bool italic: false
    property color textColor: Style.editBox.textColor
    property bool numeric: false
    property var minValue
    property var maxValue
    property var defaultText
    property bool centered: false
    property int field: 0
    property bool editing: false
    readonly property var editBox: loader.item
    // The look below turns on whether there is a text, not on the text itself: a reused
    // row changes its texts, and its placeholders' styles only now and then.
    readonly property bool empty: text === ""

    signal committed(string value)
    signal focusTaken()

    // Starts editing and gives the box the keyboard focus.
    function edit() {
        if (!enabled) return
        editing = true
        if (loader.item) loader.item.forceActiveFocus()
    }

    // Once the box has lost the keyboard, unless it has taken it back in the meantime.
    function endEditing() {
        if (!loader.item || !loader.item.hasKeyboard)
            editing = false
    }

    Rectangle {
        anchors.fill: parent
        anchors.margins: 4
        visible: !cell.editing
        radius: 5
        color: cell.enabled ? Style.editBox.backgroundColor : "transparent"
        Text {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 4
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: cell.centered ? Text.AlignHCenter : Text.AlignLeft
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: !cell.empty ? cell.text : (cell.enabled ? cell.tip : "")
            font.pixelSize: !cell.empty ? Style.font.pixelSize : Style.font.pixelSize - 3
            font.italic: cell.empty || cell.italic
            color: cell.empty ? "grey" : cell.enabled ? cell.textColor : Style.editBox.disabledTextColor
        }
        MouseArea {
            anchors.fill: parent
            enabled: cell.enabled
            onClicked: cell.edit()
        }
    }

    Loader {
        id: loader
        anchors.fill: parent
        anchors.margins: 4
        active: cell.editing
        sourceComponent: EditBox {
            text: cell.text
            tip: cell.tip
            italic: cell.italic
            textColor: cell.textColor
            maximumLength: cell.maximumLength
            validator: cell.numeric ? EditBox.OnlyNumbers : EditBox.NoValidator
            minValue: cell.minValue
            maxValue: cell.maxValue
            defaultText: cell.defaultText
            centered: cell.centered
            offersSave: true
            onEditFinished: cell.committed(text)
            onTextFocusChanged: if (textFocus) cell.focusTaken()
            // Drawn as text again once the keyboard has gone elsewhere (a dialog, the side
            // menu, another cell), also when nothing was typed: after the box's own check of
            // the value has reported.
            onHasKeyboardChanged: if (!hasKeyboard) Qt.callLater(cell.endEditing)
            Component.onCompleted: forceActiveFocus()
        }
    }
}
