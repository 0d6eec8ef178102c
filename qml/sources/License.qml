import QtQuick
import QtQuick.Controls
import tools
import "qrc:/sources/licenses.js" as Licenses

// Notices of the third-party libraries the program is built with; the list comes from the
// build, so it names exactly what the executable links.
ScrollView {
    id: screen

    anchors.fill: parent
    anchors.leftMargin: 10
    clip: true

    function notices() {
        var items = ""
        for (var i = 0; i < Licenses.libraries.length; ++i) {
            var library = Licenses.libraries[i]
            var version = library.name === "Qt" ? tools.getSdkVersion() : library.version
            items += "<li>" + qsTr("%1 %2 is used under the %3 licence; a copy of the licence text is at %4.")
                    .arg(library.name).arg(version).arg(library.license)
                    .arg("<a href=\"" + library.url + "\">" + library.url + "</a>") + "</li>"
        }
        return "<h2>" + qsTr("Licenses") + "</h2><ul>" + items + "</ul>"
    }

    Label {
        objectName: "licenseText"
        width: screen.availableWidth
        wrapMode: Text.WordWrap
        textFormat: Text.RichText
        font.pixelSize: Style.font.pixelSize
        text: screen.notices()
        onLinkActivated: link => Qt.openUrlExternally(link)
    }
}
