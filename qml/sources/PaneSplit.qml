import QtQuick

// Two panes on top of each other with a handle between them that shares the height; each
// pane keeps at least 150 pixels.
Item {
    id: split

    property Item upper: null
    property Item lower: null
    property real lowerShare: 0.45
    readonly property int minimum: 150
    readonly property int handleHeight: 6
    readonly property real lowerHeight: Math.max(minimum, Math.min(height - minimum - handleHeight, height * lowerShare))

    onUpperChanged: place()
    onLowerChanged: place()

    function place() {
        if (upper) {
            upper.parent = split
            upper.x = 0
            upper.y = 0
            upper.width = Qt.binding(function () { return split.width })
            upper.height = Qt.binding(function () { return split.height - split.lowerHeight - split.handleHeight })
        }
        if (lower) {
            lower.parent = split
            lower.x = 0
            lower.y = Qt.binding(function () { return split.height - split.lowerHeight })
            lower.width = Qt.binding(function () { return split.width })
            lower.height = Qt.binding(function () { return split.lowerHeight })
        }
    }

    Rectangle {
        id: handle
        y: split.height - split.lowerHeight - split.handleHeight
        width: split.width
        height: split.handleHeight
        color: "lightgrey"
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.SplitVCursor
            onPositionChanged: function (mouse) {
                var top = handle.y + mouse.y
                split.lowerShare = Math.max(0.05, Math.min(0.95, (split.height - top) / split.height))
            }
        }
    }
}
