import QtQuick
import QtQuick.Controls

// A menu as wide as its widest entry: the style's menus keep one width and cut longer texts
// (translations, entries with a count). Never wider than its window.
Menu {
    id: menu

    readonly property real widestEntry: {
        var widest = 0
        for (var i = 0; i < count; ++i) {
            var entry = itemAt(i)
            if (entry)
                widest = Math.max(widest, entry.implicitWidth)
        }
        return widest
    }

    width: Math.min(Math.max(implicitWidth, widestEntry + leftPadding + rightPadding),
                    Overlay.overlay ? Overlay.overlay.width : Number.MAX_VALUE)
}
