import QtQuick
import QtTest
import menu
import "waits.js" as Waits

Item {
    id: scene
    width: 400
    height: 800

    Component {
        id: menuComponent
        NavMenu {
            width: 300
            height: 700
            showHeader: false
            listModel: ListModel {
                ListElement { name: "Header"; tip: "the header" }
                ListElement { name: "A1"; type: "A"; value: 11 }
                ListElement { name: "A2"; type: "A"; value: 12 }
                ListElement { name: "Alone"; value: 20 }
                ListElement { name: "B1"; type: "B"; value: 31 }
                ListElement { name: "B2"; type: "B" }
            }
        }
    }

    TestCase {
        id: test
        name: "MainNavMenu"
        when: windowShown

        property var menu: null

        function init() {
            menu = createTemporaryObject(menuComponent, scene)
            // Section headers are built lazily: the list reports when the last one is laid out.
            tryVerify(function () { return findChild(menu, "section:B") !== null })
        }

        function entry(name) {
            return findChild(menu, "entry:" + name)
        }

        function section(name) {
            return findChild(menu, "section:" + name)
        }

        // Waits until the entries have their final heights and the list has placed them one
        // below the other: the list places its rows at the frame after their heights change,
        // and a click in between lands on the row that still lies over the one clicked.
        function waitSettled() {
            var names = ["A1", "A2", "Alone", "B1", "B2"]
            tryVerify(function () {
                var bottom = -Infinity
                for (var i = 0; i < names.length; ++i) {
                    var item = entry(names[i])
                    var top = item.mapToItem(menu, 0, 0).y
                    if ((item.height !== 0 && item.height !== menu.itemHeight) || top < bottom - 0.5)
                        return false
                    bottom = Math.max(bottom, top + item.height)
                }
                return true
            }, Waits.timeout, "the entries are laid out")
        }

        function test_headerEntryNeverShown() {
            compare(entry("Header").height, 0)
            compare(menu.getItem(0).tip, "the header")
        }

        function test_defaultsFilledIn() {
            var alone = menu.getItem(3)
            compare(alone.type, "Alone")
            verify(alone.isUnique)
            verify(alone.itemEnabled)
            verify(!alone.itemHidden)
            verify(!menu.getItem(1).isUnique)
        }

        function test_sectionsOpenAndClose() {
            menu.section = "A"
            tryCompare(entry("A1"), "height", menu.itemHeight)
            compare(entry("B1").height, 0)
            waitSettled()
            mouseClick(section("B"))
            tryCompare(entry("B1"), "height", menu.itemHeight)
            tryCompare(entry("A1"), "height", 0)
            waitSettled()
            mouseClick(section("B"))
            tryCompare(entry("B1"), "height", 0)
            compare(menu.section, "B")
            waitSettled()
            mouseClick(section("B"))
            tryCompare(entry("B1"), "height", menu.itemHeight)
        }

        function test_aloneEntryAlwaysShownAndClosesSections() {
            menu.section = "A"
            tryCompare(entry("A1"), "height", menu.itemHeight)
            compare(entry("Alone").height, menu.itemHeight)
            var spy = createTemporaryQmlObject("import QtTest; SignalSpy { signalName: 'itemSelected' }", test)
            spy.target = menu
            waitSettled()
            mouseClick(entry("Alone"))
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], 3)
            tryCompare(entry("A1"), "height", 0)
        }

        function test_hiddenSectionDisappears() {
            menu.section = "A"
            menu.setProperty(1, "itemHidden", true)
            menu.setProperty(2, "itemHidden", true)
            tryCompare(section("A"), "height", 0)
            tryCompare(entry("A2"), "height", 0)
            menu.setProperty(2, "itemHidden", false)
            tryCompare(section("A"), "height", menu.itemHeight)
            tryCompare(entry("A2"), "height", menu.itemHeight)
            compare(entry("A1").height, 0)
            compare(entry("B1").height, 0)
        }

        function test_setCurrentIndex() {
            var spy = createTemporaryQmlObject("import QtTest; SignalSpy { signalName: 'itemSelected' }", test)
            spy.target = menu
            menu.setCurrentIndex(4)
            compare(menu.currentIndex, 4)
            compare(menu.section, "B")
            menu.setCurrentIndex(-2)
            menu.setCurrentIndex(undefined)
            compare(menu.currentIndex, 4)
            compare(menu.section, "B")
            menu.setCurrentIndex(-1)
            compare(menu.currentIndex, -1)
            compare(menu.section, "")
            compare(spy.count, 0)
        }

        function test_valueLookups() {
            menu.setCurrentIndex(4)
            compare(menu.getValue(), 31)
            compare(menu.getIndexValue(12), 2)
            compare(menu.getIndexValue(99), -1)
            menu.setIndexValue(99)
            compare(menu.currentIndex, 0)
            menu.setIndexValue(20)
            compare(menu.currentIndex, 3)
        }

        function test_valueDefaultsToPosition() {
            var plain = createTemporaryQmlObject("import QtQuick; ListModel { ListElement { name: 'h' } ListElement { name: 'x' } }", test)
            menu.setModel(plain)
            menu.setCurrentIndex(1)
            compare(menu.getValue(), 1)
        }

        function test_setPropertyOutOfRangeIsIgnored() {
            menu.setProperty(-1, "name", "x")
            for (var i = 0; i < menu.count; ++i)
                verify(menu.getItem(i).name !== "x")
        }

        function test_allFilteredKeepsCurrent() {
            var model = menu.listModel
            menu.setCurrentIndex(2)
            for (var i = 0; i < model.count; ++i)
                model.setProperty(i, "filtered", true)
            menu.setModel(model)
            compare(menu.currentIndex, 2)
            compare(menu.firstNonFiltered(), -1)
        }

        function test_autoClearSelection() {
            menu.autoClearSelection = true
            menu.section = "A"
            tryCompare(entry("A1"), "height", menu.itemHeight)
            var spy = createTemporaryQmlObject("import QtTest; SignalSpy { signalName: 'itemSelected' }", test)
            spy.target = menu
            waitSettled()
            mouseClick(entry("A2"))
            compare(spy.signalArguments[0][0], 2)
            compare(menu.currentIndex, -1)
        }

        function test_disabledEntryIgnoresClicks() {
            menu.section = "A"
            tryCompare(entry("A1"), "height", menu.itemHeight)
            menu.setProperty(1, "itemEnabled", false)
            var spy = createTemporaryQmlObject("import QtTest; SignalSpy { signalName: 'itemSelected' }", test)
            spy.target = menu
            waitSettled()
            mouseClick(entry("A1"))
            compare(spy.count, 0)
        }
    }
}
