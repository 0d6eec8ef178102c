import QtQuick
import QtQuick.Controls
import tools

// A thin strip at the tree's top or bottom edge that scrolls while a drag rests on it.
Rectangle {
    id: strip
    property var view
    property int direction: 1          // -1 up, 1 down
    readonly property var tree: view.treeView
    readonly property var bar: tree.ScrollBar.vertical
    readonly property bool atEnd: direction < 0 ? tree.atYBeginning : tree.atYEnd
    width: tree.width
    height: view.scrollHeight
    color: "transparent"
    z: 3

    DropArea {
        anchors.fill: parent
        enabled: !strip.atEnd
        onEntered: {
            strip.color = Qt.lighter(Style.material.accent, 1.7)
            timer.start()
        }
        onExited: strip.stop()
        onDropped: strip.stop()
    }

    function stop() {
        color = "transparent"
        timer.stop()
        timer.interval = view.scrollDelay
    }

    onAtEndChanged: {
        if (!atEnd || !timer.running) return
        stop()
        bar.position = direction < 0 ? 0 : 1 - bar.size
    }

    Timer {
        id: timer
        interval: view.scrollDelay
        repeat: true
        onTriggered: {
            interval = view.scrollInterval
            var p = strip.bar.position + strip.direction * view.scrollDisplacement
            strip.bar.position = Math.max(0, Math.min(1 - strip.bar.size, p))
        }
    }
}
