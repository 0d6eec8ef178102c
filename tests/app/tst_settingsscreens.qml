import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import tools
import QtTest
import Tools 1.0
import AppSettings 1.0
import widgets
import sources

// The settings, about, news and licence screens in a stand-in for the main window: they
// reach it as rootWindow and its Tools object as tools.
Item {
    id: rootWindow
    width: 1000
    height: 800

    Tools {
        id: tools
    }

    Component {
        id: settingsComponent
        Settings {}
    }
    Component {
        id: aboutComponent
        About {}
    }
    Component {
        id: newsComponent
        News {}
    }
    Component {
        id: licenseComponent
        License {}
    }

    // Stands in for the file dialog: answers as soon as it is opened.
    Component {
        id: fakeFileDialog
        QtObject {
            property string title
            property var nameFilters
            property url selectedFile: "file:///home/user/avatar.png"
            property bool accept: true
            signal accepted
            signal rejected
            function open() {
                if (accept)
                    accepted()
                else
                    rejected()
            }
        }
    }
    Component {
        id: rejectingFileDialog
        QtObject {
            property string title
            property var nameFilters
            property url selectedFile
            signal accepted
            signal rejected
            function open() {
                rejected()
            }
        }
    }

    TestCase {
        id: testCase
        name: "SettingsScreens"
        when: windowShown

        property var screen: null
        property Component realDialogs: null

        function initTestCase() {
            // The settings' default theme, as the main window applies it.
            Style.material.theme = Material.Light
            realDialogs = FileDialogFactory.component
        }

        function init() {
            AppSettings.resetDefaults()
            language.setLanguage("en_US")
        }

        function cleanup() {
            FileDialogFactory.component = realDialogs
            closeDialogs()
        }

        function openDialog() {
            return findChild(rootWindow, "infoDialog")
        }

        function closeDialogs() {
            var dialog = openDialog()
            while (dialog) {
                dialog.destroy()
                wait(0)
                dialog = openDialog()
            }
        }

        function show(component) {
            screen = createTemporaryObject(component, rootWindow)
            verify(screen)
            waitForRendering(screen)
            return screen
        }

        function form() {
            return findChild(screen, "settingsForm")
        }

        function control(key) {
            var loader = findChild(form(), "item_" + key)
            verify(loader, "no control " + key)
            return loader.item
        }

        function chooseLanguage(code) {
            var combo = control("language")
            for (var i = 0; i < combo.count; ++i) {
                if (combo.textAt(i).indexOf("(" + code + ")") !== -1) {
                    combo.currentIndex = i
                    combo.activated(i)
                    return
                }
            }
            fail("no language " + code)
        }

        function test_languagesListed() {
            show(settingsComponent)
            var combo = control("language")
            compare(combo.count, 3)
            verify(combo.textAt(1).indexOf("(es_ES)") !== -1)
            compare(combo.currentText.indexOf("(en_US)") !== -1, true)
        }

        function test_choosingSpanishStoresRetranslatesAndTells() {
            show(settingsComponent)
            var reset = findChild(screen, "resetDefaults")
            compare(reset.text, "Reset default")
            chooseLanguage("es_ES")
            compare(AppSettings.getVal("locale"), "es_ES")
            compare(form().getValue("locale"), "es_ES")
            tryCompare(reset, "text", "Restablecer valores")
            var dialog = openDialog()
            verify(dialog)
            tryCompare(dialog, "opened", true)
            verify(dialog.text.length > 0)
            compare(dialog.standardButtons, Dialog.Ok)
            verify(screenshots.save(rootWindow.Window.contentItem, "settings-language-dialog"))
            dialog.accept()
            tryVerify(function () { return openDialog() === null })
        }

        function test_resetReturnsToTheDefaultLocale() {
            show(settingsComponent)
            chooseLanguage("fr_FR")
            closeDialogs()
            var reset = findChild(screen, "resetDefaults")
            tryCompare(reset, "text", "Valeurs par défaut")
            var system = language.systemLanguages
            language.systemLanguages = ["en-US"]
            mouseClick(reset)
            language.systemLanguages = system
            // None stored: the system's language.
            compare(AppSettings.getVal("locale"), "")
            tryCompare(findChild(screen, "resetDefaults"), "text", "Reset default")
            tryVerify(function () { return control("language").currentText.indexOf("(en_US)") !== -1 })
        }

        function test_emptiedEditBoxKeepsTheStoredValue() {
            AppSettings.setVal("cloudUser", "ann")
            show(settingsComponent)
            var box = control("cloudUser")
            compare(box.text, "ann")
            var input = findChild(box, "input")
            input.forceActiveFocus()
            input.selectAll()
            keyClick(Qt.Key_Delete)
            keyClick(Qt.Key_Return)
            compare(form().getValue("cloudUser"), "")
            compare(AppSettings.getVal("cloudUser"), "ann")
        }

        function test_editedValueIsStored() {
            show(settingsComponent)
            var input = findChild(control("autoSave"), "input")
            input.forceActiveFocus()
            input.selectAll()
            keyClick("5")
            keyClick(Qt.Key_Return)
            compare(AppSettings.getVal("autoSave"), "5")
        }

        function test_cloudPasswordIsMaskedAndStoredAsTyped() {
            show(settingsComponent)
            var box = control("cloudPsw")
            var input = findChild(box, "input")
            compare(input.echoMode, TextInput.Password)
            input.forceActiveFocus()
            keyClick("p"); keyClick("W"); keyClick("1")
            keyClick(Qt.Key_Return)
            compare(AppSettings.getVal("cloudPsw"), "pW1")
        }

        function test_developerRows_data() {
            return [
                { tag: "developer mode off", developerMode: "false" },
                { tag: "developer mode on", developerMode: "true" }
            ]
        }
        function test_developerRows(data) {
            AppSettings.setVal("developerMode", data.developerMode)
            show(settingsComponent)
            var debug = tools.getBuild() === Tools.Debug
            var keys = ["developers", "developerModeLabel", "unclosedSessionLabel"]
            for (var i = 0; i < keys.length; ++i)
                compare(form().getData(keys[i], "hide"), !debug, keys[i])
            compare(form().getData("locale", "hide"), true)
            compare(form().getData("menuSelected", "hide"), data.developerMode === "false")
        }

        function test_avatarSelectAndUnselect() {
            FileDialogFactory.component = fakeFileDialog
            show(settingsComponent)
            compare(form().getData("unselectAvatar", "hide"), true)
            mouseClick(control("selectAvatar"))
            compare(AppSettings.getVal("avatarPath"), "file:///home/user/avatar.png")
            compare(form().getValue("avatarPath"), "file:///home/user/avatar.png")
            compare(form().getData("unselectAvatar", "hide"), false)
            waitForRendering(screen)
            mouseClick(control("unselectAvatar"))
            compare(AppSettings.getVal("avatarPath"), "")
            compare(form().getData("unselectAvatar", "hide"), true)
        }

        function test_avatarDialogRejectedChangesNothing() {
            AppSettings.setVal("avatarPath", "file:///old.png")
            FileDialogFactory.component = rejectingFileDialog
            show(settingsComponent)
            compare(form().getData("unselectAvatar", "hide"), false)
            mouseClick(control("selectAvatar"))
            compare(AppSettings.getVal("avatarPath"), "file:///old.png")
        }

        function test_settingsPicture() {
            show(settingsComponent)
            verify(screenshots.save(screen, "settings"))
        }

        function test_about() {
            show(aboutComponent)
            var aboutForm = findChild(screen, "aboutForm")
            compare(aboutForm.getValue({ "row": 0, "col": 0 }), tools.getSoftVersion())
            compare(aboutForm.getData("crc", "hide"), false)
            compare(aboutForm.getValue({ "row": 2, "col": 0 }), tools.getSoftCRC())
            compare(aboutForm.getValue({ "row": 3, "col": 1 }), tools.getBuild() === Tools.Release ? "(Release)" : "(Debug)")
            verify(screenshots.save(screen, "about"))
        }

        function test_news() {
            show(newsComponent)
            var text = findChild(screen, "newsText").text
            verify(text.indexOf("Version " + tools.getSoftVersion()) !== -1)
            verify(text.indexOf("First commercial version") !== -1)
            verify(screenshots.save(screen, "news"))
        }

        function test_license_data() {
            return [
                { tag: "Qt", name: "Qt " + tools.getSdkVersion(), shown: true },
                { tag: "libxlsxwriter", name: "libxlsxwriter", shown: true },
                { tag: "minizip", name: "minizip", shown: true },
                { tag: "zlib", name: "zlib", shown: true },
                { tag: "QtKeychain", name: "QtKeychain", shown: true },
                { tag: "OpenSSL", name: "OpenSSL", shown: true },
                { tag: "no QXlsx", name: "QXlsx", shown: false },
                { tag: "no SSLeay", name: "SSLeay", shown: false }
            ]
        }
        function test_license(data) {
            show(licenseComponent)
            var text = findChild(screen, "licenseText").text
            compare(text.indexOf(data.name) !== -1, data.shown)
            if (data.tag === "Qt")
                verify(screenshots.save(screen, "license"))
        }
    }
}
