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
        dialog.visibleChanged.connect(function () {
            if (dialog.visible)
                opened(parent)
        })
        return dialog
    }

    // What every file dialog does as it opens over `parent`: its list makes its rows as they
    // come into view, it takes the keyboard at once, so that nothing typed from then on reaches
    // the window behind it, and once its items are laid out its filter list is made wide enough.
    function opened(parent) {
        rowsInViewOnly(parent)
        takeKeyboard(parent)
        Qt.callLater(fitFilters, parent)
    }

    // The dialog's list of files makes the rows just past the shown ones in the background, one
    // at a time; going to another folder while one is being made warns of a row the new
    // folder does not have (its model is reset, and the list cancels the row by its old place).
    // A row of a file costs too little to be worth making ahead.
    function rowsInViewOnly(parent) {
        var files = fileList(parent)
        if (files)
            files.cacheBuffer = 0
    }

    // The first item of the file dialog open over `parent` for which accept(item) holds.
    function dialogItem(parent, accept) {
        var overlay = parent && parent.Overlay ? parent.Overlay.overlay : null
        var find = function (item) {
            if (accept(item))
                return item
            for (var i = 0; i < item.children.length; ++i) {
                var found = find(item.children[i])
                if (found)
                    return found
            }
            return null
        }
        return overlay ? find(overlay) : null
    }

    function fileList(parent) {
        return dialogItem(parent, function (item) { return item.objectName === "fileDialogListView" })
    }

    // The keyboard goes to the dialog's name field where it has one (a dialog that saves),
    // with the name offered selected so that a name typed replaces it; else to its list of
    // files, where Enter opens the file highlighted. The dialog gives the keyboard to its list
    // by itself, and again to the file it highlights once its folder has been read, some time
    // after it opened: a name being typed would go on in the list, and Enter would take the
    // highlighted file instead. A move the dialog makes by itself is undone; one the installer
    // makes (a click, Tab) is kept.
    function takeKeyboard(parent) {
        var field = dialogItem(parent, function (item) { return item.objectName === "fileNameTextField" })
        var files = fileList(parent)
        if (!field || !field.visible) {
            if (files)
                files.forceActiveFocus()
            return
        }
        // The name stays selected while the dialog has the keyboard elsewhere for a moment.
        field.persistentSelection = true
        field.forceActiveFocus()
        field.selectAll()
        if (!files)
            return
        field.activeFocusChanged.connect(function () {
            if (!field.activeFocus && files.activeFocus && field.focusReason === Qt.OtherFocusReason)
                field.forceActiveFocus()
        })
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
        var filters = dialogItem(parent, function (item) { return item.implicitContentWidthPolicy !== undefined })
        if (filters)
            filters.implicitContentWidthPolicy = ComboBox.WidestText
    }
}
