import QtQuick
import QtTest
import "qrc:/vyr/windowRules.js" as Rules
import "qrc:/menu/facilityRules.js" as Files

TestCase {
    name: "MainWindowRules"

    function test_resizeBand_data() {
        // 200 x 100 window: corners, edges, just inside and the middle.
        return [
            { tag: "top-left", x: 0, y: 0, cursor: Qt.SizeFDiagCursor, edge: Qt.TopEdge | Qt.LeftEdge },
            { tag: "bottom-right", x: 199, y: 99, cursor: Qt.SizeFDiagCursor, edge: Qt.BottomEdge | Qt.RightEdge },
            { tag: "top-right", x: 190, y: 9, cursor: Qt.SizeBDiagCursor, edge: Qt.TopEdge | Qt.RightEdge },
            { tag: "bottom-left", x: 9, y: 90, cursor: Qt.SizeBDiagCursor, edge: Qt.BottomEdge | Qt.LeftEdge },
            { tag: "left", x: 9, y: 50, cursor: Qt.SizeHorCursor, edge: Qt.LeftEdge },
            { tag: "right", x: 190, y: 50, cursor: Qt.SizeHorCursor, edge: Qt.RightEdge },
            { tag: "top", x: 100, y: 9, cursor: Qt.SizeVerCursor, edge: Qt.TopEdge },
            { tag: "bottom", x: 100, y: 90, cursor: Qt.SizeVerCursor, edge: Qt.BottomEdge },
            { tag: "inside left", x: 10, y: 50, cursor: Qt.ArrowCursor, edge: Qt.ArrowCursor },
            { tag: "inside bottom", x: 100, y: 89, cursor: Qt.ArrowCursor, edge: Qt.ArrowCursor },
            { tag: "middle", x: 100, y: 50, cursor: Qt.ArrowCursor, edge: Qt.ArrowCursor }
        ]
    }

    function test_resizeBand(data) {
        compare(Rules.resizeCursor(data.x, data.y, 200, 100), data.cursor)
        compare(Rules.resizeEdges(data.x, data.y, 200, 100), data.edge)
        // The area's cursor follows the edge it would resize from.
        compare(Rules.edgeCursor(data.edge), data.cursor)
    }

    function test_outsideBandFallsBackToTitleBarCursor() {
        compare(Rules.resizeEdges(100, 50, 200, 100, Qt.SizeAllCursor), Qt.SizeAllCursor)
        compare(Rules.edgeCursor(Qt.SizeAllCursor), Qt.SizeAllCursor)
    }

    function test_barSplit_data() {
        return [
            { tag: "fits", left: 300, right: 200, row: 600, wantLeft: 300, wantRight: 200 },
            { tag: "exactly fits", left: 400, right: 200, row: 600, wantLeft: 400, wantRight: 200 },
            { tag: "too wide", left: 500, right: 200, row: 600, wantLeft: 385, wantRight: 200 },
            { tag: "right wider than half", left: 500, right: 400, row: 600, wantLeft: 285, wantRight: 300 }
        ]
    }

    function test_barSplit(data) {
        var widths = Rules.splitBars(data.left, data.right, data.row)
        compare(widths.left, data.wantLeft)
        compare(widths.right, data.wantRight)
    }

    function test_rememberedMenu_data() {
        return [
            { tag: "maneuvers simulate", remember: "true", menu: "1", sub: "0,1", menuIndex: 1, subIndex: 1, positions: [0, 1] },
            { tag: "defaults", remember: "true", menu: "0", sub: "0", menuIndex: 0, subIndex: 0, positions: [0] },
            { tag: "empty field", remember: "true", menu: "2", sub: "2,,", menuIndex: 2, subIndex: 0, positions: [2, 0, 0] },
            { tag: "menu beyond positions", remember: "true", menu: "4", sub: "1", menuIndex: 4, subIndex: 0, positions: [1] },
            { tag: "garbage", remember: "true", menu: "x", sub: "a,3", menuIndex: 0, subIndex: 0, positions: [0, 3] }
        ]
    }

    function test_rememberedMenu(data) {
        var restored = Rules.restoredSelection(data.remember, data.menu, data.sub)
        compare(restored.menuIndex, data.menuIndex)
        compare(restored.subIndex, data.subIndex)
        compare(restored.positions, data.positions)
    }

    function test_notRememberedUnlessTrue() {
        compare(Rules.restoredSelection("false", "1", "0,1"), null)
        compare(Rules.restoredSelection("", "1", "0,1"), null)
        compare(Rules.restoredSelection("TRUE", "1", "0,1"), null)
    }

    function test_positionsText() {
        var positions = []
        positions[1] = 2
        compare(Rules.positionsToText(positions), ",2")
        compare(Rules.positionsToText([2, 1]), "2,1")
    }

    function test_validPosition() {
        compare(Rules.validPosition(3, 4), 3)
        compare(Rules.validPosition(4, 4), 0)
        compare(Rules.validPosition(-1, 4), 0)
        compare(Rules.validPosition(undefined, 4), 0)
    }

    function test_facilityLocation_data() {
        return [
            { tag: "file url", url: "file:///tmp/site.ktc", located: true, saved: "file:///tmp/site.ktc" },
            { tag: "android", url: "content://docs/site", located: true, saved: "content://docs/site.ktc" },
            { tag: "bare name", url: "site.ktc", located: false, saved: "site.ktc" },
            { tag: "empty", url: "", located: false, saved: ".ktc" },
            { tag: "no extension", url: "file:///tmp/site", located: true, saved: "file:///tmp/site.ktc" },
            { tag: "extension inside", url: "file:///tmp/a.ktc.bak", located: true, saved: "file:///tmp/a.ktc.bak" }
        ]
    }

    function test_facilityLocation(data) {
        compare(Files.hasLocation(data.url), data.located)
        compare(Files.withExtension(data.url), data.saved)
    }

    function test_importedFacilityHasOnlyAName() {
        compare(Files.importedName("file:///home/me/site.xlsx"), "site.ktc")
        compare(Files.importedName("file:///home/me/site"), "site.ktc")
        verify(!Files.hasLocation(Files.importedName("file:///home/me/site.xlsx")))
    }

    function test_loadResults_data() {
        var S = Files.Status
        return [
            { tag: "ok", result: S.Ok, adopted: true },
            { tag: "reading", result: S.ErrorReadingFile, adopted: false },
            { tag: "writing", result: S.ErrorWritingFile, adopted: false },
            { tag: "processing", result: S.ErrorProcessingData, adopted: false },
            { tag: "constrained", result: S.ConstrainVersion, adopted: true },
            { tag: "different", result: S.DifferentVersion, adopted: true },
            { tag: "greater", result: S.GreaterVersion, adopted: true },
            { tag: "pending", result: S.PendingOperation, adopted: false }
        ]
    }

    function test_loadResults(data) {
        compare(Files.loadAdopted(data.result), data.adopted)
    }

    function test_versionMessages() {
        verify(Files.versionMessage(Files.Status.ConstrainVersion).title.indexOf("red") >= 0)
        verify(Files.versionMessage(Files.Status.GreaterVersion).title.indexOf("orange") >= 0)
        compare(Files.versionMessage(Files.Status.DifferentVersion), null)
        compare(Files.versionMessage(Files.Status.Ok), null)
    }
}
