import QtQuick
import QtQuick.Controls
import QtTest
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
            { tag: "Spanish", locale: "es_ES", cancel: "Cancelar" },
            { tag: "French", locale: "fr_FR", cancel: "Annuler" }
        ]
    }

    function test_qtTextsInTheLanguage(data) {
        app.start({ locale: data.locale })
        app.clickSideAction(SideMenu.New)
        var dialog = app.waitPopupNamed("facilityNameDialog")
        app.click(app.waitByText(data.cancel, dialog.footer))
        app.waitNoPopup()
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
        app.click(app.waitByText("Aceptar", note.footer))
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
