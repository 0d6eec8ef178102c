import QtQuick
import QtTest
import Tools 1.0
import sources

// The about screen of a browser build: the program file's digest means nothing there.
Item {
    id: rootWindow
    width: 800
    height: 600

    // Stands in for the context property of a browser build.
    property int platformOS: Tools.Wasm

    Tools {
        id: tools
    }

    Component {
        id: aboutComponent
        About {}
    }

    TestCase {
        name: "AboutWasm"
        when: windowShown

        function test_crcHidden() {
            var screen = createTemporaryObject(aboutComponent, rootWindow)
            var form = findChild(screen, "aboutForm")
            compare(form.getData("crc", "hide"), true)
            compare(findChild(form, "row_crc").height, 0)
        }
    }
}
