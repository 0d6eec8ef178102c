import QtQuick
import QtQuick.Controls
import "qrc:/tools/common.js" as Common

// Gives `view` the keyboard when the pointer comes over the item it is in, so that the
// view's keys (select all, delete, arrows) act where the installer points, and when the view
// asks with take(). Never while an open dialog, menu or list holds the keyboard: a dialog
// opened from the side menu leaves the pointer over the view as the menu folds away, and the
// keys typed into the dialog belong to it until it closes. The side menu, open beside the
// view, folds away once it loses the keyboard: the pointer passing over the view leaves it open.
HoverHandler {
    property Item view: parent

    // Popups draw in the window's overlay, and their focus is inside it while they hold it; a
    // panel that keeps the keyboard while it is open says so with keepsKeyboard.
    function heldByPopup() {
        var overlay = view.Overlay.overlay
        return Common.isWithinOne(view.Window.activeFocusItem, function (item) {
            return item === overlay || item.keepsKeyboard === true
        })
    }

    function take() {
        if (view && !heldByPopup())
            view.forceActiveFocus()
    }

    onHoveredChanged: if (hovered) take()
}
