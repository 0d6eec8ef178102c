import QtQuick
import QtQuick.Controls
import QtTest
import AppSettings 1.0
import Tools 1.0
import EditorTest 1.0
import menu
import "editorfacility.js" as Facility

// The window's languages: Qt's own texts, the stored language shown after a start, and a
// switch that every visible text follows at once.
TestCase {
    id: testCase
    name: "WindowLanguages"
    when: windowShown

    MainWindowFixture {
        id: app
        test: testCase
    }

    function cleanup() {
        app.stop()
        language.setLanguage("en_US")
    }

    function languageBox() {
        app.clickSideAction(SideMenu.Settings)
        var loader = null
        tryVerify(function () {
            loader = app.byName("item_language", app.window.sideMenu)
            return loader !== null && loader.item !== null
        }, app.timeout)
        return loader.item
    }

    function test_qtTextsInTheLanguage_data() {
        return [
            { tag: "Spanish", locale: "es_ES", cancel: "Cancelar", filter: "Filtro" },
            { tag: "French", locale: "fr_FR", cancel: "Annuler", filter: "Filtre" }
        ]
    }

    function test_qtTextsInTheLanguage(data) {
        app.start({ locale: data.locale })
        app.clickSideAction(SideMenu.New)
        var dialog = app.waitPopupNamed("facilityNameDialog")
        app.clickText(data.cancel, dialog.footer)
        app.waitNoPopup()
        // The file dialog's own texts, also those Qt's translations lack.
        app.clickSideAction(SideMenu.Open)
        var files = app.waitFileDialog()
        app.waitByText(data.filter, app.popupItem(files))
        app.clickText(data.cancel, app.popupItem(files))
        app.waitNoPopup()
    }

    // A first start (no language stored) speaks the system's language where the program has
    // it, in its own texts and Qt's alike, and the language box shows it.
    function test_firstStartSpeaksTheSystemLanguage_data() {
        return [
            { tag: "Spanish system", system: ["es-ES"], code: "es_ES", settings: "Ajustes", cancel: "Cancelar" },
            { tag: "French system", system: ["fr-FR", "en-US"], code: "fr_FR", settings: "Paramètres", cancel: "Annuler" },
            { tag: "German system", system: ["de-DE"], code: "en_US", settings: "Settings", cancel: "Cancel" }
        ]
    }

    function test_firstStartSpeaksTheSystemLanguage(data) {
        var system = language.systemLanguages
        language.systemLanguages = data.system
        AppSettings.resetDefaults()
        app.start({ locale: null })
        language.systemLanguages = system
        compare(language.currentLanguage(), data.code)
        app.clickSideAction(SideMenu.New)
        var dialog = app.waitPopupNamed("facilityNameDialog")
        app.clickText(data.cancel, dialog.footer)
        app.waitNoPopup()
        var box = languageBox()
        app.waitByText(data.settings, app.window.sideMenu)
        verify(box.currentText.indexOf("(" + data.code + ")") !== -1, box.currentText)
        compare(AppSettings.getVal("locale"), "", "nothing is stored until the user picks a language")
    }

    // Picks `code` in the settings' language box and answers the note about the switch.
    function switchTo(box, code, ok, label) {
        for (var i = 0; i < box.count; ++i) {
            if (box.textAt(i).indexOf("(" + code + ")") !== -1) {
                box.currentIndex = i
                box.activated(i)
            }
        }
        var note = app.waitPopupNamed("infoDialog")
        app.clickText(ok, note.footer)
        app.waitNoPopup()
        app.waitByText(label, app.window.sideMenu)
    }

    // Widths that follow the texts: menus, side menu, the settings form's extent and its
    // label column (where its first control starts).
    function widths() {
        var w = app.window
        var form = app.byName("settingsForm", w.sideMenu)
        var view = app.items(function (item) { return item instanceof Flickable }, form)[0]
        var language = app.byName("item_language", form)
        return { side: w.sideMenu.sideMenuWidth, menu: w.flickMenu.implicitWidth, shortcuts: w.shortcuts.implicitWidth,
                 sub: w.flickSubMenu.itemWidth, form: view.contentWidth, labels: language.mapToItem(form, 0, 0).x }
    }

    // The sizes in the file dialog, which Qt writes in the window's locale, follow a switch
    // from French to English.
    function test_fileDialogSizesFollowTheLanguage() {
        mainFiles.clear()
        verify(mainFiles.write("site.ktc", new Array(2049).join("x")))
        app.start({ locale: "fr_FR" })
        app.window.sideMenu.fileDialogs.lastFolder = String(mainFiles.folderUrl())
        app.clickSideAction(SideMenu.Open)
        var files = app.waitFileDialog()
        app.waitByText("2,00 Kio", app.popupItem(files))
        app.clickText("Annuler", app.popupItem(files))
        app.waitNoPopup()
        switchTo(languageBox(), "en_US", "OK", "Language")
        app.clickSideAction(SideMenu.Open)
        files = app.waitFileDialog()
        app.waitByText("2.00 KiB", app.popupItem(files))
        compare(app.byText("2,00 Kio", app.popupItem(files)), null)
        app.clickText("Cancel", app.popupItem(files))
        app.waitNoPopup()
    }

    // A file dialog's filter shows whole beside its buttons, also in the longer languages: the
    // save dialog of the side menu and the settings' avatar dialog.
    function test_fileDialogFilterShownWhole_data() {
        return [{ tag: "French save", locale: "fr_FR", text: "Fichier de configuration (*.ktc)", cancel: "Annuler" },
                { tag: "Spanish save", locale: "es_ES", text: "Archivo de configuración (*.ktc)", cancel: "Cancelar" },
                { tag: "French avatar", locale: "fr_FR", text: "Image (*.jpg *.jpeg *.png *.bmp *.gif)", cancel: "Annuler",
                  avatar: "Choisir une image" }]
    }

    function test_fileDialogFilterShownWhole(data) {
        verify(EditorFixture.fill(Facility.small()))
        app.start({ locale: data.locale, width: 1024, height: 600 })
        if (data.avatar) {
            app.clickSideAction(SideMenu.Settings)
            app.clickText(data.avatar, app.window.sideMenu)
        } else {
            app.window.sideMenu.facilityUrl = String(mainFiles.url("site.ktc"))
            app.clickSideAction(SideMenu.SaveAs)
        }
        var files = app.waitFileDialog()
        var box = null
        tryVerify(function () {
            box = app.items(function (item) { return item.implicitContentWidthPolicy !== undefined }, app.popupItem(files))[0]
            return box !== undefined && box.displayText === data.text
        }, app.timeout, "the dialog shows its filter")
        app.nextFrame(app.window.contentItem)
        var shown = box.contentItem
        verify(shown.contentWidth <= shown.width - shown.leftPadding - shown.rightPadding + 0.5,
               "the filter needs " + shown.contentWidth + " of " + (shown.width - shown.leftPadding - shown.rightPadding))
        app.verifyShown(files)
        app.verifyCentred(files)
        compare(app.clippedTexts(app.popupItem(files)), [])
        app.clickText(data.cancel, app.popupItem(files))
        app.waitNoPopup()
    }

    // A switch to French and back gives the menus and forms their English widths again.
    function test_switchBackRestoresWidths() {
        verify(EditorFixture.fill(Facility.small()))
        app.start({ locale: "en_US", width: 1024, height: 600 })
        // An open facility, so that the sub-menu holds entries whose widths follow the language.
        app.clickMenu("Device")
        app.settle()
        var box = languageBox()
        app.nextFrame(app.window.contentItem)
        var english = widths()
        verify(english.sub > 0, "the sub-menu shows entries")
        switchTo(box, "fr_FR", "OK", "Langue")
        tryVerify(function () { return widths().menu !== english.menu }, app.timeout, "the menus follow French")
        var cut = app.clippedTexts(app.window.flickSubMenu)
        verify(cut.length === 0, "the sub-menu shows its French entries whole, not " + cut.join(", "))
        box = app.byName("item_language", app.window.sideMenu).item
        switchTo(box, "en_US", "OK", "Language")
        tryVerify(function () { return JSON.stringify(widths()) === JSON.stringify(english) }, app.timeout,
                  JSON.stringify(widths()) + " back to " + JSON.stringify(english))
    }

    // The side menu opened while a switch still builds its lists again takes their width once
    // they are built: French entries are wider than the menu's least width.
    function test_sideMenuOpenedWhileItsListsAreBuilt() {
        app.start({ locale: "en_US" })
        var menu = app.window.sideMenu
        language.setLanguage("fr_FR")
        compare(menu.navMenuAction.status, Loader.Loading, "the lists are being built again")
        mouseClick(app.byName("sideMenuButton", app.window.systemBar))
        tryVerify(function () {
            return menu.navMenuAction.status === Loader.Ready && menu.navMenuExtra.status === Loader.Ready
        }, app.timeout, "the lists are built")
        verify(menu.sideMenuWidth > 300, "French entries need more than the least width")
        tryVerify(function () { return menu.width === menu.sideMenuWidth }, app.timeout,
                  "the open menu takes the width of its French lists")
        var cut = app.clippedTexts(menu)
        verify(cut.length === 0, "the side menu shows its French entries whole, not " + cut.join(", "))
    }

    // A file named and the build kind changed while a switch builds the side menu's lists anew,
    // once a list is made but before it is put in place, show in the lists once they are built.
    function test_sideMenuTakesWhatChangedWhileItsListsAreBuilt() {
        app.start({ locale: "en_US", developerMode: "true" })
        var menu = app.window.sideMenu
        var old = [menu.navMenuAction.item, menu.navMenuExtra.item]
        var changes = {
            actionList: { loader: menu.navMenuAction, done: false,
                          apply: function () { menu.facilityUrl = "file:///tmp/named.ktc" } },
            extraList: { loader: menu.navMenuExtra, done: false, apply: function () { menu.buildKind = Tools.Debug } }
        }
        // A new list takes the keyboard focus as it is made, and has its entries in place before
        // its loader hands it over: the change comes in between.
        var watched = []
        var watch = function () {
            var list = app.window.activeFocusItem
            if (!list || !changes[list.objectName] || old.indexOf(list) >= 0 || watched.indexOf(list) >= 0)
                return
            watched.push(list)
            var change = changes[list.objectName]
            list.modelCompleted.connect(function () {
                if (change.done || change.loader.status !== Loader.Loading)
                    return
                change.done = true
                change.apply()
            })
        }
        app.window.activeFocusItemChanged.connect(watch)
        language.setLanguage("es_ES")
        compare(menu.navMenuAction.status, Loader.Loading, "the lists are being built again")
        tryVerify(function () {
            app.window.update()
            return menu.navMenuAction.status === Loader.Ready && menu.navMenuExtra.status === Loader.Ready
        }, app.timeout, "the lists are built")
        app.window.activeFocusItemChanged.disconnect(watch)
        verify(changes.actionList.done, "the file was named while the action list was made")
        verify(changes.extraList.done, "the build kind changed while the extra list was made")
        var actions = menu.navMenuAction.item
        verify(actions.getProperty(actions.getIndexValue(SideMenu.SaveAs), "itemEnabled"), "Save as is offered")
        var extras = menu.navMenuExtra.item
        verify(!extras.getProperty(extras.getIndexValue(SideMenu.PanelConnection), "itemHidden"),
               "the developer entries are shown")
    }

    function test_storedLanguageShown() {
        app.start({ locale: "fr_FR" })
        var box = languageBox()
        verify(box.currentText.indexOf("(fr_FR)") !== -1, box.currentText)
    }

    // A switch through the settings screen: tree rows and settings labels follow at once.
    function test_switchFollowedEverywhere() {
        verify(EditorFixture.fill(Facility.small()))
        app.start({ locale: "en_US" })
        app.clickMenu("Device")
        app.settle()
        app.waitByText("Input", app.window.mainView)
        var box = languageBox()
        var settingsLabel = app.byText("Language", app.window.sideMenu)
        verify(settingsLabel, "the settings show their labels")
        for (var i = 0; i < box.count; ++i) {
            if (box.textAt(i).indexOf("(es_ES)") !== -1) {
                box.currentIndex = i
                box.activated(i)
            }
        }
        // The note about the switch, in the new language.
        var note = app.waitPopupNamed("infoDialog")
        app.clickText("Aceptar", note.footer)
        app.waitByText("Idioma", app.window.sideMenu)
        compare(app.byText("Language", app.window.sideMenu), null)
        box = app.byName("item_language", app.window.sideMenu).item
        verify(box.currentText.indexOf("(es_ES)") !== -1, box.currentText)
        app.waitByText("Seleccionar imagen", app.window.sideMenu)
        app.click(app.byName("sideMenuClose", app.window.sideMenu))
        app.waitByText("Entrada", app.window.mainView)
        compare(app.byText("Input", app.window.mainView), null)
    }
}
