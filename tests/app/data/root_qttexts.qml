import QtQuick
import QtQuick.Controls

// Root used by the in-process language test: gives a standard button's text as Qt's own
// translations give it at the moment of asking, then ends the run.
Item {
    id: root

    function cancelText() {
        var box = Qt.createQmlObject("import QtQuick.Controls; DialogButtonBox { standardButtons: DialogButtonBox.Cancel }", root)
        var text = box.standardButton(DialogButtonBox.Cancel).text
        box.destroy()
        return text
    }

    function localeName() {
        return Qt.locale().name
    }

    Component.onCompleted: Qt.callLater(Qt.quit)
}
