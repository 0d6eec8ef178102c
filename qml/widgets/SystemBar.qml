import QtQuick
import QtQuick.Controls
import QtQuick.Window
import tools
import Tools 1.0
import TintedIcons 1.0

// Title bar of the frameless main window: side-menu icon, facility name, status, progress,
// the maker's logo and the window buttons. Dragging moves the window.
Rectangle {
    id: bar

    readonly property string makerSite: "https://www.vyr.invalid/"

    property string facilityName: ""
    property string facilityStatus: ""
    property real progress: 0
    // Replaceable so tests can see the call without starting a browser.
    property var openExternal: Qt.openUrlExternally
    readonly property var hostWindow: Window.window
    readonly property bool maximized: hostWindow !== null && hostWindow.visibility === Window.Maximized
    readonly property alias dragging: dragArea.dragging
    readonly property alias maximizeButton: maximizeButton
    readonly property alias progressBar: progressBar
    readonly property alias statusLabel: statusLabel
    readonly property alias logo: logo

    signal sideMenuClicked()
    signal closeApp()
    signal cursorShapeChanged(int shape)

    function toggleMaximized() {
        if (hostWindow)
            hostWindow.visibility = maximized ? Window.Windowed : Window.Maximized
    }

    height: Style.systemBar.height
    anchors.left: parent ? parent.left : undefined
    anchors.top: parent ? parent.top : undefined
    width: parent ? parent.width : implicitWidth
    color: Style.systemBar.backgroundColor

    MouseArea {
        id: dragArea
        property bool dragging: false
        property int previousX: 0
        property int previousY: 0

        anchors.fill: parent
        pressAndHoldInterval: 100
        cursorShape: dragging ? Qt.SizeAllCursor : Qt.ArrowCursor
        onCursorShapeChanged: bar.cursorShapeChanged(cursorShape)
        onPressAndHold: function (mouse) {
            previousX = mouse.x
            previousY = mouse.y
            dragging = true
        }
        onReleased: dragging = false
        onDoubleClicked: bar.toggleMaximized()
        onMouseXChanged: function (mouse) {
            if (dragging && bar.hostWindow)
                bar.hostWindow.x += mouse.x - previousX
        }
        onMouseYChanged: function (mouse) {
            if (!dragging || !bar.hostWindow)
                return
            if (bar.hostWindow.y < -10) {
                bar.hostWindow.visibility = Window.Maximized
                dragging = false
            } else {
                bar.hostWindow.y += mouse.y - previousY
            }
        }
    }

    Icon {
        id: menuIcon
        objectName: "sideMenuButton"
        source: "qrc:/resources/icons/menus/menu.svg"
        width: bar.height * 0.7
        height: width
        anchors.left: parent.left
        anchors.leftMargin: 15
        anchors.verticalCenter: parent.verticalCenter
        color: Style.material.accent
        borderColor: "transparent"
        clickable: true
        onClicked: bar.sideMenuClicked()
    }

    Label {
        id: nameLabel
        text: bar.facilityName
        color: Style.systemBar.textColor
        font.pixelSize: Style.font.pixelSize
        anchors.left: menuIcon.right
        anchors.leftMargin: 10
        anchors.verticalCenter: parent.verticalCenter
    }

    Label {
        id: statusLabel
        text: bar.facilityStatus
        color: Style.systemBar.textColor
        font.pixelSize: Style.font.pixelSize
        anchors.left: nameLabel.right
        anchors.leftMargin: 15
        anchors.verticalCenter: parent.verticalCenter
    }

    ProgressBar {
        id: progressBar
        value: bar.progress
        from: 0
        to: 1
        width: bar.progress !== 0 ? 100 : 0
        height: bar.height * 0.9
        visible: width > 0
        anchors.left: statusLabel.right
        anchors.leftMargin: 15
        anchors.verticalCenter: parent.verticalCenter
    }

    // In its own colours (a transparent tint changes nothing), read by the program's icon
    // provider: the first plain file image makes Qt load every image plug-in it has.
    Image {
        id: logo
        source: TintedIcons.url("qrc:/resources/general/favicon_kt.png", "transparent")
        height: bar.height / 1.7
        width: height * 1.3
        fillMode: Image.PreserveAspectFit
        anchors.centerIn: parent
        TapHandler {
            onTapped: bar.openExternal(bar.makerSite)
        }
    }

    Row {
        id: windowButtons
        readonly property real side: bar.height * 0.3
        anchors.right: parent.right
        anchors.rightMargin: 15
        anchors.verticalCenter: parent.verticalCenter
        spacing: 15
        clip: true
        visible: (typeof platformOS === "undefined" ? -1 : parseInt(platformOS)) !== Tools.Android
        width: (typeof platformOS === "undefined" ? -1 : parseInt(platformOS)) === Tools.Wasm ? 0 : implicitWidth

        Icon {
            source: "qrc:/resources/icons/menus/minimize.png"
            width: windowButtons.side
            height: width
            color: Style.systemBar.textColor
            borderColor: "transparent"
            clickable: true
            onClicked: if (bar.hostWindow) bar.hostWindow.visibility = Window.Minimized
        }
        Icon {
            id: maximizeButton
            source: bar.maximized ? "qrc:/resources/icons/menus/windowed.png"
                                  : "qrc:/resources/icons/menus/maximize.png"
            width: windowButtons.side
            height: width
            color: Style.systemBar.textColor
            borderColor: "transparent"
            clickable: true
            onClicked: bar.toggleMaximized()
        }
        Icon {
            objectName: "closeAppButton"
            source: "qrc:/resources/icons/menus/close.png"
            width: windowButtons.side
            height: width
            color: Style.systemBar.textColor
            borderColor: "transparent"
            clickable: true
            onClicked: bar.closeApp()
        }
    }
}
