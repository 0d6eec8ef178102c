import QtQuick
import QtTest
import widgets

// An icon is drawn, in its colour, whatever renders the window (the tests' software
// renderer included), and follows a change of colour or image.
Item {
    id: root
    width: 200
    height: 100

    Component {
        id: iconComponent
        Icon {
            width: 40
            height: 40
        }
    }

    TestCase {
        name: "IconColour"
        when: windowShown

        // How many pixels of the icon's place show the colour (the window behind is white).
        function pixelsOf(item, colour) {
            var image = grabImage(item)
            var e = Qt.color(colour)
            var count = 0
            for (var y = 0; y < image.height; ++y) {
                for (var x = 0; x < image.width; ++x) {
                    var p = image.pixel(x, y)
                    if (Math.abs(p.r - e.r) < 0.02 && Math.abs(p.g - e.g) < 0.02 && Math.abs(p.b - e.b) < 0.02)
                        ++count
                }
            }
            return count
        }

        function test_drawnInItsColour_data() {
            return [
                { tag: "svg red", source: "qrc:/resources/icons/miscellaneous/info.svg", color: "red" },
                { tag: "svg light", source: "qrc:/resources/icons/menus/menu.svg", color: "#ebebeb" },
                { tag: "png blue", source: "qrc:/resources/icons/menus/close.png", color: "#2050c0" }
            ]
        }

        function test_drawnInItsColour(data) {
            var icon = createTemporaryObject(iconComponent, root, { source: data.source, color: data.color })
            waitForRendering(icon)
            verify(pixelsOf(icon, data.color) >= 20, "the icon is drawn in " + data.color)
            compare(pixelsOf(icon, "green"), 0)

            icon.color = "green"
            waitForRendering(icon)
            verify(pixelsOf(icon, "green") >= 20, "the icon is drawn in its new colour")
            compare(pixelsOf(icon, data.color), 0)
        }

        function test_noImageNoPicture() {
            var icon = createTemporaryObject(iconComponent, root, { color: "red" })
            waitForRendering(icon)
            compare(pixelsOf(icon, "red"), 0)
            icon.source = "qrc:/resources/icons/miscellaneous/info.svg"
            waitForRendering(icon)
            verify(pixelsOf(icon, "red") >= 20, "the icon is drawn once it has an image")
        }
    }
}
