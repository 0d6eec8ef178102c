import QtQuick
import QtQuick.Controls
import QtQuick.Window
import QtTest
import AppSettings 1.0
import Defines 1.0
import EntityMgrBridge 1.0
import Tools 1.0
import "waits.js" as Waits

// The program's own window for a test: the same main.qml with its real side menu, file
// dialogs, transfer bridge and loaders, driven through the window by clicks and keys.
//
//   MainWindowFixture { id: app; test: testCase }
//   app.start({ width: 1024, height: 600 })
//   app.clickSideAction("Save")
//   var dialog = app.waitPopup(function (p) { return p.objectName === "infoDialog" })
//   app.verifyShown(dialog)
//
// stop() (also called by start()) closes the window without asking anything.
QtObject {
    id: fixture

    // The TestCase whose event helpers (mouseClick, keyClick, tryVerify, ...) drive the window.
    property var test: null
    property var window: null
    property int quits: 0
    property int timeout: Waits.timeout

    readonly property var defaultSettings: ({
        rememberMenu: "true", menuSelected: "0", submenuSelected: "0", unclosedSession: "",
        autoSave: "0", developerMode: "false", locale: "en_US"
    })

    property Component windowComponent: Qt.createComponent("qrc:/vyr/main.qml")

    // options: stored settings by key (as in defaultSettings; null leaves the key as it is),
    // the window's width/height, or `screen`, the free area of the screen it opens on (a size).
    function start(options) {
        stop()
        options = options || {}
        // A visual object made outside the scene is a fault of the window, whatever the test does.
        test.failOnWarning(/Created graphical object was not placed in the graphics scene/)
        for (var key in defaultSettings) {
            if (options[key] !== null)
                AppSettings.setVal(key, options[key] !== undefined ? options[key] : defaultSettings[key])
        }
        AppSettings.save()
        test.verify(windowComponent.status === Component.Ready, windowComponent.errorString())
        window = windowComponent.createObject(null, options.screen ? { availableSize: options.screen } : {})
        test.verify(window, "the main window is created")
        quits = 0
        window.quitApp = function () { fixture.quits++ }
        if (!options.screen)
            resize(options.width || 1280, options.height || 800)
        window.requestActivate()
        test.tryVerify(function () { return window.active }, timeout, "the main window is active")
        settle()
        // The side menu's lists are built between frames and take the entries' state (a file
        // named, the build kind) as they are made: a test changes that state once they are in
        // place, as an installer does, who sees the window drawn.
        test.tryVerify(function () {
            window.update()
            return window.sideMenu.navMenuAction.status === Loader.Ready
                    && window.sideMenu.navMenuExtra.status === Loader.Ready
        }, timeout, "the side menu's lists are built")
        return window
    }

    // Waits until the view chosen in the menus has loaded (it loads after the menu animation).
    function settle() {
        test.tryCompare(window.systemBar, "facilityStatus", "", timeout)
        nextFrame(window.contentItem)
    }

    // Shows the screen of main-menu entry `menu` and sub-menu entry `sub` (by index) and waits
    // until it has loaded, not only until the menus have moved.
    function selectScreen(menu, sub) {
        var old = window.mainView.screen
        var moved = window.flickMenu.currentIndex !== menu || window.flickSubMenu.currentIndex !== sub
        window.flickMenu.currentIndex = menu
        window.flickSubMenu.currentIndex = sub
        test.tryVerify(function () {
            return (!moved || window.mainView.screen !== old) && window.mainView.loader.status === Loader.Ready
        }, timeout, "the screen " + menu + "." + sub + " loads")
        settle()
        return window.mainView.screen
    }

    // Draws one more frame and waits for it. A window with nothing to redraw draws no frame,
    // so waiting without asking for one only ends at the time-out.
    function nextFrame(item) {
        window.update()
        test.waitForRendering(item)
    }

    function stop() {
        if (!window)
            return
        window.quitting = true
        window.close()
        window.destroy()
        window = null
        test.wait(0)
    }

    function resize(width, height) {
        window.visibility = Window.Windowed
        window.width = width
        window.height = height
        test.tryVerify(function () { return window.width === width && window.height === height },
                       timeout, "the window takes " + width + "x" + height)
    }

    // --- finding items --------------------------------------------------------

    // Every item under `root` (the window's whole scene, open popups included, by default)
    // for which accept(item) is true.
    function items(accept, root) {
        var found = []
        var walk = function (item) {
            if (accept(item))
                found.push(item)
            var children = item.children
            for (var i = 0; i < children.length; ++i)
                walk(children[i])
        }
        walk(root || window.contentItem.parent)
        return found
    }

    // Visible, with a size, and its centre not cut off by a clipping parent.
    function shownOnScreen(item) {
        if (!(item.width > 0 && item.height > 0))
            return false
        for (var it = item; it; it = it.parent) {
            if (!it.visible || it.opacity === 0)
                return false
            if (it !== item && it.clip) {
                var centre = item.mapToItem(it, item.width / 2, item.height / 2)
                if (centre.x < 0 || centre.y < 0 || centre.x > it.width || centre.y > it.height)
                    return false
            }
        }
        return true
    }

    // Visible, with a size, and some of it inside every clipping parent.
    function partlyShown(item) {
        if (!(item.width > 0 && item.height > 0))
            return false
        for (var it = item; it; it = it.parent) {
            if (!it.visible || it.opacity === 0)
                return false
            if (it !== item && it.clip) {
                var corner = item.mapToItem(it, 0, 0)
                if (corner.x >= it.width || corner.y >= it.height || corner.x + item.width <= 0
                        || corner.y + item.height <= 0)
                    return false
            }
        }
        return true
    }

    function byName(name, root) {
        var list = items(function (item) { return item.objectName === name }, root)
        return list.length > 0 ? list[0] : null
    }

    // A shown item whose text is `text`: buttons, labels, fields.
    function byText(text, root) {
        var list = items(function (item) {
            return item.text !== undefined && String(item.text) === text && shownOnScreen(item)
        }, root)
        return list.length > 0 ? list[0] : null
    }

    function waitByText(text, root) {
        var found = null
        test.tryVerify(function () { found = byText(text, root); return found !== null }, timeout,
                       "\"" + text + "\" is shown")
        return found
    }

    // The shown row item of the tree view `tree` (a DynamicEntityTreeView) that shows `source`.
    function treeRow(tree, source) {
        var found = null
        test.tryVerify(function () {
            tree.treeView.forceLayout()
            var list = items(function (item) {
                return item.treeView === tree.treeView && item.roles !== undefined && item.row >= 0
                        && tree.sourceOfRow(item.row) === source && shownOnScreen(item)
            }, tree)
            found = list.length > 0 ? list[0] : null
            return found !== null
        }, timeout, "the tree shows " + source)
        return found
    }

    // The description cell of `source` in the loop view's tree, shown once the view is.
    function descriptionCell(source) {
        clickText("Devices", window.flickMenu)
        clickText("Loop", window.flickSubMenu)
        var cell = null
        test.tryVerify(function () {
            var screen = window.mainView.screen
            if (!screen || screen.tree === undefined || window.mainView.loader.status !== Loader.Ready)
                return false
            cell = byName("descriptionBox", treeRow(screen.tree, source))
            nextFrame(cell)
            // The tree builds its rows again as the view settles: a cell still shown is the one.
            return cell !== null && shownOnScreen(cell)
        }, timeout, source + "'s description is shown")
        return cell
    }

    // The window's open popups (dialogs, menus), the latest created last.
    function popups() {
        return windowProbe.openPopups(window)
    }

    // Waits for an open popup for which accept(popup) holds (the latest one without accept).
    function waitPopup(accept) {
        var found = null
        test.tryVerify(function () {
            var list = popups()
            for (var i = list.length - 1; i >= 0; --i) {
                if (!accept || accept(list[i])) {
                    found = list[i]
                    return true
                }
            }
            return false
        }, timeout, "the dialog opens")
        return found
    }

    function waitPopupNamed(name) {
        return waitPopup(function (popup) { return popup.objectName === name })
    }

    // The item a popup draws in (header, content, footer).
    function popupItem(popup) {
        return popup.contentItem.parent
    }

    // The open file dialog and its file-name field.
    function waitFileDialog() {
        return waitPopup(function (popup) { return byName("fileNameTextField", popupItem(popup)) !== null })
    }

    function fileNameField(dialog) {
        return byName("fileNameTextField", popupItem(dialog))
    }

    function waitNoPopup() {
        test.tryVerify(function () { return popups().length === 0 }, timeout, "no dialog is left open")
    }

    // --- acting -----------------------------------------------------------------

    // A click in the middle of `item`, which must be shown inside the window.
    function click(item) {
        test.verify(item, "the item to click exists")
        // Positions settle when the window draws its next frame (a button box lays out late).
        nextFrame(item)
        verifyInside(item)
        test.mouseClick(item)
    }

    // A click as a person's pointer makes it: the pointer comes over the middle of `item`, presses
    // there and stays. What moves under the resting pointer afterwards (a menu folding away)
    // brings the items now under it hover, as it does in the program.
    function pointAndClick(item) {
        test.verify(item, "the item to click exists")
        nextFrame(item)
        verifyInside(item)
        test.mouseMove(item)
        test.mouseClick(item)
    }

    function doubleClick(item) {
        test.verify(item, "the item to double-click exists")
        nextFrame(item)
        verifyInside(item)
        test.mouseDoubleClickSequence(item)
    }

    // Menus build their entries again (the language set at start, a model refreshed), so the
    // text is looked up after the frame is drawn and clicked before anything else runs.
    function clickText(text, root) {
        var found = null
        test.tryVerify(function () {
            nextFrame(window.contentItem)
            found = byText(text, root)
            return found !== null
        }, timeout, "\"" + text + "\" is shown")
        verifyInside(found)
        test.mouseClick(found)
    }

    // Typed into the window's focused item.
    function typeText(text) {
        windowProbe.typeText(window, text)
    }

    // Replaces the text of the focused field by `text` as typed keys.
    function replaceText(field, text) {
        field.forceActiveFocus()
        field.selectAll()
        test.keyClick(Qt.Key_Delete)
        typeText(text)
    }

    function openSideMenu() {
        click(byName("sideMenuButton", window.systemBar))
        // Its lists load between frames and its width follows theirs: both may come late.
        var menu = window.sideMenu
        // What the last look found, printed when the wait fails (as a warning: the tests' logging
        // rules leave out debug lines).
        var seen = ""
        var open = false
        try {
            test.tryVerify(function () {
                seen = "lists " + menu.navMenuAction.status + " " + menu.navMenuExtra.status + ", width " + menu.width
                        + " of " + menu.sideMenuWidth + ", focus " + menu.activeFocus
                return menu.navMenuAction.status === Loader.Ready && menu.navMenuExtra.status === Loader.Ready
                        && menu.width === menu.sideMenuWidth
            }, timeout, "the side menu is open with its lists built")
            open = true
        } finally {
            if (!open)
                console.warn("side menu last seen: " + seen)
        }
    }

    // The side-menu list holding `action` (a SideMenu action value) and the entry's row.
    function sideEntry(action) {
        var lists = [window.sideMenu.navMenuAction.item, window.sideMenu.navMenuExtra.item]
        for (var l = 0; l < lists.length; ++l) {
            var row = lists[l] ? lists[l].getIndexValue(action) : -1
            if (row >= 0)
                return { list: lists[l], row: row, model: lists[l].getItem(row) }
        }
        return null
    }

    // Brings a side-menu entry into view as a user would: opens the menu and the entry's
    // section, scrolls its list to it. By SideMenu action value or by its shown name ("Save",
    // "Open...", "Settings"). Returns the entry's item.
    function showSideAction(action) {
        // The last action may have just started folding the menu away: its width still reads
        // open until the animation's first step.
        test.tryVerify(function () { return !window.sideMenu.moving }, timeout, "the side menu is at rest")
        if (window.sideMenu.width < window.sideMenu.sideMenuWidth)
            openSideMenu()
        // The menu's lists load between frames, and are built again when the language is
        // set: each step looks the entry up afresh rather than hold a list that may be gone.
        var value = -1
        var found = null
        var lookUp = function () {
            value = typeof action === "number" ? action : valueOfName(action)
            found = value >= 0 ? sideEntry(value) : null
            return found !== null
        }
        test.tryVerify(lookUp, timeout, "side menu entry " + action)
        var name = found.model.name
        var type = found.model.type || ""
        var entry = null
        var scrolledTo = function () {
            if (!lookUp())
                return false
            found.list.listArea.children[0].positionViewAtIndex(found.row, ListView.Contain)
            return true
        }
        // An entry of a section shows once its section is open. The menu opens its first
        // section by itself a moment after it is built, and a click on an open section closes
        // it: so each look clicks the section only when it finds it closed.
        var sectioned = type !== "" && !found.model.isUnique
        // What the last look found, printed when the wait fails (as a warning: the tests' logging
        // rules leave out debug lines).
        var seen = ""
        var reached = function () {
            if (window.sideMenu.moving) {
                seen = "the menu moving, width " + window.sideMenu.width
                return false
            }
            if (!scrolledTo()) {
                seen = "no entry in the lists"
                return false
            }
            if (sectioned) {
                var section = byName("section:" + type, found.list)
                if (section === null || !shownOnScreen(section)) {
                    seen = "section " + type + " not shown"
                    return false
                }
                if (!section.opened) {
                    seen = "section " + type + " closed, clicked"
                    click(section)
                    return false
                }
            }
            entry = byName("entry:" + name, found.list)
            if (entry === null || !shownOnScreen(entry) || entry.height !== found.list.itemHeight) {
                seen = entry === null ? "no delegate" : "shown " + shownOnScreen(entry) + ", height " + entry.height
                       + " of " + found.list.itemHeight + ", menu x " + window.sideMenu.x + " width " + window.sideMenu.width
                return false
            }
            // Whole inside its list's view: a list still opening a section or moving places
            // its rows again.
            var view = found.list.listArea.children[0]
            var top = entry.mapToItem(view, 0, 0).y
            seen = "top " + top + ", height " + entry.height + " in a view of " + view.height
            return top >= -0.5 && top + entry.height <= view.height + 0.5
        }
        var shown = false
        try {
            test.tryVerify(reached, timeout, "side menu entry " + name + " is shown")
            shown = true
        } finally {
            if (!shown)
                console.warn("side menu entry " + name + " last seen: " + seen)
        }
        return entry
    }

    function clickSideAction(action) {
        click(showSideAction(action))
    }

    function valueOfName(name) {
        var lists = [window.sideMenu.navMenuAction.item, window.sideMenu.navMenuExtra.item]
        for (var l = 0; l < lists.length; ++l) {
            var row = lists[l] ? lists[l].getIndex("name", name) : -1
            if (row >= 0)
                return lists[l].getItem(row).value
        }
        return -1
    }

    // A developer screen ("Panel connection", "Panel test") from the side menu of a window
    // started with developerMode "true", once its item `childName` is there. The developer
    // entries show in a debug build only.
    function openDeveloperScreen(entry, childName) {
        var sideMenu = window.sideMenu
        sideMenu.buildKind = Tools.Debug
        sideMenu.update()
        clickSideAction(entry)
        var screen = null
        test.tryVerify(function () { screen = sideMenu.contentObj; return screen && byName(childName, screen) !== null },
                       timeout, entry + " is shown")
        return screen
    }

    // Picks `name` in the open file dialog, moved to the test folder (as browsing to it would).
    function pickFile(name) {
        var dialog = waitFileDialog()
        dialog.currentFolder = mainFiles.folderUrl()
        clickText(name, popupItem(dialog))
        clickText("Open", popupItem(dialog))
        waitNoPopup()
    }

    // New from the side menu, named `name` in its dialog.
    function newFacility(name) {
        clickSideAction("New")
        var dialog = waitPopupNamed("facilityNameDialog")
        verifyShown(dialog)
        verifyCentred(dialog)
        typeText(name)
        clickText("OK", dialog.footer)
        waitNoPopup()
        test.tryCompare(window.sideMenu, "facilityUrl", name, timeout)
    }

    // Clicks a main-menu, sub-menu or shortcut entry by its shown name.
    function clickMenu(name) {
        clickText(name, window.contentItem)
    }

    // --- checking ---------------------------------------------------------------

    // `item` (an Item or a Popup) is shown with a size inside the window.
    function verifyInside(item) {
        var target = windowProbe.isPopup(item) ? popupItem(item) : item
        test.verify(shownOnScreen(target), describe(item) + " is shown")
        var corner = target.mapToItem(window.contentItem.parent, 0, 0)
        var where = describe(item) + " at " + corner.x + "," + corner.y + " " + target.width + "x" + target.height
                + " in " + window.width + "x" + window.height
        test.verify(target.width > 0 && target.height > 0, where + " has a size")
        test.verify(corner.x >= 0 && corner.y >= 0 && corner.x + target.width <= window.width + 0.5
                    && corner.y + target.height <= window.height + 0.5, where + " lies inside the window")
    }

    // A dialog is open, has a size and lies inside the window; with `size`, at least that.
    function verifyShown(dialog, minimumWidth, minimumHeight) {
        test.verify(dialog, "the dialog exists")
        test.verify(dialog.opened === undefined || dialog.opened, describe(dialog) + " is open")
        verifyInside(dialog)
        if (minimumWidth)
            test.verify(dialog.width >= minimumWidth, describe(dialog) + " width " + dialog.width)
        if (minimumHeight)
            test.verify(dialog.height >= minimumHeight, describe(dialog) + " height " + dialog.height)
    }

    // What a user cannot read or reach whole under `root` (the whole scene by default): texts
    // shown with a part cut off, and controls lying partly outside the window or outside the
    // dialog they belong to. One description each.
    function clippedTexts(root) {
        var scene = window.contentItem.parent
        var frames = [{ item: scene, name: "the window" }]
        var open = popups()
        for (var p = 0; p < open.length; ++p)
            frames.push({ item: popupItem(open[p]), name: describe(open[p]) })
        var frameOf = function (item) {
            for (var it = item; it; it = it.parent) {
                for (var f = 1; f < frames.length; ++f) {
                    if (frames[f].item === it)
                        return frames[f]
                }
            }
            return frames[0]
        }
        // The control's drawn box (without its padding, a margin that may overhang) inside `area`.
        var within = function (item, area) {
            var corner = item.mapToItem(area, item.leftPadding, item.topPadding)
            return corner.x >= -0.5 && corner.y >= -0.5
                    && corner.x + item.width - item.leftPadding - item.rightPadding <= area.width + 0.5
                    && corner.y + item.height - item.topPadding - item.bottomPadding <= area.height + 0.5
        }
        // Cut by a view that scrolls: the rest is reached by scrolling.
        var scrolledOut = function (item) {
            for (var it = item.parent; it; it = it.parent) {
                if (it.clip && it.contentX !== undefined && !within(item, it))
                    return true
            }
            return false
        }
        var found = []
        items(function (item) {
            if (item.truncated === true) {
                if (shownOnScreen(item))
                    found.push("\"" + item.text + "\"")
            } else if (item.availableWidth !== undefined && item.background !== undefined && partlyShown(item)) {
                var frame = frameOf(item)
                var corner = item.mapToItem(frame.item, 0, 0)
                if (!within(item, frame.item) && !scrolledOut(item))
                    found.push(describe(item) + (item.text ? " \"" + item.text + "\"" : "") + " at " + corner.x + ","
                               + corner.y + " " + item.width + "x" + item.height + " outside " + frame.name)
            }
            return false
        }, root)
        return found
    }

    // The dialog's centre is the window's.
    function verifyCentred(dialog) {
        var target = popupItem(dialog)
        var corner = target.mapToItem(window.contentItem.parent, 0, 0)
        test.fuzzyCompare(corner.x + target.width / 2, window.width / 2, 2, describe(dialog) + " centred across")
        test.fuzzyCompare(corner.y + target.height / 2, window.height / 2, 2, describe(dialog) + " centred down")
    }

    function describe(item) {
        return String(item.objectName || item.title || item)
    }

    // --- back end ---------------------------------------------------------------

    // Panel 0's stored connection: a TCP link to 127.0.0.1:port (or to host) with the installer code.
    function storeTcpConnection(port, code, host) {
        EntityMgrBridge.removeEntity("[7,0]")
        test.verify(EntityMgrBridge.addEntity({ "panel": 0, "txt": "Panel", "slots": { "vyr": {
            "connectionType": Defines.TCP_IP, "connectionUrl": host === undefined ? "127.0.0.1" : host,
            "connectionPort": port,
            "userName": "", "userPsw": code === undefined ? "8052" : code, "syncDateTime": true } } }))
    }
}
