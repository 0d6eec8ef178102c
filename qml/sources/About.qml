import QtQuick
import Defines 1.0
import Tools 1.0
import widgets

// Version and build facts of the program.
Item {
    id: screen

    anchors.fill: parent

    function aboutModel() {
        var label = Defines.DynamicForm.Label
        return [
            { "label": qsTr("Version"), "content": [{ "type": label, "value": tools.getSoftVersion() }] },
            { "label": qsTr("Date"), "content": [{ "type": label, "value": tools.getCompiledDate(true) }] },
            { "label": qsTr("CRC"), "key": "crc", "hide": parseInt(platformOS) === Tools.Wasm,
              "content": [{ "type": label, "value": tools.getSoftCRC() }] },
            { "label": qsTr("Build"), "rowSpacing": 5, "content": [
                { "type": label, "value": tools.getSdkVersion() },
                { "type": label, "value": "(%1)".arg(tools.getBuild() === Tools.Release ? qsTr("Release") : qsTr("Debug")) }
            ] }
        ]
    }

    DynamicForm {
        id: form
        objectName: "aboutForm"
        anchors.fill: parent
        model: screen.aboutModel()
    }
}
