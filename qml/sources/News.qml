import QtQuick
import QtQuick.Controls
import tools

// Release notes.
ScrollView {
    anchors.fill: parent
    anchors.leftMargin: 10
    clip: true

    Label {
        objectName: "newsText"
        textFormat: Text.RichText
        font.pixelSize: Style.font.pixelSize
        text: qsTr("<h2>Version %1</h2><h3>News</h3><ul><li>First commercial version</li></ul>").arg(tools.getSoftVersion())
    }
}
