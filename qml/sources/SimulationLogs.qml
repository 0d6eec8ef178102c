import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt.labs.qmlmodels
import AppSettings 1.0
import Maneuver 1.0
import tools
import widgets
import "qrc:/tools/common.js" as Common
import "qrc:/sources/maneuvers.js" as Man

// Run controls and the log of the simulator.
Item {
    id: rootSimulationLogs

    signal startPressed()
    signal stopPressed()
    signal copyToClipboard(var text)

    property alias debugMode: debugBox.checkState
    property alias realTime: realTimeSwitch.checked
    property int totalIncidents: 0
    property bool simulationRunning: false
    property string logText: ""
    readonly property alias rowCount: logModel.rowCount
    readonly property alias startEnabled: startButton.enabled
    readonly property bool debugShown: AppSettings.getVal("developerMode") === "true"

    // The Start/Stop button's action, as the button showed it when pressed: a run that ends
    // between press and release must not turn a Stop into a new Start.
    function pressStart(stopShown) {
        if (stopShown === undefined ? simulationRunning : stopShown) {
            if (simulationRunning)
                stopPressed()
            return
        }
        clearLog()
        startPressed()
    }
    function clearLog() {
        logModel.clear()
        logText = ""
    }
    readonly property color headerTextColor: Common.isColorDark(Style.material.accent) ? "white" : "black"

    function appendLog(json) {
        var info = json.info || {}
        var message = Number(info.type) === IncidentModel.Activation
                ? Man.activationText(qsTr("%1 %4 activated from %3 in Maneuver %2; delayed: %5"), json)
                : String(info.txt)
        var time = realTime ? String(info.timestamp) : Man.simulatedTime(info.calculatedTimestamp)
        logModel.appendRow({ "timestamp": time, "type": String(info.type), "text": message,
                             "typeText": String(info.typeText), "icon": String(info.icon || "") })
        logText += "\n" + time + ": " + message
    }

    Component.onDestruction: stopPressed()

    Rectangle {
        anchors.fill: parent
        color: Style.general.backgroundColor
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: startButton.implicitHeight

            Button {
                id: copyButton
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Copy to clipboard")
                enabled: rootSimulationLogs.logText !== ""
                onClicked: rootSimulationLogs.copyToClipboard(rootSimulationLogs.logText)
            }
            Switch {
                id: realTimeSwitch
                anchors.left: copyButton.right
                anchors.leftMargin: 5
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Real time")
                checked: false
            }
            CheckBox {
                id: debugBox
                anchors.left: realTimeSwitch.right
                anchors.leftMargin: 5
                anchors.verticalCenter: parent.verticalCenter
                text: "Debug mode"
                visible: rootSimulationLogs.debugShown
            }
            Button {
                id: startButton
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: rootSimulationLogs.simulationRunning ? qsTr("Stop") : qsTr("Start")
                icon.source: rootSimulationLogs.simulationRunning ? "qrc:/resources/icons/miscellaneous/stop.svg"
                                                                  : "qrc:/resources/icons/miscellaneous/play.svg"
                icon.color: enabled ? Style.material.accent : "grey"
                enabled: rootSimulationLogs.totalIncidents !== 0
                property bool stopShownAtPress: false
                onPressed: stopShownAtPress = rootSimulationLogs.simulationRunning
                onClicked: rootSimulationLogs.pressStart(stopShownAtPress)
            }
        }

        Rectangle {
            id: header
            Layout.fillWidth: true
            Layout.preferredHeight: 35
            color: Style.material.accent
            Row {
                anchors.fill: parent
                Repeater {
                    model: [[qsTr("Timestamp"), 150], [qsTr("Type"), 70], [qsTr("Description"), header.width - 230]]
                    Text {
                        width: modelData[1]
                        height: header.height
                        leftPadding: 5
                        verticalAlignment: Text.AlignVCenter
                        text: modelData[0]
                        elide: Text.ElideRight
                        color: rootSimulationLogs.headerTextColor
                        font.pixelSize: Style.font.pixelSize
                    }
                }
            }
        }

        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: 5
            clip: true

            TableView {
                id: logTable
                rowSpacing: 0
                columnSpacing: 0
                boundsBehavior: Flickable.StopAtBounds
                columnWidthProvider: function (column) {
                    return column === 0 ? 150 : column === 1 ? 70 : Math.max(100, header.width - 240)
                }
                onRowsChanged: {
                    if (rows > 0)
                        contentY = Math.max(0, rows * 35 - height / 2)
                }
                model: TableModel {
                    id: logModel
                    TableModelColumn { display: "timestamp" }
                    TableModelColumn { display: "icon" }
                    TableModelColumn { display: "text" }
                }
                delegate: Item {
                    implicitHeight: 35
                    Text {
                        visible: column !== 1
                        anchors.fill: parent
                        leftPadding: 5
                        verticalAlignment: Text.AlignVCenter
                        text: column !== 1 ? display : ""
                        textFormat: Text.PlainText
                        color: Style.general.textColor
                        font.pixelSize: Style.font.pixelSize
                    }
                    Icon {
                        visible: column === 1
                        width: 20
                        height: 20
                        anchors.verticalCenter: parent.verticalCenter
                        source: column === 1 ? display : ""
                    }
                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 1
                        color: Style.list.separatorColor
                    }
                }
            }
        }
    }
}
