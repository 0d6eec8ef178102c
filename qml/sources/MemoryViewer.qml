import QtQuick
import QtQuick.Controls
import MemoryManager 1.0
import tools

// Developer window: what the stores hold next to the live objects of their classes,
// green where they agree, red where they do not. Polls once a second.
ApplicationWindow {
    id: rootMemoryViewer

    readonly property string matchColor: "#0acc37"
    readonly property string mismatchColor: "#FF0000"

    function refresh() {
        var mem = memory.getMemory()
        var e = mem.entities
        var man = mem.man
        var internal = mem.internal
        var total = e.facilities + e.panels + e.loops + e.devices + e.areas + e.zones + e.groups + e.vms
        var colorOf = function (stored, alive) { return stored === alive ? matchColor : mismatchColor }
        info.text = qsTr("- Entities: (<font color=\"%16\">%1</font>)<br>&nbsp;&nbsp;- Installation: %15<br>&nbsp;&nbsp;- Panels: %2<br>&nbsp;&nbsp;- Loops: %3<br>&nbsp;&nbsp;- Devices: %4<br>&nbsp;&nbsp;- Areas: %5<br>&nbsp;&nbsp;- Zones: %6<br>&nbsp;&nbsp;- Groups: %7<br>&nbsp;&nbsp;- VMs: %8<br>                              - Event/action:<br>&nbsp;&nbsp;- Maneuvers: %9(<font color=\"%17\">%10</font>)<br>&nbsp;&nbsp;- Causes: %11(<font color=\"%18\">%12</font>)<br>&nbsp;&nbsp;- Effects: %13(<font color=\"%19\">%14</font>)<br>                              - Commands: %20")
            .arg(internal.entities)
            .arg(e.panels).arg(e.loops).arg(e.devices).arg(e.areas).arg(e.zones).arg(e.groups).arg(e.vms)
            .arg(man.maneuvers).arg(internal.maneuvers)
            .arg(man.causes).arg(internal.causes)
            .arg(man.effects).arg(internal.effects)
            .arg(e.facilities)
            .arg(colorOf(total, internal.entities))
            .arg(colorOf(man.maneuvers, internal.maneuvers))
            .arg(colorOf(man.causes, internal.causes))
            .arg(colorOf(man.effects, internal.effects))
            .arg(internal.commands)
    }

    title: qsTr("Memory")
    flags: Qt.WindowStaysOnTopHint | Qt.WindowCloseButtonHint | Qt.Dialog | Qt.WindowTitleHint
    minimumWidth: info.implicitWidth + 20 + 2 * 5 + 10
    minimumHeight: info.implicitHeight + 10 + 2 * 5
    color: Style.mainColor
    visible: true

    // A closed window would otherwise stay hidden and keep polling.
    onClosing: destroy()

    Memory {
        id: memory
    }

    Timer {
        id: memoryTimer
        interval: 1000
        repeat: true
        running: true
        triggeredOnStart: true
        onTriggered: rootMemoryViewer.refresh()
    }

    Label {
        id: info
        objectName: "info"
        anchors.fill: parent
        anchors.margins: 5
        textFormat: Text.RichText
    }

    BusyIndicator {
        id: control
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 5
        width: 20
        height: 20
        running: memoryTimer.running

        contentItem: Item {
            implicitWidth: 20
            implicitHeight: 20
            opacity: control.running ? 1 : 0

            Behavior on opacity {
                OpacityAnimator { duration: 250 }
            }

            RotationAnimator on rotation {
                running: control.visible && control.running
                from: 0
                to: 360
                loops: Animation.Infinite
                duration: memoryTimer.interval
            }

            Repeater {
                model: 6
                Rectangle {
                    required property int index
                    readonly property real size: index === 0 ? 4.5 : 3
                    width: size
                    height: size
                    radius: size / 2
                    color: index === 0 ? "red" : "blue"
                    x: 10 - size / 2 + (10 - 4.5 / 2) * Math.cos(index / 6 * 2 * Math.PI)
                    y: 10 - size / 2 + (10 - 4.5 / 2) * Math.sin(index / 6 * 2 * Math.PI)
                }
            }
        }
    }
}
