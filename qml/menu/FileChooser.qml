import QtQuick
import QtQuick.Controls
import Tools 1.0
import widgets
import "qrc:/tools/common.js" as Common
import "qrc:/tools/question.js" as Question
import "facilityRules.js" as Rules

// Asks for a file in a platform file dialog made for one use: accepted(url) with a local-file
// URL, or rejected(). The dialog starts in the current file's folder, else in the folder last
// chosen, else at home. A file to save names the file written (with its suffix), and one that
// would replace a file there is asked about first.
QtObject {
    id: chooser

    property var dialogParent
    property string lastFolder: ""
    readonly property Tools tools: Tools {}

    function folderOf(url) {
        var text = String(url)
        return text.substring(0, text.lastIndexOf("/"))
    }

    function startFolder(currentFile) {
        if (Rules.hasLocation(currentFile) && String(currentFile).indexOf("file:") === 0)
            return folderOf(currentFile)
        if (lastFolder !== "")
            return lastFolder
        return homeFolderUrl()
    }

    // The home folder as a file URL, asked from the back end: the QML core module (and its
    // libraries) then need not load with the window.
    function homeFolderUrl() {
        return String(tools.getHomeUrl())
    }

    // The first item of the open dialog for which accept(item) holds.
    function dialogItem(accept) {
        return FileDialogFactory.dialogItem(dialogParent, accept)
    }

    // The dialog's own file-name field, where Enter accepts (the built-in dialog ignores it).
    function fileNameField() {
        return dialogItem(function (item) { return item.objectName === "fileNameTextField" })
    }

    // Installation files unless the options name other files: options.save asks for a target,
    // nameFilters, title, currentFile (the name offered) and defaultSuffix (added in save mode).
    function settings(options) {
        return {
            save: options.save === true,
            nameFilters: options.nameFilters !== undefined ? options.nameFilters : [qsTr("Configuration file (*.ktc)")],
            title: options.title !== undefined ? options.title : qsTr("Select configuration file"),
            currentFile: options.currentFile !== undefined ? options.currentFile : "",
            // Added to a name to save that lacks it, before asking about a file it would replace.
            defaultSuffix: options.defaultSuffix !== undefined ? options.defaultSuffix : "ktc"
        }
    }

    // The question before a save replaces the file at `url`: Yes runs replace(); No, Escape or
    // a question that cannot be shown runs keep(), and the file stays as it is. Enter answers No.
    function askReplace(url, replace, keep) {
        var dialog = Common.load_dinamic_obj("/widgets/InfoDialog.qml", dialogParent)
        if (!dialog) {
            keep()
            return
        }
        dialog.title = qsTr("<font color='orange'>Attention!</font>")
        dialog.text = qsTr("<b>%1</b> already exists.<br>Do you want to replace it?")
                          .arg(Common.escapeMarkup(Common.lastSegment(url)))
        dialog.buttons = Dialog.Yes | Dialog.No
        dialog.destructive = true
        dialog.selected.connect(function (value) {
            dialog.destroy()
            Question.run(value, { yes: replace, no: keep, dismissed: keep })
        })
        dialog.open()
    }

    // The file chosen to save, once it is sure to replace nothing the installer wants kept: a
    // file already there is replaced only on Yes; otherwise the dialog opens again at the name
    // chosen, where another name can be given or the save cancelled.
    function confirmSave(url, given, accepted, rejected) {
        var saved = String(tools.savedFileUrl(url, settings(given).defaultSuffix))
        if (!tools.fileExists(saved)) {
            accepted(saved)
            return
        }
        askReplace(saved, function () { accepted(saved) }, function () {
            chooseFile(Object.assign({}, given, { currentFile: saved }), accepted, rejected)
        })
    }

    function chooseFile(given, accepted, rejected) {
        var options = settings(given)
        // The dialogs' module is imported here, not by this file: the window then starts
        // without loading it and its libraries.
        var mode = options.save ? "FileDialog.SaveFile" : "FileDialog.OpenFile"
        var dialog = Qt.createQmlObject("import QtQuick.Dialogs; FileDialog { fileMode: " + mode + " }",
                                        dialogParent, "fileSelector")
        dialog.nameFilters = options.nameFilters
        dialog.title = options.title
        dialog.acceptLabel = options.save ? qsTr("Save") : qsTr("Open")
        if (options.save && options.defaultSuffix)
            dialog.defaultSuffix = options.defaultSuffix
        dialog.currentFolder = startFolder(options.currentFile)
        if (options.currentFile)
            dialog.selectedFile = dialog.currentFolder + "/" + String(options.currentFile).replace(/^.*\//, "")
        var field = null
        var done = false
        // The name as typed: the dialog reads it as a URL, and "%41" in it as "A".
        var typed = ""
        // After the field has handed its text to the dialog.
        var enter = function () {
            Qt.callLater(function () {
                if (!done && dialog.selectedFile.toString() !== "")
                    dialog.accept()
            })
        }
        // The dialog offers its accept button for a typed name only once the field's editing
        // ends: it is offered as the name is typed, and a press on it ends the editing first,
        // so that the name typed is the one taken (as Enter does).
        var button = null
        var edited = function () {
            typed = field.text
            if (!done && button)
                button.enabled = field.text !== ""
        }
        var take = function () {
            if (!done && button.pressed)
                field.editingFinished()
        }
        var finish = function () {
            done = true
            if (field) {
                field.accepted.disconnect(enter)
                field.textEdited.disconnect(edited)
            }
            if (button)
                button.pressedChanged.disconnect(take)
        }
        dialog.accepted.connect(function () {
            if (done)
                return
            var url = String(tools.chosenFileUrl(String(dialog.selectedFile), dialog.currentFolder, typed))
            finish()
            FileDialogFactory.release(dialog)
            chooser.lastFolder = folderOf(url)
            if (options.save)
                confirmSave(url, given, accepted, rejected)
            else
                accepted(url)
        })
        dialog.rejected.connect(function () {
            if (done)
                return
            finish()
            FileDialogFactory.release(dialog)
            rejected()
        })
        dialog.open()
        FileDialogFactory.opened(dialogParent)
        // The dialog's items are in the window once it has opened.
        Qt.callLater(function () {
            field = done ? null : fileNameField()
            if (field) {
                field.accepted.connect(enter)
                field.textEdited.connect(edited)
                button = dialogItem(function (item) {
                    return item.text === dialog.acceptLabel && item.pressedChanged !== undefined && item.checkable !== undefined
                })
                if (button)
                    button.pressedChanged.connect(take)
            }
        })
    }
}
