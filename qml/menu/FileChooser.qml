import QtQuick
import QtQuick.Dialogs
import QtCore

// Asks for a file in a platform file dialog made for one use: accepted(url) or rejected().
QtObject {
    id: chooser

    property var dialogParent

    function chooseFile(options, accepted, rejected) {
        var dialog = Qt.createQmlObject("import QtQuick.Dialogs; FileDialog {}", dialogParent, "fileSelector")
        dialog.fileMode = options.save ? FileDialog.SaveFile : FileDialog.OpenFile
        dialog.nameFilters = options.nameFilters
        dialog.title = options.title
        dialog.currentFolder = StandardPaths.standardLocations(StandardPaths.HomeLocation)[0]
        if (options.currentFile)
            dialog.selectedFile = dialog.currentFolder + "/" + String(options.currentFile).replace(/^.*\//, "")
        dialog.accepted.connect(function () {
            var url = dialog.selectedFile
            dialog.destroy()
            accepted(url)
        })
        dialog.rejected.connect(function () {
            dialog.destroy()
            rejected()
        })
        dialog.open()
    }
}
