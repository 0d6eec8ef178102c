pragma Singleton
import QtQuick
import QtQuick.Controls.Material

// Colours, sizes and fonts shared by every screen. The main window sets the theme, accent,
// font size and selection colour from the settings; every binding below follows.
QtObject {
    id: style

    Material.theme: Material.Dark
    Material.accent: style.accent
    // This object's own Material attachment: writing its theme or accent restyles the tool.
    readonly property var material: style.Material
    readonly property bool darkTheme: material.theme === Material.Dark

    readonly property color gray: "#b2b1b1"
    readonly property color lightGray: "#dddddd"
    readonly property color light: "#ffffff"
    readonly property color blue: "#2d548b"
    readonly property color dark: "#222222"
    readonly property color accent: "#004a43"

    readonly property int smallSize: 10
    readonly property int largeSize: 16
    property int baseSize: 10
    property int theme: 0
    onThemeChanged: console.log("theme changed", theme)

    property font font: Qt.font({ bold: false, underline: false, pixelSize: 15, family: "arial" })

    readonly property color mainColor: darkTheme ? "grey" : "white"
    readonly property color mainColorDarker: Qt.darker(mainColor, 1.5)
    readonly property color overlapedMainColor: darkTheme ? Qt.lighter(mainColor, 1.2) : "lightgrey"

    readonly property QtObject general: QtObject {
        readonly property color textColor: style.darkTheme ? "white" : "black"
        readonly property color iconColor: style.darkTheme ? "white" : "black"
        readonly property color backgroundColor: style.darkTheme ? "grey" : "#f3f3f3"
        readonly property color disabledTextColor: "darkslategrey"
        property color selectedColor: "#48d5c7"
    }

    readonly property QtObject systemBar: QtObject {
        readonly property color backgroundColor: style.darkTheme ? "#565656" : "#d0d0d0"
        readonly property color textColor: style.darkTheme ? "white" : "black"
        readonly property int height: 40
    }

    readonly property QtObject editBox: QtObject {
        readonly property color textColor: style.darkTheme ? "white" : "black"
        readonly property color backgroundColor: style.darkTheme ? "#a6a6a6" : "#f6f6f6"
        readonly property color disabledTextColor: style.darkTheme ? "white" : "black"
        readonly property color selectedTextColor: textColor
    }

    readonly property QtObject navMenu: QtObject {
        readonly property color textColor: style.darkTheme ? "white" : "black"
        readonly property color headerColor: style.darkTheme ? "#3B3B3B" : "lightgrey"
        readonly property color itemSelectedColor: style.darkTheme ? "darkgreen" : "steelblue"
        // Also the delay before a newly chosen screen is loaded.
        readonly property int animSpeed: 200
        readonly property color itemBackgroundColor: style.material.accent
        readonly property color subitemBackgroundColor: itemBackgroundColor
    }

    readonly property QtObject mode: QtObject {
        readonly property color enabledColor: "#B0EB82"
        readonly property color disabledColor: "grey"
        readonly property color disabledInheritedColor: "#fc03e3"
        readonly property color testColor: "#7DE0EB"
    }

    readonly property QtObject icon: QtObject {
        readonly property color color: style.darkTheme ? "#ebebeb" : "black"
        readonly property color backgroundColor: "transparent"
    }

    readonly property QtObject label: QtObject {
        readonly property color color: style.darkTheme ? "#ebebeb" : "black"
    }

    readonly property QtObject list: QtObject {
        readonly property color rowColor: style.darkTheme ? "darkGrey" : "lightGrey"
        readonly property color alternateRowColor: style.darkTheme ? "lightGrey" : "#e3dddc"
        readonly property color selected: style.darkTheme ? "#1e9c3f" : "#48d5c7"
        readonly property color disabled: style.darkTheme ? "#909090" : "#dcdcdc"
        readonly property color separatorColor: style.darkTheme ? "lightgrey" : "grey"
        readonly property color compositeColor: style.darkTheme ? "lightgrey" : "grey"
    }

    readonly property QtObject flickableMenu: QtObject {
        readonly property color backgroundColor: style.darkTheme ? "#707070" : "white"
        readonly property color selectedContentColor: style.darkTheme ? "black" : "white"
        readonly property color unselectedContentColor: style.darkTheme ? "white" : "black"
        readonly property color selectedColor: style.material.accent
        readonly property color underlineColor: "#48d5c7"
    }

    readonly property QtObject sideMenu: QtObject {
        readonly property int textSize: 20
        readonly property color selectedColor: "#48d5c7"
    }

    readonly property QtObject maneuver: QtObject {
        readonly property int maneuverDelegateHeight: 120
        readonly property int causeEffectDelegateHeight: 42
        readonly property int maneuverReducedDelegateHeight: 65
        readonly property int expandedHeaderHeight: 30
        readonly property int delegateSpacing: 5
        readonly property int entityColumnSpacing: 80
        readonly property int centralColumnWidth: 110
        readonly property int incidentDelegateHeight: 40
    }
}
