import QtQuick
import QtTest
import menu

Item {
    id: scene
    width: 800
    height: 200

    ListModel {
        id: rows
        ListElement { name: "One"; icon: ""; value: 10; disabled: false; hidden: false; counter: 0 }
        ListElement { name: "Two"; icon: ""; value: 20; disabled: true; hidden: false; counter: 0 }
        ListElement { name: "A rather long hidden label"; icon: ""; value: 30; disabled: false; hidden: true; counter: 0 }
        ListElement { name: "Four"; icon: ""; value: 20; disabled: false; hidden: false; counter: 1234 }
    }

    FlickableMenu {
        id: bar
        width: 600
        height: 70
        menuModel: rows
    }

    SignalSpy { id: selectedSpy; target: bar; signalName: "selected" }
    SignalSpy { id: indexSpy; target: bar; signalName: "currentIndexChanged" }

    TestCase {
        name: "MainFlickableMenu"
        when: windowShown

        function init() {
            bar.selectable = true
            bar.currentIndex = 0
            bar.width = 600
            selectedSpy.clear()
            indexSpy.clear()
        }

        function itemAt(row) {
            return bar.list.itemAtIndex(row)
        }

        function test_disabledRowIsNeverCurrent() {
            bar.currentIndex = 1
            compare(bar.currentIndex, -1)
            verify(indexSpy.count >= 2)
        }

        function test_tapEmitsEveryTime() {
            var first = itemAt(0)
            mouseClick(first)
            mouseClick(first)
            compare(selectedSpy.count, 2)
            compare(selectedSpy.signalArguments[1][0], 0)
            compare(selectedSpy.signalArguments[1][1], 10)
            compare(bar.currentIndex, 0)
            compare(indexSpy.count, 0)
        }

        function test_tapOnDisabledDoesNothing() {
            mouseClick(itemAt(1))
            compare(selectedSpy.count, 0)
            compare(bar.currentIndex, 0)
        }

        function test_hiddenRowTakesNoRoomButCountsForMaxWidth() {
            compare(itemAt(2).width, 0)
            var widest = bar.maxWidth()
            verify(widest > itemAt(0).width)
        }

        function test_lookupsByValue() {
            compare(bar.getIndex(20), 1)
            compare(bar.getIndex(99), -1)
            compare(bar.getProperty(30, "name"), "A rather long hidden label")
            bar.setProperty(99, "name", "changed")
            for (var i = 0; i < rows.count; ++i)
                verify(rows.get(i).name !== "changed")
            bar.setProperty(10, "counter", 3)
            compare(rows.get(0).counter, 3)
            bar.setProperty(10, "counter", 0)
        }

        function test_counterBadge() {
            var badge = findChild(itemAt(3), "counterBadge")
            verify(badge.visible)
            compare(badge.width, 27)
            verify(!findChild(itemAt(0), "counterBadge").visible)
        }

        function test_notSelectableStillReports() {
            bar.selectable = false
            mouseClick(itemAt(3))
            compare(bar.currentIndex, 3)
            compare(selectedSpy.count, 1)
            verify(!itemAt(3).isCurrent)
        }

        function test_arrows() {
            tryCompare(bar, "arrowsPending", false)
            bar.updateArrows(0)
            verify(!bar.leftArrowVisible)
            verify(!bar.rightArrowVisible)
            bar.width = 120
            tryCompare(bar, "arrowsPending", false)
            tryCompare(bar, "rightArrowVisible", true)
            verify(!bar.leftArrowVisible)
            bar.list.positionViewAtEnd()
            bar.updateArrows(0)
            verify(bar.leftArrowVisible)
            verify(!bar.rightArrowVisible)
        }
    }
}
