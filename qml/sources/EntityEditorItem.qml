import QtQuick
import QtQuick.Controls
import Defines 1.0
import MyTree 1.0
import tools
import "EditorLogic.js" as Logic

// The raw JSON of one selected row, with Update and Download.
Rectangle {
    id: item

    required property var modelData
    property var pane
    readonly property var index: modelData
    property real progress: 0
    property bool invalid: false
    readonly property var entity: readEntity()
    readonly property int kind: pane.model ? Number(pane.model.data(index, DynamicTreeModel.ENTITY_TYPE_ROLE)) : 0
    readonly property bool downloadable: [Defines.DEVICE, Defines.ZONE, Defines.AREA].indexOf(kind) >= 0
    property alias text: input.text

    visible: entity !== null
    height: visible ? Math.max(input.contentHeight, 100) + 20 : 0
    border.color: Style.list.separatorColor
    color: "transparent"

    function readEntity() {
        if (!pane.model || !index || !index.valid) return null
        var e = pane.model.data(index, DynamicTreeModel.ENTITY_JSON)
        return e !== null && typeof e === "object" ? e : null
    }

    function reload() {
        var e = readEntity()
        input.text = e !== null ? Logic.maskedText(e) : ""
        invalid = false
    }

    // Only a JSON object reaches the model; a masked secret keeps the stored one.
    function write(text) {
        var parsed = Logic.parseObject(text)
        if (parsed === null) {
            invalid = true
            return false
        }
        invalid = false
        var restored = Logic.restoreSecrets(parsed, readEntity())
        if (pane.model.setData(index, JSON.stringify(restored), DynamicTreeModel.ENTITY_JSON))
            return true
        // The text stays for the installer to mend.
        invalid = true
        pane.refused(pane.treeModel ? pane.treeModel.entityJsonRefusal() : "")
        return false
    }

    function applyDownloaded(text) {
        if (Logic.parseObject(text) === null) {
            invalid = true
            return
        }
        input.text = text
        write(text)
    }

    Component.onCompleted: reload()

    Connections {
        target: item.pane
        function onDataChanged(topLeft, bottomRight, roles) {
            if (topLeft.row === item.index.row) item.reload()
        }
    }

    Row {
        x: 10
        y: 10
        spacing: 10
        TextArea {
            id: input
            objectName: "jsonInput"
            // What the pane leaves beside its buttons, which stay in reach however narrow it is.
            width: Math.max(120, item.width - buttons.width - 30)
            wrapMode: TextEdit.Wrap
            color: item.invalid ? "red" : Style.general.textColor
            background: Rectangle { border.color: item.invalid ? "red" : Style.list.separatorColor; color: "transparent" }
            onTextChanged: item.invalid = false
        }
        Column {
            id: buttons
            spacing: 5
            Button {
                objectName: "updateButton"
                text: qsTr("Update")
                height: Math.min(implicitHeight, 50)
                enabled: !item.pane.downloading
                onClicked: item.write(input.text)
            }
            Button {
                id: downloadButton
                objectName: "downloadButton"
                text: qsTr("Download")
                height: Math.min(implicitHeight, 50)
                enabled: !item.pane.downloading && item.downloadable
                onClicked: item.pane.download(item)
                Rectangle {
                    anchors.bottom: parent.bottom
                    height: 5
                    width: parent.width * item.progress
                    color: Style.material.accent
                }
            }
        }
    }
}
