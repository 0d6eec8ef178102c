import QtQuick
import QtQuick.Controls
import tools

// The course of one transfer: title, progress bar, status text and one button. Only the
// button, close() and, once the transfer has ended, Enter and Escape end it, always through
// accepted; the owner destroys it there. While the transfer runs Enter and Escape do
// nothing: only its Cancel button stops a transfer.
Dialog {
    id: rootPanelConnectionStatus

    property alias progress: progressBar.value
    property alias text: statusLabel.text
    property alias showProgress: progressBar.visible

    property int countdown: 0
    // The attempt is over (it failed or was refused): the button no longer cancels anything.
    property bool ended: false
    // The least height it opens with; a longer text makes it taller, up to its parent's height.
    property real minimumHeight: 200

    // Without a delay it accepts at once; with n it counts down n seconds on the button.
    function close(delay) {
        if (delay === undefined || delay === null || delay <= 0) {
            countdownTimer.stop()
            accept()
            return
        }
        countdown = delay
        countdownTimer.restart()
    }

    // Enter and Escape close it once the transfer has ended (a countdown runs only then), and
    // do nothing before.
    function keyPressed(event) {
        if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter && event.key !== Qt.Key_Escape)
            return
        event.accepted = true
        if (ended || countdownTimer.running)
            close()
    }

    height: Math.min(Math.max(minimumHeight, implicitHeight), parent ? parent.height : implicitHeight)
    modal: true
    // Holds the keyboard, so that no key reaches what lies behind it.
    focus: true
    closePolicy: Popup.NoAutoClose
    Component.onCompleted: open()

    Timer {
        id: countdownTimer
        interval: 1000
        repeat: true
        triggeredOnStart: true
        onTriggered: {
            closeButton.text = qsTr("Close (%1)").arg(rootPanelConnectionStatus.countdown)
            if (rootPanelConnectionStatus.countdown > 0) {
                rootPanelConnectionStatus.countdown--
            } else {
                stop()
                rootPanelConnectionStatus.accept()
            }
        }
    }

    header: Label {
        objectName: "titleLabel"
        text: rootPanelConnectionStatus.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        padding: 12
        font.bold: true
        font.pixelSize: Style.font.pixelSize
    }

    contentItem: Item {
        implicitHeight: statusLabel.y + statusLabel.implicitHeight
        clip: true
        focus: true
        Keys.onPressed: event => rootPanelConnectionStatus.keyPressed(event)

        ProgressBar {
            id: progressBar
            objectName: "progressBar"
            anchors.top: parent.top
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 10
            height: visible ? 25 : 0
            from: 0
            to: 1
            value: 0.5
            background: Rectangle {
                implicitHeight: 25
                color: "#e6e6e6"
                radius: 8
            }
            contentItem: Item {
                Rectangle {
                    width: progressBar.visualPosition * progressBar.width
                    height: progressBar.height - 5
                    anchors.verticalCenter: parent.verticalCenter
                    radius: 8
                    color: Style.material.accent
                }
            }
        }

        Label {
            id: statusLabel
            objectName: "statusLabel"
            anchors.top: progressBar.bottom
            anchors.topMargin: 8
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            // The text carries panel answers and addresses: never read as markup.
            textFormat: Text.PlainText
            font.pixelSize: Style.font.pixelSize
        }
    }

    footer: DialogButtonBox {
        // The button, once clicked or reached with Tab, holds the keyboard here.
        Keys.onPressed: event => rootPanelConnectionStatus.keyPressed(event)
        Button {
            id: closeButton
            objectName: "closeButton"
            text: rootPanelConnectionStatus.ended ? qsTr("Close") : qsTr("Cancel")
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
    }
}
