import QtQuick
import QtQuick.Window
import QtTest
import AppSettings 1.0

// Pictures of the main window for a person to look at (saved only when the screenshot
// folder is set); the checks keep the states they show honest.
TestCase {
    id: test
    name: "MainScreens"
    when: windowShown

    property var window: null

    Component {
        id: windowComponent
        Loader { source: "qrc:/vyr/main.qml" }
    }

    // The window's root item holds the content and the pop-ups above it.
    function shoot(name, target) {
        var shown = target === undefined ? window : target
        if (typeof screenshots !== "undefined")
            verify(screenshots.save(shown.contentItem.parent, name))
    }

    function init() {
        AppSettings.setVal("rememberMenu", "false")
        AppSettings.setVal("unclosedSession", "")
        var loader = createTemporaryObject(windowComponent, test)
        tryVerify(function () { return loader.item !== null })
        window = loader.item
        window.quitApp = function () {}
        tryCompare(window.systemBar, "facilityStatus", "")
        waitForRendering(window.contentItem)
    }

    function cleanup() {
        var dialog = window.sideMenu.actions.activeDialog
        if (dialog)
            dialog.destroy()
        window.quitting = true
        window.close()
    }

    function test_subMenuViews_data() {
        return [
            { tag: "loop", menu: 0, sub: 0 }, { tag: "device", menu: 0, sub: 1 },
            { tag: "group", menu: 0, sub: 2 }, { tag: "virtual", menu: 0, sub: 3 },
            { tag: "maneuver-edit", menu: 1, sub: 0 }, { tag: "simulate", menu: 1, sub: 1 }
        ]
    }

    function test_subMenuViews(data) {
        window.flickMenu.currentIndex = data.menu
        window.flickSubMenu.currentIndex = data.sub
        tryCompare(window.systemBar, "facilityStatus", "")
        compare(window.flickSubMenu.currentIndex, data.sub)
        shoot("main-" + data.tag)
    }

    function test_sideMenuWithContent() {
        window.sideMenu.expand()
        tryCompare(window.sideMenu, "width", window.sideMenu.sideMenuWidth)
        shoot("side-menu")
        window.sideMenu.setContent("qrc:/sources/About.qml")
        shoot("side-menu-about")
    }

    function test_saveQuestion() {
        window.sideMenu.facilityUrl = "file:///tmp/site.ktc"
        window.sideMenu.dataChanged = true
        window.systemBar.closeApp()
        var question = window.sideMenu.actions.activeDialog
        verify(question)
        tryCompare(question, "opened", true)
        shoot("question-save")
    }

    function test_facilityNameDialog() {
        window.sideMenu.actions.newFacility()
        var dialog = window.sideMenu.actions.activeDialog
        tryCompare(dialog, "opened", true)
        dialog.field.text = "new site.ktc"
        shoot("facility-name")
    }

    function test_unclosedSessionQuestion() {
        AppSettings.setVal("unclosedSession", "file:///tmp/left.ktc")
        var loader = createTemporaryObject(windowComponent, test)
        tryVerify(function () { return loader.item !== null })
        var second = loader.item
        var question = second.appSettings.sessionQuestion
        verify(question)
        tryCompare(question, "opened", true)
        shoot("question-unclosed-session", second)
        question.reject()
        second.quitting = true
        second.close()
    }
}
