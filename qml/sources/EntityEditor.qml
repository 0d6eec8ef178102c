import QtQuick
import QtQuick.Controls
import Defines 1.0
import MyTree 1.0
import EntityMgrBridge 1.0
import PanelConnectionMgr 1.0
import tools
import "EditorLogic.js" as Logic

// Developer pane: the raw JSON of each selected row, written back or read from a panel.
Item {
    id: editorPane

    property var model: null
    // The tree model under model, which keeps why the store refused a written text.
    property var treeModel: null
    property var entities: []
    property bool downloading: false
    // Link of the single-entity read.
    property int connectionType: Defines.SERIAL
    property string port: {
        var ports = EntityMgrBridge.searchCommPorts()
        return ports.length > 0 ? String(ports[0]) : "ttyACM0"
    }
    property alias items: repeater

    signal dataChanged(var topLeft, var bottomRight, var roles)
    // A written text the store refused, with its reason; nothing was changed.
    signal refused(string reason)

    onEntitiesChanged: if (entities !== undefined) repeater.model = entities.slice()

    PanelConnectionMgr { id: connection }

    ScrollView {
        anchors.fill: parent
        clip: true
        Column {
            width: editorPane.width
            spacing: 5
            Repeater {
                id: repeater
                model: []
                delegate: EntityEditorItem {
                    width: editorPane.width
                    pane: editorPane
                }
            }
        }
    }

    // One read at a time; every handler goes once the read ends.
    function download(item) {
        var source = String(model.data(item.index, DynamicTreeModel.SOURCE_ROLE))
        console.log("source to download", source)
        connection.connectionType = connectionType
        connection.url = port
        var handlers = {}
        function release() {
            connection.connected.disconnect(handlers.connected)
            connection.progress.disconnect(handlers.progress)
            connection.entityDownloaded.disconnect(handlers.entity)
            connection.finished.disconnect(handlers.finished)
            connection.error.disconnect(handlers.error)
            connection.disconnected.disconnect(handlers.disconnected)
        }
        handlers.connected = function () {
            editorPane.downloading = true
            connection.download(source)
        }
        handlers.progress = function (value) { item.progress = value / 100 }
        handlers.entity = function (text) { item.applyDownloaded(text) }
        handlers.finished = function () {
            console.log("Download finished")
            release()
            editorPane.downloading = false
            connection.close()
        }
        handlers.error = function (code) {
            console.log("Error downloading:", code)
            release()
            connection.close()
            editorPane.downloading = false
        }
        handlers.disconnected = function () {
            console.log("Disconnected downloading")
            release()
            editorPane.downloading = false
        }
        connection.connected.connect(handlers.connected)
        connection.progress.connect(handlers.progress)
        connection.entityDownloaded.connect(handlers.entity)
        connection.finished.connect(handlers.finished)
        connection.error.connect(handlers.error)
        connection.disconnected.connect(handlers.disconnected)
        connection.open()
    }
}
