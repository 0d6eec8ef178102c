import QtQuick
import tools

// Titles of the four virtual-module flag columns; the rows take the widths from here.
Row {
    id: flags
    readonly property var titles: [qsTr("Reset\non rearm"), qsTr("Create\nlogs"),
                                   qsTr("Display on\nmain screen"), qsTr("Activated on\npower on")]
    readonly property real naturalWidth: t0.implicitWidth + t1.implicitWidth + t2.implicitWidth
                                         + t3.implicitWidth + 40
    readonly property real naturalHeight: t3.implicitHeight + 10
    property color textColor: "black"
    function widthOf(i) { return [t0, t1, t2, t3][i].implicitWidth + 10 }
    Text { id: t0; text: flags.titles[0]; width: implicitWidth + 10; color: flags.textColor; font.pixelSize: Style.font.pixelSize; horizontalAlignment: Text.AlignHCenter }
    Text { id: t1; text: flags.titles[1]; width: implicitWidth + 10; color: flags.textColor; font.pixelSize: Style.font.pixelSize; horizontalAlignment: Text.AlignHCenter }
    Text { id: t2; text: flags.titles[2]; width: implicitWidth + 10; color: flags.textColor; font.pixelSize: Style.font.pixelSize; horizontalAlignment: Text.AlignHCenter }
    Text { id: t3; text: flags.titles[3]; width: implicitWidth + 10; color: flags.textColor; font.pixelSize: Style.font.pixelSize; horizontalAlignment: Text.AlignHCenter }
}
