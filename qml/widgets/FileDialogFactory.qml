pragma Singleton
import QtQuick
import QtQuick.Dialogs

// Makes the file dialogs the screens open. Tests put a fake component in `component` (an
// object with selectedFile, open() and the signals accepted and rejected).
QtObject {
    property Component component: fileDialog

    function create(parent, properties) {
        return component.createObject(parent, properties)
    }

    readonly property Component fileDialog: Component {
        FileDialog {}
    }
}
