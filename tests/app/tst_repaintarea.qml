import QtQuick
import QtTest
import MyTree 1.0

// The see-through area over a view's rows: what the window shows and what the pointer
// reaches under it are the same with it as without it, before and after it is invalidated.
Item {
    id: root
    width: 120
    height: 80

    Rectangle {
        id: content
        anchors.fill: parent
        color: "#2050c0"
        Rectangle { x: 10; y: 10; width: 50; height: 30; color: "#e0a020"; opacity: 0.6 }
        Text { x: 20; y: 45; text: "1.117"; color: "white" }
        MouseArea {
            id: under
            anchors.fill: parent
            hoverEnabled: true
        }
    }

    RepaintArea {
        id: area
        anchors.fill: content
    }

    SignalSpy { id: clicks; target: under; signalName: "clicked" }

    TestCase {
        name: "RepaintArea"
        when: windowShown

        function sameImages(a, b) {
            for (var y = 0; y < a.height; ++y) {
                for (var x = 0; x < a.width; ++x) {
                    if (!Qt.colorEqual(a.pixel(x, y), b.pixel(x, y)))
                        return "differs at " + x + "," + y
                }
            }
            return ""
        }

        function test_drawsNothingAndTakesNoInput() {
            area.visible = false
            waitForRendering(root)
            var without = grabImage(root)
            area.visible = true
            area.invalidate()
            waitForRendering(root)
            compare(sameImages(grabImage(root), without), "", "the window shows the same")
            area.width = 60
            area.invalidate()
            waitForRendering(root)
            compare(sameImages(grabImage(root), without), "", "after a change of size too")

            mouseMove(root, 30, 30)
            tryCompare(under, "containsMouse", true)
            mouseClick(root, 30, 30)
            compare(clicks.count, 1, "a click reaches the item under it")
        }
    }
}
