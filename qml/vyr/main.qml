import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tools 1.0
import tools

// The program's one window. Screens reach it and its Tools object by the ids rootWindow
// and tools.
ApplicationWindow {
    id: rootWindow

    title: qsTr("Kavo-Tekna configuration software")
    color: Style.general.backgroundColor
    minimumWidth: 1024
    minimumHeight: 600
    Material.theme: Style.material.theme
    Material.accent: Style.material.accent

    // Set once created: a bound visibility conflicts with the window's own visible.
    Component.onCompleted: visibility = parseInt(platformOS) === Tools.Wasm ? Window.FullScreen : Window.Maximized

    Tools {
        id: tools
    }

    Timer {
        id: splashScreenTimer
        interval: 1000
        running: true
        onTriggered: splashScreen.close()
    }
}
