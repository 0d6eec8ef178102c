import QtQuick
import QtQuick.Controls
import QtTest

// The open dialog's list of files, browsed through the program's own window.
TestCase {
    id: testCase
    name: "WindowFileList"
    when: windowShown

    MainWindowFixture {
        id: app
        test: testCase
    }

    function init() {
        mainFiles.clear()
    }

    function cleanup() {
        app.stop()
        mainFiles.clear()
    }

    function upButton(dialog) {
        return app.items(function (item) {
            return item.icon !== undefined && String(item.icon.source).indexOf("up-icon") >= 0
        }, app.popupItem(dialog))[0]
    }

    // Scrolled one row further down a long folder and straight up to a shorter one, then
    // closed: no warning about a row of the long folder the list was making. A row below the
    // shown ones is made some milliseconds after the scroll, and the short folder is read by
    // then; each round puts a different row of the long folder past the short one's end.
    function test_upFromLongFolder_data() {
        return [0, 1, 2, 3, 4, 5].map(function (n) { return { tag: "row " + (33 + n), beyond: n } })
    }

    function test_upFromLongFolder(data) {
        // 32 files and the folder below make 33 rows; the folder below holds 40.
        verify(mainFiles.makeFolder("short", 32))
        verify(mainFiles.makeFolder("short/long", 40))
        app.start()
        failOnWarning(/DelegateModel/)
        app.clickSideAction("Open...")
        var dialog = app.waitFileDialog()
        app.verifyShown(dialog)
        var list = app.byName("fileDialogListView", app.popupItem(dialog))
        verify(list, "the dialog lists the folder's files")
        var up = upButton(dialog)
        verify(up, "the dialog has its up button")

        dialog.currentFolder = mainFiles.url("short/long")
        tryCompare(list, "count", 40)
        app.nextFrame(list)
        var rowHeight = list.itemAtIndex(0).height
        var rowsMade = Math.floor((list.height + list.cacheBuffer) / rowHeight)
        // The last row made once the list is at rest, one above the row the next scroll makes.
        var last = 32 + data.beyond
        list.contentY = (last - rowsMade) * rowHeight
        tryVerify(function () { return list.itemAtIndex(last) !== null }, app.timeout, "the list has made its rows")
        app.nextFrame(list)
        // As a drag on the scroll bar moves it.
        list.contentY += rowHeight
        mouseClick(up)
        tryCompare(list, "count", 33)
        compare(String(dialog.currentFolder), String(mainFiles.url("short")))
        // Closed, with the program: the list goes with its rows.
        app.clickText("Cancel", app.popupItem(dialog))
        app.waitNoPopup()
        app.stop()
    }
}
