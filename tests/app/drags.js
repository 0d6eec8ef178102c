.pragma library

// Presses the mouse on `area` at (x, y) and moves it sideways by `dx` a step until the drag
// `drag` (the dragged item's attached Drag: a library script cannot name it) starts, then
// lets go inside that start, as a desktop delivers a release during a running drag. Returns
// how many times the drag started.
function releaseDuringDrag(test, area, drag, x, y, dx) {
    var started = 0
    var release = function () {
        ++started
        test.mouseRelease(area, x, y, Qt.LeftButton)
    }
    drag.dragStarted.connect(release)
    test.mousePress(area, x, y, Qt.LeftButton)
    for (var step = 1; step <= 10 && started === 0; ++step)
        test.mouseMove(area, x + dx * step, y, -1, Qt.LeftButton)
    drag.dragStarted.disconnect(release)
    return started
}
