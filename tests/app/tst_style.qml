import QtQuick
import QtQuick.Controls.Material
import QtTest
import tools

TestCase {
    name: "Style"

    function cleanup() {
        Style.material.theme = Material.Dark
    }

    function test_themePairs_data() {
        return [
            { tag: "mainColor", path: "mainColor", dark: "grey", light: "white" },
            { tag: "overlapedMainColor", path: "overlapedMainColor", dark: Qt.lighter("grey", 1.2), light: "lightgrey" },
            { tag: "general.textColor", path: "general.textColor", dark: "white", light: "black" },
            { tag: "general.backgroundColor", path: "general.backgroundColor", dark: "grey", light: "#f3f3f3" },
            { tag: "systemBar.backgroundColor", path: "systemBar.backgroundColor", dark: "#565656", light: "#d0d0d0" },
            { tag: "editBox.backgroundColor", path: "editBox.backgroundColor", dark: "#a6a6a6", light: "#f6f6f6" },
            { tag: "editBox.selectedTextColor", path: "editBox.selectedTextColor", dark: "white", light: "black" },
            { tag: "navMenu.headerColor", path: "navMenu.headerColor", dark: "#3B3B3B", light: "lightgrey" },
            { tag: "navMenu.itemSelectedColor", path: "navMenu.itemSelectedColor", dark: "darkgreen", light: "steelblue" },
            { tag: "icon.color", path: "icon.color", dark: "#ebebeb", light: "black" },
            { tag: "list.rowColor", path: "list.rowColor", dark: "darkGrey", light: "lightGrey" },
            { tag: "list.alternateRowColor", path: "list.alternateRowColor", dark: "lightGrey", light: "#e3dddc" },
            { tag: "list.selected", path: "list.selected", dark: "#1e9c3f", light: "#48d5c7" },
            { tag: "list.disabled", path: "list.disabled", dark: "#909090", light: "#dcdcdc" },
            { tag: "list.separatorColor", path: "list.separatorColor", dark: "lightgrey", light: "grey" },
            { tag: "flickableMenu.backgroundColor", path: "flickableMenu.backgroundColor", dark: "#707070", light: "white" },
            { tag: "flickableMenu.selectedContentColor", path: "flickableMenu.selectedContentColor", dark: "black", light: "white" }
        ]
    }

    function valueAt(path) {
        var value = Style
        var keys = path.split(".")
        for (var i = 0; i < keys.length; ++i)
            value = value[keys[i]]
        return value
    }

    function test_themePairs(data) {
        Style.material.theme = Material.Dark
        verify(Qt.colorEqual(valueAt(data.path), data.dark), "dark " + valueAt(data.path))
        Style.material.theme = Material.Light
        verify(Qt.colorEqual(valueAt(data.path), data.light), "light " + valueAt(data.path))
    }

    function test_accentFollowsMaterial() {
        Style.material.accent = "#123456"
        verify(Qt.colorEqual(Style.navMenu.itemBackgroundColor, "#123456"))
        verify(Qt.colorEqual(Style.flickableMenu.selectedColor, "#123456"))
        Style.material.accent = Style.accent
    }

    function test_fixedValues() {
        compare(Style.font.pixelSize, 15)
        compare(Style.font.family, "arial")
        compare(Style.navMenu.animSpeed, 200)
        compare(Style.systemBar.height, 40)
        verify(Qt.colorEqual(Style.general.selectedColor, "#48d5c7"))
        compare(Style.maneuver.incidentDelegateHeight, 40)
    }
}
