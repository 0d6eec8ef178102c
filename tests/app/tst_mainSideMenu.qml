import QtQuick
import QtTest
import AppSettings 1.0
import Tools 1.0
import menu

Item {
    id: scene
    width: 1200
    height: 800

    QtObject {
        id: fakeBridge
        signal finished(int status)
        property int facilities: 0
        function getCounter(type) { return facilities }
    }

    Component {
        id: sideMenuComponent
        SideMenu {
            width: 300
            height: 800
        }
    }

    TestCase {
        id: test
        name: "MainSideMenu"
        when: windowShown

        property var menu: null

        function init() {
            fakeBridge.facilities = 0
            menu = createTemporaryObject(sideMenuComponent, scene)
            menu.entityBridge = fakeBridge
            tryVerify(function () { return menu.navMenuAction.item && menu.navMenuExtra.item })
            menu.applyRules()
        }

        function enabled(action) {
            var list = menu.navMenuAction.item
            return list.getProperty(list.getIndexValue(action), "itemEnabled")
        }

        function enabledActions() {
            var names = []
            var list = menu.navMenuAction.item
            for (var i = 1; i < list.count; ++i) {
                if (list.getItem(i).itemEnabled)
                    names.push(list.getItem(i).name)
            }
            return names.join(",")
        }

        function shownExtras() {
            var names = []
            var list = menu.navMenuExtra.item
            for (var i = 1; i < list.count; ++i) {
                if (!list.getItem(i).itemHidden)
                    names.push(list.getItem(i).name)
            }
            return names.join(",")
        }

        function test_enableRules_data() {
            return [
                { tag: "fresh start", url: "", changed: false, facilities: 0,
                  enabled: "New,Open...,Import XLSX" },
                { tag: "file open", url: "file:///tmp/a.ktc", changed: false, facilities: 1,
                  enabled: "New,Open...,Save as...,Delete,Close,Import XLSX,Export XLSX,Export PDF" },
                { tag: "download without file", url: "", changed: true, facilities: 1,
                  enabled: "New,Open...,Save,Close,Import XLSX" },
                { tag: "unsaved changes", url: "file:///tmp/a.ktc", changed: true, facilities: 1,
                  enabled: "New,Open...,Save,Save as...,Delete,Close,Import XLSX,Export XLSX,Export PDF" },
                // Only a facility with a file is offered again after a crash.
                { tag: "never saved", url: "Hospital.ktc", changed: true, facilities: 1, session: "",
                  enabled: "New,Open...,Save,Save as...,Delete,Close,Import XLSX,Export XLSX,Export PDF" }
            ]
        }

        function test_enableRules(data) {
            fakeBridge.facilities = data.facilities
            menu.facilityUrl = data.url
            menu.dataChanged = data.changed
            menu.updateIcons()
            compare(enabledActions(), data.enabled)
            compare(AppSettings.getVal("unclosedSession"), data.session !== undefined ? data.session : data.url)
        }

        function test_developerEntries_data() {
            return [
                { tag: "release, developer", build: Tools.Release, developer: true, shown: "Settings,About,News,License" },
                { tag: "debug, not developer", build: Tools.Debug, developer: false, shown: "Settings,About,News,License" },
                { tag: "debug, developer", build: Tools.Debug, developer: true,
                  shown: "Settings,Panel connection,Panel test,Test view,Memory,About,News,License" }
            ]
        }

        function test_developerEntries(data) {
            menu.buildKind = data.build
            menu.developerMode = data.developer
            menu.update()
            compare(shownExtras(), data.shown)
            // The section goes with its entries.
            var developer = findChild(menu.navMenuExtra.item, "section:Developer")
            if (developer)
                compare(developer.height > 0, data.shown.indexOf("Panel test") >= 0)
        }

        function test_contentPaneUpdates() {
            menu.facilityUrl = "file:///tmp/site.ktc"
            var updates = []
            menu.dataUpdated.connect(function (url, onlyName) { updates.push(url + " " + onlyName) })
            menu.setContent(String(Qt.resolvedUrl("data/PaneScreen.qml")))
            var screen = menu.contentObj
            verify(screen)
            compare(menu.width, scene.width)
            screen.dataUpdate("disable")
            verify(!menu.loadFinished)
            screen.dataUpdate("something else")
            verify(!menu.loadFinished)
            screen.dataUpdate("enable")
            verify(menu.loadFinished)
            screen.dataUpdate("disable")
            screen.dataUpdate("update")
            verify(menu.loadFinished)
            verify(menu.dataChanged)
            compare(updates[0], "site false")
        }

        function test_contentReplacedAndClosed() {
            menu.setContent(String(Qt.resolvedUrl("data/PaneScreen.qml")))
            var first = menu.contentObj
            menu.setContent(String(Qt.resolvedUrl("data/PaneScreen.qml")))
            verify(menu.contentObj !== first)
            var closed = createTemporaryQmlObject("import QtTest; SignalSpy { signalName: 'closed' }", test)
            closed.target = menu
            menu.closeMenu()
            compare(menu.contentObj, undefined)
            compare(closed.count, 1)
        }

        function test_missingScreenKeepsPane() {
            menu.width = 300
            menu.setContent("qrc:/nowhere/Missing.qml")
            compare(menu.contentObj, undefined)
            compare(menu.width, 300)
        }

        function test_listsRebuiltKeepRules() {
            fakeBridge.facilities = 1
            menu.facilityUrl = "file:///tmp/a.ktc"
            var before = menu.navMenuAction.item
            menu.navMenuAction.refresh()
            menu.navMenuExtra.refresh()
            tryVerify(function () { return menu.navMenuAction.item && menu.navMenuAction.item !== before })
            verify(enabled(SideMenu.Close))
            verify(enabled(SideMenu.ExportPdf))
            verify(!enabled(SideMenu.Save))
            // The installation section opens again once the texts are in.
            tryCompare(menu.navMenuAction.item, "section", "Installation")
        }

        function test_unknownActionOnlyLogs() {
            menu.dispatch({ value: 99 }, 0, 1)
            compare(menu.contentObj, undefined)
        }
    }
}
