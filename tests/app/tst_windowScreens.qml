import QtQuick
import QtQuick.Controls
import QtQuick.Window
import QtTest
import Defines 1.0
import tools
import EditorTest 1.0
import menu
import "editorfacility.js" as Facility

// Every screen of the window at the smallest and the usual size, in each language: every
// text is whole (none elided), every side-menu entry can be reached inside the window.
// With VYR_SCREENSHOT_DIR set (and a display) each screen is saved as a picture.
TestCase {
    id: testCase
    name: "WindowScreens"
    when: windowShown

    MainWindowFixture {
        id: app
        test: testCase
    }

    // A test that opened a file leaves no installation to the next.
    function cleanup() {
        app.stop()
        EditorFixture.clear()
    }

    // Texts cut off and controls not whole inside the window or their dialog.
    function clippedTexts() {
        return app.clippedTexts()
    }

    function shot(name) {
        if (screenshots.enabled)
            screenshots.save(app.window.contentItem.parent, name)
    }

    function screens() {
        return [
            { menu: 0, sub: 0, name: "loops" }, { menu: 0, sub: 1, name: "devices" },
            { menu: 0, sub: 2, name: "groups" }, { menu: 0, sub: 3, name: "virtual" },
            { menu: 1, sub: 0, name: "maneuvers" }, { menu: 1, sub: 1, name: "simulate" }
        ]
    }

    function test_screens_data() {
        return [
            { tag: "en_US 1024x600", locale: "en_US", width: 1024, height: 600 },
            { tag: "en_US 1280x800", locale: "en_US", width: 1280, height: 800 },
            { tag: "es_ES 1024x600", locale: "es_ES", width: 1024, height: 600 },
            { tag: "es_ES 1280x800", locale: "es_ES", width: 1280, height: 800 },
            { tag: "fr_FR 1024x600", locale: "fr_FR", width: 1024, height: 600 },
            { tag: "fr_FR 1280x800", locale: "fr_FR", width: 1280, height: 800 }
        ]
    }

    function test_screens(data) {
        // From the start: a warning printed while the window builds counts too.
        failOnWarning(/.*/)
        app.start({ locale: data.locale, width: data.width, height: data.height })
        var prefix = data.locale + "_" + data.width + "_"
        var clipped = []
        var list = screens()
        for (var i = 0; i < list.length; ++i) {
            app.selectScreen(list[i].menu, list[i].sub)
            shot(prefix + list[i].name)
            clipped = clipped.concat(clippedTexts().map(function (t) { return list[i].name + ": " + t }))
        }

        // Side menu: every entry inside the window, if need be after scrolling its list.
        app.openSideMenu()
        shot(prefix + "sidemenu")
        clipped = clipped.concat(clippedTexts().map(function (t) { return "side menu: " + t }))
        var lists = [app.window.sideMenu.navMenuAction.item, app.window.sideMenu.navMenuExtra.item]
        for (var l = 0; l < lists.length; ++l)
            app.verifyInside(lists[l].listArea)
        var actions = [SideMenu.New, SideMenu.Open, SideMenu.Save, SideMenu.SaveAs, SideMenu.Delete, SideMenu.Close,
                       SideMenu.ImportXlsx, SideMenu.ExportXlsx, SideMenu.ExportPdf, SideMenu.Settings,
                       SideMenu.About, SideMenu.News, SideMenu.License]
        for (var n = 0; n < actions.length; ++n)
            app.verifyInside(app.showSideAction(actions[n]))

        var extra = [SideMenu.Settings, SideMenu.About, SideMenu.News, SideMenu.License]
        var extraNames = ["settings", "about", "news", "license"]
        for (var e = 0; e < extra.length; ++e) {
            var before = app.window.sideMenu.contentObj
            app.clickSideAction(extra[e])
            tryVerify(function () {
                var shown = app.window.sideMenu.contentObj
                return shown !== undefined && shown !== null && shown !== before
            }, app.timeout, extraNames[e] + " is shown")
            app.nextFrame(app.window.contentItem)
            shot(prefix + extraNames[e])
            clipped = clipped.concat(clippedTexts().map(function (t) { return extraNames[e] + ": " + t }))
        }
        compare(clipped, [], "no text is cut off")
    }

    // Controls under `root` that reach past its sides (a form wraps them into its width).
    function controlsOutside(root) {
        var list = app.items(function (item) {
            if (String(item.objectName).indexOf("item_") !== 0 || !app.shownOnScreen(item))
                return false
            var left = item.mapToItem(root, 0, 0).x
            return left < 0 || left + item.width > root.width + 0.5
        }, root)
        return list.map(function (item) { return item.objectName })
    }

    // On a 1024x600 screen with a task bar the window opens within the free area, can shrink
    // to it, and shows its shortcuts and the settings whole, in each language.
    function test_windowFitsASmallScreen_data() {
        return [{ tag: "en_US", locale: "en_US" }, { tag: "es_ES", locale: "es_ES" }, { tag: "fr_FR", locale: "fr_FR" }]
    }

    function test_windowFitsASmallScreen(data) {
        var room = Qt.size(1024, 560)
        var window = app.start({ screen: room, locale: data.locale })
        verify(window.minimumWidth <= room.width && window.minimumHeight <= room.height,
               "minimum " + window.minimumWidth + "x" + window.minimumHeight)
        window.visibility = Window.Windowed
        tryVerify(function () { return window.width === room.width && window.height === room.height }, app.timeout,
                  "the window opens at " + window.width + "x" + window.height)
        app.settle()
        var shortcuts = [DefinesQML.Save, DefinesQML.Upload, DefinesQML.Download]
        var bar = window.shortcuts.list
        for (var i = 0; i < shortcuts.length; ++i) {
            var entry = bar.itemAtIndex(window.shortcuts.getIndex(shortcuts[i]))
            app.verifyInside(entry)
            var left = entry.mapToItem(bar, 0, 0).x
            verify(left >= 0 && left + entry.width <= bar.width + 0.5, "shortcut " + i + " shows whole in its bar")
        }
        app.clickSideAction(SideMenu.Settings)
        tryVerify(function () { return window.sideMenu.contentObj !== undefined }, app.timeout)
        app.nextFrame(window.contentItem)
        compare(controlsOutside(window.sideMenu.contentObj), [], "every setting lies inside the window")
        compare(clippedTexts(), [], "no text is cut off")
    }

    // Every view with an installation in it prints nothing a user's log should not hold.
    function test_walkWithInstallationIsQuiet_data() {
        return [
            { tag: "1280x800", width: 1280, height: 800, developer: "false", locale: "en_US" },
            { tag: "1280x800 French", width: 1280, height: 800, developer: "false", locale: "fr_FR" },
            { tag: "1024x600 developer mode", width: 1024, height: 600, developer: "true", locale: "es_ES" }
        ]
    }

    function test_walkWithInstallationIsQuiet(data) {
        verify(EditorFixture.fill(Facility.small()))
        failOnWarning(/.*/)
        app.start({ width: data.width, height: data.height, developerMode: data.developer, locale: data.locale })
        var overflowing = []
        var list = screens()
        for (var i = 0; i < list.length; ++i) {
            app.selectScreen(list[i].menu, list[i].sub)
            // A device class fits its cell ("Déclencheur manuel" once ran over the mode icon).
            var boxes = app.items(function (item) { return item.objectName === "classBox" && app.shownOnScreen(item) },
                                  app.window.mainView)
            for (var b = 0; b < boxes.length; ++b) {
                var label = boxes[b].children[0]
                if (label.leftPadding + label.contentWidth > boxes[b].width)
                    overflowing.push(label.text)
            }
            // Wider and back, as a user resizing the window.
            app.resize(data.width + 200, data.height)
            app.nextFrame(app.window.contentItem)
            app.resize(data.width, data.height)
            app.nextFrame(app.window.contentItem)
        }
        compare(overflowing, [], "device classes fit their cells")
    }

    // An editor opened from a tree row by double-click: a dialog of the window, and nothing
    // the log should not hold.
    function test_editorOpensQuietly_data() {
        return [
            { tag: "device", sub: "Device", row: "1.1" },
            { tag: "loop", sub: "Loop", row: "1.1" }
        ]
    }

    function test_editorOpensQuietly(data) {
        verify(EditorFixture.fill(Facility.small()))
        failOnWarning(/.*/)
        app.start()
        app.clickMenu(data.sub)
        app.settle()
        var row = app.waitByText(data.row, app.window.mainView)
        app.doubleClick(row)
        var dialog = app.waitPopup()
        app.verifyShown(dialog)
        app.clickText("Cancel", app.popupItem(dialog))
        app.waitNoPopup()
    }

    // The maneuver screens of an installation opened from its file, walked as an installer
    // does (editor, simulator, editor) at the smallest and the usual size, print nothing.
    function test_maneuverScreensOfAnOpenedFileAreQuiet() {
        verify(mainFiles.write("Rules.ktc", Facility.smallWithManeuvers(Defines.SW_VERSION)))
        failOnWarning(/.*/)
        app.start({ width: 1280, height: 800 })
        app.clickSideAction("Open...")
        app.pickFile("Rules.ktc")
        var sizes = [{ width: 1280, height: 800 }, { width: 1024, height: 600 }, { width: 1280, height: 800 }]
        for (var i = 0; i < sizes.length; ++i) {
            app.resize(sizes[i].width, sizes[i].height)
            app.selectScreen(1, 0)
            app.waitByText("(Manual call point, main entry)", app.window.mainView)
            app.selectScreen(1, 1)
        }
    }
}
