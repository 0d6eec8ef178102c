import QtQuick
import QtQuick.Controls
import Tools 1.0
import AppSettings 1.0
import widgets
import "qrc:/tools/common.js" as Common

// Edits the application settings through the generic form; every change is stored and
// saved at once.
Item {
    id: screen

    readonly property var hiddenInRelease: ["developers", "developerModeLabel", "unclosedSessionLabel"]
    readonly property string passwordKey: "cloudPsw"

    anchors.fill: parent

    // The settings form, with the cloud password marked so the form masks it.
    function settingsModel() {
        var model = JSON.parse(AppSettings.settings)
        for (var r = 0; r < model.length; ++r) {
            var content = model[r].content || []
            for (var c = 0; c < content.length; ++c) {
                if (content[c].key === passwordKey)
                    content[c].password = true
            }
        }
        return model
    }

    function codeOf(entry) {
        return entry.substring(entry.indexOf("(") + 1, entry.lastIndexOf(")"))
    }

    function prepareForm() {
        // The template hides the developer rows; only a debug build shows them.
        var release = screenTools.getBuild() !== Tools.Debug
        for (var i = 0; i < hiddenInRelease.length; ++i)
            form.setData(hiddenInRelease[i], "hide", release)
        form.setData("locale", "hide", true)
        if (form.getValue("developerMode") === "false") {
            form.setData("menuSelected", "hide", true)
            form.setData("submenuSelected", "hide", true)
        }
        if (AppSettings.getVal("avatarPath") === "")
            form.setData("unselectAvatar", "hide", true)

        var languages = language.getAvailableLanguages()
        // None stored: the system's, which is in force.
        var locale = form.getValue("locale") || language.currentLanguage()
        var list = []
        var selected = 0
        for (var l = 0; l < languages.length; ++l) {
            list.push({ "text": languages[l] })
            if (codeOf(languages[l]) === locale)
                selected = l
        }
        form.setData("language", "list", list)
        form.setValue("language", selected)
    }

    function chooseLanguage(position) {
        var entry = form.getData("language", "list").get(parseInt(position)).text
        var code = codeOf(entry)
        form.setValue("locale", code)
        AppSettings.setVal("locale", code)
        console.log("Selected language", entry, code)
        language.setLanguage(code)
        var dialog = Common.load_dinamic_obj("/widgets/InfoDialog.qml", rootWindow,
                                             { "title": qsTr("<font color='blue'>Information</font>"),
                                               "text": qsTr("Some texts may require restarting the application"),
                                               "buttons": Dialog.Ok })
        if (!dialog)
            return
        dialog.selected.connect(function () { dialog.destroy() })
        dialog.open()
    }

    function selectAvatar() {
        var dialog = FileDialogFactory.create(screen, { "title": qsTr("Select avatar image"),
                                                        "nameFilters": [qsTr("Image (*.jpg *.jpeg *.png *.bmp *.gif)")] })
        dialog.accepted.connect(function () {
            var file = dialog.selectedFile.toString()
            AppSettings.setVal("avatarPath", file)
            form.setValue("avatarPath", file)
            form.setData("unselectAvatar", "hide", false)
            AppSettings.save()
            FileDialogFactory.release(dialog)
        })
        dialog.rejected.connect(function () { FileDialogFactory.release(dialog) })
        dialog.open()
    }

    function unselectAvatar() {
        AppSettings.setVal("avatarPath", "")
        form.setValue("avatarPath", "")
        form.setData("unselectAvatar", "hide", true)
    }

    function onRowChanged(index, value) {
        var key = form.getData(index, "key")
        if (key === "language")
            chooseLanguage(value)
        else if (key === "selectAvatar")
            selectAvatar()
        else if (key === "unselectAvatar")
            unselectAvatar()
        // Buttons bring no value and an emptied edit box an empty one: neither is stored.
        if (typeof value === "string" && value !== "")
            AppSettings.setVal(key, value)
        AppSettings.save()
    }

    function resetDefaults() {
        AppSettings.resetDefaults()
        form.model = settingsModel()
        form.updateModel()
        if (form.getValue("locale") === "")
            language.setUiLanguage()
        else
            language.setLanguage(form.getValue("locale"))
    }

    // Labels follow a language switch at once; later, as the switch may come from this form.
    function relabel() {
        form.model = settingsModel()
        form.updateModel()
    }

    Connections {
        target: typeof language !== "undefined" ? language : null
        ignoreUnknownSignals: true
        function onLanguageChanged() { Qt.callLater(screen.relabel) }
    }

    Tools {
        id: screenTools
    }

    // The rows scroll above the button, which never covers the last of them.
    DynamicForm {
        id: form
        objectName: "settingsForm"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: resetButton.top
        anchors.bottomMargin: 10
        model: screen.settingsModel()
        onModelUpdated: screen.prepareForm()
        onDataUpdated: (index, value) => screen.onRowChanged(index, value)
    }

    Button {
        id: resetButton
        objectName: "resetDefaults"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        text: qsTr("Reset default")
        onClicked: screen.resetDefaults()
    }
}
