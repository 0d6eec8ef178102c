pragma Singleton
import QtQuick
import QtQuick.Controls
import Tools 1.0

// Makes the file dialogs the screens open. Tests put a fake component in `component` (an
// object with selectedFile, open() and the signals accepted and rejected); without one the
// platform's file dialog is made. Its module is named only where a dialog is made: every
// screen that imports this folder loads this object, and so would load that module and its
// libraries at start.
QtObject {
    property Component component: null
    readonly property Tools tools: Tools {}

    function create(parent, properties) {
        if (component)
            return component.createObject(parent, properties)
        var dialog = Qt.createQmlObject("import QtQuick.Dialogs; FileDialog {}", parent, "fileDialog")
        for (var name in properties)
            dialog[name] = properties[name]
        // Its items are in the window once it has opened.
        dialog.visibleChanged.connect(function () {
            if (dialog.visible)
                Qt.callLater(fitFilters, parent)
        })
        return dialog
    }

    // Deletes a dialog made here once it has closed, however it closed, with what the platform's
    // dialog left on the window (its popup, and the thread and file watcher of its folder list).
    function release(dialog) {
        tools.releaseFileDialog(dialog)
        dialog.destroy()
    }

    // The filter list of the file dialog open over `parent` as wide as its longest filter: the
    // dialog keeps its least width otherwise, and cut a long filter off beside its buttons.
    function fitFilters(parent) {
        var overlay = parent && parent.Overlay ? parent.Overlay.overlay : null
        var find = function (item) {
            if (item.implicitContentWidthPolicy !== undefined)
                return item
            for (var i = 0; i < item.children.length; ++i) {
                var found = find(item.children[i])
                if (found)
                    return found
            }
            return null
        }
        var filters = overlay ? find(overlay) : null
        if (filters)
            filters.implicitContentWidthPolicy = ComboBox.WidestText
    }
}
