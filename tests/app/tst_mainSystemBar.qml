import QtQuick
import QtQuick.Window
import QtTest
import widgets

TestCase {
    id: test
    name: "MainSystemBar"
    when: windowShown

    property var host: null
    property var bar: null
    property var opened: []

    Component {
        id: hostComponent
        Window {
            width: 800
            height: 300
            visible: true
            property alias bar: systemBar
            SystemBar { id: systemBar }
        }
    }

    function init() {
        host = createTemporaryObject(hostComponent, test)
        bar = host.bar
        opened = []
        bar.openExternal = function (url) { test.opened.push(String(url)) }
        host.visibility = Window.Windowed
        tryCompare(host, "visibility", Window.Windowed)
        // Input reaches a window only once it is exposed.
        waitForRendering(host.contentItem)
    }

    function test_maximizePicture() {
        verify(String(bar.maximizeButton.source).indexOf("maximize.png") >= 0)
        mouseClick(bar.maximizeButton)
        tryCompare(host, "visibility", Window.Maximized)
        waitForRendering(host.contentItem)
        verify(String(bar.maximizeButton.source).indexOf("windowed.png") >= 0)
        mouseClick(bar.maximizeButton)
        tryCompare(host, "visibility", Window.Windowed)
        tryVerify(function () { return String(bar.maximizeButton.source).indexOf("maximize.png") >= 0 })
    }

    function test_doubleClickToggles() {
        var x = host.x
        mouseDoubleClickSequence(bar, 300, 20)
        tryCompare(host, "visibility", Window.Maximized)
        verify(!bar.dragging)
        waitForRendering(host.contentItem)
        mouseDoubleClickSequence(bar, 300, 20)
        tryCompare(host, "visibility", Window.Windowed)
        compare(host.x, x)
    }

    function test_dragAboveTopMaximizes() {
        var spy = createTemporaryQmlObject("import QtTest; SignalSpy { signalName: 'cursorShapeChanged' }", test)
        spy.target = bar
        mousePress(bar, 300, 20)
        tryVerify(function () { return bar.dragging })
        compare(spy.count, 1)
        compare(spy.signalArguments[0][0], Qt.SizeAllCursor)
        host.y = -20
        mouseMove(bar, 300, 15)
        tryCompare(host, "visibility", Window.Maximized)
        verify(!bar.dragging)
        mouseRelease(bar, 300, 15)
        compare(spy.signalArguments[spy.count - 1][0], Qt.ArrowCursor)
    }

    function test_progressWidth_data() {
        return [ { tag: "none", value: 0, width: 0 }, { tag: "half", value: 0.5, width: 100 } ]
    }

    function test_progressWidth(data) {
        bar.progress = data.value
        compare(bar.progressBar.width, data.width)
        compare(bar.progressBar.visible, data.width > 0)
    }

    function test_longNamePushesStatus() {
        bar.facilityStatus = "Saving..."
        var before = bar.statusLabel.x
        bar.facilityName = "a rather long facility name"
        verify(bar.statusLabel.x > before)
    }

    function test_logoOpensMakerSite() {
        mouseClick(bar.logo)
        compare(opened, [bar.makerSite])
    }

    function test_closeButtonAsksWindow() {
        var spy = createTemporaryQmlObject("import QtTest; SignalSpy { signalName: 'closeApp' }", test)
        spy.target = bar
        bar.closeApp()
        compare(spy.count, 1)
    }
}
