pragma Singleton
import QtQuick

// Makes the file dialogs the screens open. Tests put a fake component in `component` (an
// object with selectedFile, open() and the signals accepted and rejected); without one the
// platform's file dialog is made. Its module is named only where a dialog is made: every
// screen that imports this folder loads this object, and so would load that module and its
// libraries at start.
QtObject {
    property Component component: null

    function create(parent, properties) {
        if (component)
            return component.createObject(parent, properties)
        var dialog = Qt.createQmlObject("import QtQuick.Dialogs; FileDialog {}", parent, "fileDialog")
        for (var name in properties)
            dialog[name] = properties[name]
        return dialog
    }
}
