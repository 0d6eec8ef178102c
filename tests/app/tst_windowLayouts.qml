import QtQuick
import QtQuick.Controls
import QtQuick.Window
import QtTest
import AppSettings 1.0
import EditorTest 1.0
import menu
import "editorfacility.js" as Facility

// The window at its smallest sizes: what a user needs is whole on screen, not cut off or
// covered, without scrolling to it.
TestCase {
    id: testCase
    name: "WindowLayouts"
    when: windowShown

    MainWindowFixture {
        id: app
        test: testCase
    }

    function cleanup() {
        app.stop()
        AppSettings.setVal("avatarPath", "")
        language.setLanguage("en_US")
    }

    // The window at `size`, on a screen of that size (lower than the window's least height).
    function startAt(size, options) {
        options = options || {}
        options.screen = size
        var window = app.start(options)
        window.visibility = Window.Windowed
        tryVerify(function () { return window.width === size.width && window.height === size.height }, app.timeout,
                  "the window opens at " + window.width + "x" + window.height)
        app.settle()
        return window
    }

    // The entries a list shows as the menu opens, each whole inside the list's view.
    function entriesCut(list) {
        var view = list.listArea.children[0]
        var cut = []
        app.items(function (item) {
            if (String(item.objectName).indexOf("entry:") !== 0 || !item.visible || item.height === 0)
                return false
            var top = item.mapToItem(view, 0, 0).y
            if (top < -0.5 || top + item.height > view.height + 0.5)
                cut.push(item.objectName + " at " + top + " of " + view.height)
            return false
        }, list)
        return cut
    }

    function test_sideMenuShowsEveryEntryWhole_data() {
        return [
            { tag: "en_US 1024x600", locale: "en_US", screen: Qt.size(1024, 600) },
            { tag: "es_ES 1024x600", locale: "es_ES", screen: Qt.size(1024, 600) },
            { tag: "fr_FR 1024x600", locale: "fr_FR", screen: Qt.size(1024, 600) },
            { tag: "fr_FR 1024x560", locale: "fr_FR", screen: Qt.size(1024, 560) }
        ]
    }

    // What a user works with: the title bar, the rows of menus and buttons, the screen's tree.
    function workArea() {
        var tree = trees(app.window.mainView.screen)[0]
        verify(tree, "the screen shows its tree")
        return [app.window.systemBar, app.window.flickMenu.parent, app.window.flickSubMenu.parent, tree]
    }

    // Each shown inside the window and reaching out from under the side menu.
    function verifyWorkAreaShown(when) {
        var menu = app.window.sideMenu
        var shown = workArea()
        for (var i = 0; i < shown.length; ++i) {
            app.verifyInside(shown[i])
            var end = shown[i].mapToItem(app.window.contentItem, shown[i].width, 0).x
            verify(end > menu.x + menu.width, when + ": " + app.describe(shown[i]) + " ending at " + end
                   + " lies under the side menu " + menu.width + " wide in a window " + app.window.width + " wide")
        }
    }

    function test_resizeKeepsTheWorkArea_data() {
        var rows = []
        var sizes = [{ from: Qt.size(1280, 800), to: Qt.size(1024, 600) },
                     { from: Qt.size(1024, 600), to: Qt.size(1280, 800) }]
        var menus = [{ name: "menu closed", open: false, screenBefore: false },
                     { name: "menu open", open: true, screenBefore: false },
                     { name: "menu closed after a screen", open: false, screenBefore: true },
                     { name: "menu open after a screen", open: true, screenBefore: true }]
        for (var s = 0; s < sizes.length; ++s) {
            for (var m = 0; m < menus.length; ++m) {
                rows.push({ tag: sizes[s].from.width + " to " + sizes[s].to.width + ", " + menus[m].name,
                            from: sizes[s].from, to: sizes[s].to, open: menus[m].open,
                            screenBefore: menus[m].screenBefore })
            }
        }
        return rows
    }

    // A window resized between its usual sizes keeps its title bar, menus and tree in view,
    // with the side menu folded away or open beside them, also after a screen of the side
    // menu was shown and closed.
    function test_resizeKeepsTheWorkArea(data) {
        verify(EditorFixture.fill(Facility.small()))
        app.start({ width: data.from.width, height: data.from.height })
        app.selectScreen(0, 0)
        var menu = app.window.sideMenu
        if (data.screenBefore) {
            app.clickSideAction(SideMenu.About)
            tryVerify(function () { return menu.contentObj !== undefined && !menu.moving }, app.timeout,
                      "the about screen is shown")
            app.click(app.byName("sideMenuClose", menu))
            tryVerify(function () { return menu.width === 0 && !menu.moving }, app.timeout, "the side menu folds away")
        }
        if (data.open)
            app.openSideMenu()
        verifyWorkAreaShown("before the resize")
        app.resize(data.to.width, data.to.height)
        tryVerify(function () { app.nextFrame(app.window.contentItem); return !menu.moving }, app.timeout,
                  "the side menu is at rest")
        compare(menu.width, data.open ? menu.sideMenuWidth : 0, "the side menu keeps its width")
        verifyWorkAreaShown("after the resize")
    }

    // The lists as they open, before anything scrolls: the installation section is open.
    function test_sideMenuShowsEveryEntryWhole(data) {
        verify(EditorFixture.fill(Facility.small()))
        startAt(data.screen, { locale: data.locale })
        app.openSideMenu()
        var menu = app.window.sideMenu
        var close = null
        tryVerify(function () {
            app.nextFrame(app.window.contentItem)
            close = app.byName("entry:" + menu.navMenuAction.item.getItem(menu.navMenuAction.item.getIndexValue(SideMenu.Close)).name,
                               menu.navMenuAction.item)
            return close !== null && close.height === menu.navMenuAction.item.itemHeight
        }, app.timeout, "the installation section is open")
        app.verifyInside(close)
        compare(entriesCut(menu.navMenuAction.item), [], "every file action shows whole")
        compare(entriesCut(menu.navMenuExtra.item), [], "every extra entry shows whole")
        compare(app.clippedTexts(menu), [], "no entry text is cut off")
    }

    // On the smallest screen with every row the settings can show for a user (an avatar
    // chosen adds one), the last row scrolls into view above "Reset default".
    function test_resetDefaultLeavesTheLastSettingFree() {
        AppSettings.setVal("avatarPath", "qrc:/resources/icons/miscellaneous/info.svg")
        startAt(Qt.size(1024, 560))
        app.clickSideAction(SideMenu.Settings)
        tryVerify(function () { return app.window.sideMenu.contentObj !== undefined }, app.timeout)
        var form = app.byName("settingsForm", app.window.sideMenu)
        var view = app.items(function (item) { return item instanceof Flickable }, form)[0]
        view.contentY = Math.max(0, view.contentHeight - view.height)
        app.nextFrame(app.window.contentItem)
        var button = app.byName("resetDefaults", app.window.sideMenu)
        app.verifyInside(button)
        // The lowest control the form shows.
        var lowest = null
        app.items(function (item) {
            if (String(item.objectName).indexOf("item_") === 0 && app.shownOnScreen(item)
                    && (!lowest || item.mapToItem(button, 0, 0).y > lowest.mapToItem(button, 0, 0).y))
                lowest = item
            return false
        }, form)
        verify(lowest, "the form shows its rows")
        var bottom = lowest.mapToItem(button, 0, lowest.height).y
        verify(bottom <= 0.5, lowest.objectName + " ends " + bottom + " px below the button's top")
        app.verifyInside(lowest)
    }

    // The trees of a screen (each with its own columns).
    function trees(screen) {
        return app.items(function (item) { return item.headerWidth !== undefined && item.treeView !== undefined
                                                  && app.shownOnScreen(item) }, screen)
    }

    // A shown title of the tree's header.
    function title(tree, text) {
        return app.items(function (item) { return String(item.text) === text && item.visible && item.width > 0 }, tree)[0]
    }

    // Wider columns than the window: the bar that scrolls them shows without the pointer on it,
    // and dragged to its end brings the last column's title into the window.
    function test_loopViewColumnsReachedThroughTheBar_data() {
        return [{ tag: "en_US", locale: "en_US", last: "Area description" },
                { tag: "es_ES", locale: "es_ES", last: "Descripción de área" }]
    }

    function test_loopViewColumnsReachedThroughTheBar(data) {
        verify(EditorFixture.fill(Facility.small()))
        app.start({ locale: data.locale, width: 1024, height: 600 })
        var tree = trees(app.selectScreen(0, 0))[0]
        var bar = tree.treeView.ScrollBar.horizontal
        verify(bar.size < 1, "the columns are wider than the tree")
        tryVerify(function () { return bar.contentItem.opacity === 1 }, app.timeout, "the bar shows")
        app.verifyInside(bar.contentItem)
        var last = title(tree, data.last)
        verify(!app.shownOnScreen(last), "the last column starts off the tree")
        mouseDrag(bar.contentItem, bar.contentItem.width / 2, bar.contentItem.height / 2, tree.width, 0)
        tryVerify(function () { return app.shownOnScreen(last) }, app.timeout, "the last column is reached")
        app.verifyInside(last)
    }

    // The cause and effect trees side by side: the longest class stays in its column, and the
    // description takes the room from the columns before it to the tree's edge, its title whole.
    function test_causeEffectTreesKeepTheirDescription_data() {
        return [{ tag: "fr_FR", locale: "fr_FR", mcp: "Déclencheur manuel", description: "Description" },
                { tag: "es_ES", locale: "es_ES", mcp: "Pulsador", description: "Descripción" },
                { tag: "en_US", locale: "en_US", mcp: "MCP", description: "Description" }]
    }

    function test_causeEffectTreesKeepTheirDescription(data) {
        verify(EditorFixture.fill(Facility.small()))
        app.start({ locale: data.locale, width: 1280, height: 800 })
        var screen = app.selectScreen(1, 0)
        var shown = trees(screen)
        compare(shown.length, 2, "the cause and the effect trees")
        var mcp = app.waitByText(data.mcp, shown[0])
        var cellEnd = mcp.mapToItem(shown[0], mcp.contentWidth, 0).x
        var column = title(shown[0], data.description)
        var columnStart = column.mapToItem(shown[0], 0, 0).x
        verify(cellEnd <= columnStart, "the class ends at " + cellEnd + ", the description starts at " + columnStart)
        for (var t = 0; t < shown.length; ++t) {
            var header = title(shown[t], data.description)
            var start = header.mapToItem(shown[t], 0, 0).x
            verify(start + 60 <= shown[t].width, "the description starts at " + start + " in a tree " + shown[t].width + " wide")
            fuzzyCompare(start + header.width, shown[t].width, 1, "the description column ends at the tree's edge")
            verify(header.leftPadding + header.contentWidth <= header.width,
                   "the title \"" + header.text + "\" needs " + (header.leftPadding + header.contentWidth) + " of "
                   + header.width)
        }
        if (screenshots.enabled)
            screenshots.save(app.window.contentItem.parent, "cause effect trees " + data.locale)
    }
}
