import QtQuick
import QtQuick.Controls
import PanelConnectionMgr 1.0
import AppSettings 1.0
import Defines 1.0
import EntityMgrBridge 1.0
import Tools 1.0
import tools
import widgets
import "qrc:/tools/common.js" as Common
import "qrc:/tools/question.js" as Question
import "qrc:/menu/facilityRules.js" as FacilityRules
import "PanelTestLog.js" as Log

// Developer screen: any link by hand, whole configurations to and from files and the panel,
// a flash image, and a raw frame console with the link statistics and the manager's log.
MouseArea {
    id: rootPanelConnection

    signal dataUpdate(var type)
    // The installation now carries this file name (a loaded file, or "Template"): the side
    // menu hosting the screen owns the current file name.
    signal facilityNamed(string name)
    // The invisible square at the end of the configuration row; nobody closes on it unasked.
    signal close()

    // The main window's file chooser, chooseFile(options, accepted(url), rejected()), handed
    // over by the side menu that shows the screen.
    property var fileDialogs: null
    property var flashQuestion: null

    readonly property bool wasm: parseInt(platformOS) === Tools.Wasm
    readonly property bool connectedNow: panelConnection.connectionStatus === PanelConnectionMgr.CONNECTED
    readonly property string lanTestAddress: "192.168.1.10"
    readonly property string echoTestAddress: "wss://echo.websocket.test"

    anchors.fill: parent
    hoverEnabled: true

    function showError(text) {
        frameRcv.color = "red"
        frameRcv.text = text
    }

    function chooseFile(options, onAccepted) {
        fileDialogs.chooseFile(options, onAccepted, function () {})
    }

    function loadConfiguration() {
        if (wasm) {
            tools.openFile("Configuration file (*.ktc)")
            return
        }
        chooseFile({}, function (url) {
            dataUpdate("disable")
            var status = panelConnection.loadFacility(url, false)
            if (FacilityRules.loadAdopted(status)) {
                // The installation is now the loaded file's: a later Save writes there, never
                // over the file that was open before.
                facilityNamed(url)
                dataUpdate("update")
            } else {
                dataUpdate("enable")
                showError(qsTr("Error loading file (%1)").arg(status))
            }
        })
    }

    function saveConfiguration() {
        if (wasm) {
            tools.saveFile(panelConnection.getFacility(compressCheckBox.checked), "vyr.ktc")
            return
        }
        // A copy written here leaves the facility's own file and its saved state as they are.
        chooseFile({ save: true }, function (url) {
            if (!panelConnection.saveFacility(url, compressCheckBox.checked, false))
                showError(qsTr("Error saving file"))
        })
    }

    function generate() {
        dataUpdate("disable")
        if (panelConnection.buildTemplate(Number(loopsText.text))) {
            facilityNamed("Template")
            dataUpdate("update")
        } else {
            dataUpdate("enable")
            showError(qsTr("Error generating template"))
        }
    }

    // --- download and upload -------------------------------------------------

    property var transferButton: null

    function transferProgress(value) { progressBar.value = value / 100 }

    function transferFinished(result) {
        var download = transferButton === buttonDownload
        endTransfer()
        if (result === PanelConnectionMgr.OK) {
            dataUpdate("update")
        } else if (download) {
            dataUpdate("enable")
        }
    }

    // The screen stops listening here: the link is closed too, so that nothing the manager
    // still runs on it goes on unseen (a download would replace the installation unasked).
    function transferError(code) {
        var download = transferButton === buttonDownload
        endTransfer()
        panelConnection.close()
        if (download)
            dataUpdate("enable")
    }

    function transferStatus(status) {
        if (transferButton) {
            transferButton.enabled = status === PanelConnectionMgr.CONNECTED
            transferButton.state = "start"
        }
    }

    function endTransfer() {
        panelConnection.progress.disconnect(transferProgress)
        panelConnection.finished.disconnect(transferFinished)
        panelConnection.error.disconnect(transferError)
        panelConnection.connectionStatusChanged.disconnect(transferStatus)
        transferButton = null
        buttonDownload.state = "start"
        buttonUpload.state = "start"
        buttonDownload.enabled = connectedNow
        buttonUpload.enabled = connectedNow
    }

    function transferClicked(button) {
        elapsedTime.text = ""
        if (button.state === "pause") {
            panelConnection.pause()
            button.state = "resume"
            return
        }
        if (button.state === "resume") {
            panelConnection.resume()
            button.state = "pause"
            return
        }
        frameRcv.text = ""
        button.state = "pause"
        transferButton = button
        var download = button === buttonDownload
        if (download)
            buttonUpload.enabled = false
        else {
            buttonDownload.enabled = false
            progressBar.value = 0
        }
        panelConnection.progress.connect(transferProgress)
        panelConnection.finished.connect(transferFinished)
        panelConnection.error.connect(transferError)
        panelConnection.connectionStatusChanged.connect(transferStatus)
        if (download) {
            dataUpdate("disable")
            panelConnection.downloadAll()
        } else {
            panelConnection.uploadAll()
        }
    }

    // --- flash upload ----------------------------------------------------------

    // 1 to 8 hex digits, at most 7FFFFFFF; -1 for anything else.
    function flashAddress(text) {
        if (!/^[0-9A-Fa-f]{1,8}$/.test(text))
            return -1
        var value = parseInt(text, 16)
        return value <= 0x7FFFFFFF ? value : -1
    }

    function tipError(text) {
        buttonCertUpload.ToolTip.text = text
        buttonCertUpload.ToolTip.visible = true
        flashTipTimer.restart()
    }

    function flashFileName() {
        var text = certButtons.url.toString()
        return text.substring(text.lastIndexOf("/") + 1)
    }

    function askFlashUpload() {
        var address = flashAddress(addrField.text)
        if (address < 0) {
            tipError(qsTr("Invalid flash address"))
            return
        }
        var text = qsTr("Write %1 to the panel's flash memory from address 0x%2?")
            .arg(Log.escapeText(flashFileName())).arg(address.toString(16).toUpperCase())
        if (resetPanel.checked)
            text += qsTr("\nThe panel is reset afterwards.")
        var dialog = Common.load_dinamic_obj("/widgets/InfoDialog.qml", rootPanelConnection)
        flashQuestion = dialog
        dialog.title = qsTr("Flash upload")
        dialog.text = text.replace(/\n/g, "<br>")
        dialog.buttons = Dialog.Ok | Dialog.Cancel
        dialog.destructive = true
        dialog.selected.connect(function (value) {
            flashQuestion = null
            dialog.destroy()
            Question.run(value, { yes: function () { startFlashUpload(address) } })
        })
        dialog.open()
    }

    function startFlashUpload(address) {
        elapsedTime.text = ""
        frameRcv.text = ""
        certProgressBar.value = 0
        buttonCertUpload.enabled = false
        buttonLoadCert.flashStarted = true
        buttonLoadCert.enabled = false
        panelConnection.progress.connect(flashProgress)
        panelConnection.finished.connect(flashFinished)
        panelConnection.error.connect(flashError)
        panelConnection.connectionStatusChanged.connect(flashStatus)
        panelConnection.uploadFlash(certButtons.url, address, resetPanel.checked)
    }

    function flashProgress(value) { certProgressBar.value = value / 100 }
    function flashStatus(status) { buttonCertUpload.enabled = status === PanelConnectionMgr.CONNECTED }
    function flashFinished(result) {
        if (result !== PanelConnectionMgr.OK)
            tipError(qsTr("Flash error: %1").arg(panelConnection.resultToString(result)))
        endFlash()
    }
    function flashError(code) {
        tipError(qsTr("Flash error: %1").arg(code))
        endFlash()
        panelConnection.close()
    }
    function endFlash() {
        panelConnection.progress.disconnect(flashProgress)
        panelConnection.finished.disconnect(flashFinished)
        panelConnection.error.disconnect(flashError)
        panelConnection.connectionStatusChanged.disconnect(flashStatus)
        buttonCertUpload.enabled = true
        buttonLoadCert.enabled = connectedNow
    }

    // --- link settings -------------------------------------------------------------

    function initSettings() {
        // Read from the model: the handler may run before currentVal follows the index.
        var index = comboConnType.currentIndex
        var type = index >= 0 && index < proxyModel.count ? proxyModel.get(index).value : PanelConnectionMgr.SERIAL
        if (type === PanelConnectionMgr.SERIAL) {
            commCombo.refreshPorts()
            portText.text = ""
            portTipText.text = ""
        } else if (type === PanelConnectionMgr.TCP_IP) {
            urlText.text = lanTestAddress
            portText.text = String(Defines.DefaultTcpPort)
            portTipText.text = "port"
        } else if (type === PanelConnectionMgr.WEB_SOCKET) {
            urlText.text = echoTestAddress
            portText.text = ""
            portTipText.text = "port"
        } else if (type === PanelConnectionMgr.CLOUD) {
            urlText.text = panelConnection.cloudUrl
            portText.text = ""
            portTipText.text = "port"
            idText.text = ""
        } else {
            urlText.text = ""
            portText.text = "0"
            portTipText.text = "timeout"
        }
        // Credentials come from the settings store, never from this file.
        pswText.text = type === PanelConnectionMgr.CLOUD ? AppSettings.getVal("cloudPsw")
                                                         : String(Defines.DefaultInstallerPsw)
        userText.text = AppSettings.getVal("cloudUser")
    }

    function sendFrame() {
        frameRcv.text = ""
        panelConnection.sendFrame(frameSend.text)
    }

    Tools {
        id: tools
        onFileOpened: function (filename, data) {
            panelConnection.processFacility(data)
            rootPanelConnection.dataUpdate("update")
        }
    }

    PanelConnectionMgr {
        id: panelConnection
        objectName: "panelConnection"
        connectionType: comboConnType.currentVal
        url: urlText.text
        port: portText.text === "" ? -1 : parseInt(portText.text, 10)
        user: userText.text
        password: pswText.text
        panelId: idText.text
        silent: silentChk.checked
        flush: flushChk.checked
        maxSilent: Number(slipText.text)
        windowSize: Number(windowText.text)

        onConnected: {
            buttonConnect.state = "connected"
            buttonSend.state = "enabled"
            buttonDownload.enabled = true
            buttonUpload.enabled = true
            frameRcv.text = ""
        }
        onDisconnected: {
            buttonConnect.state = "disconnected"
            buttonSend.state = "disabled"
            buttonDownload.enabled = false
            buttonUpload.enabled = false
        }
        onError: function (code) {
            rootPanelConnection.showError(qsTr("Error (%1): %2").arg(code).arg(panelConnection.errorToString(code)))
        }
        onFrameReceived: function (frame, elapsed) {
            if (buttonDownload.state === "start" && buttonUpload.state === "start") {
                frameRcv.color = "blue"
                frameRcv.text += frame + "\n"
                elapsedTime.text = elapsed >= 0 ? elapsed + " ms" : ""
            }
            // Later, not inside the manager's own delivery of the answer.
            if (autoSend.checked)
                Qt.callLater(rootPanelConnection.sendFrame)
        }
        onLog: function (str) {
            logs.append(str)
        }
    }

    Timer {
        id: flashTipTimer
        interval: 5000
        onTriggered: buttonCertUpload.ToolTip.visible = false
    }

    Timer {
        interval: 500
        repeat: true
        running: true
        onTriggered: statistics.text = JSON.stringify(panelConnection.getStatus())
    }

    component Caption: Rectangle {
        property alias text: captionLabel.text
        width: 130
        height: parent.height
        color: "lightgrey"
        border.color: "black"
        Label {
            id: captionLabel
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: 5
            width: parent.width
            wrapMode: Text.Wrap
            color: "black"
        }
    }

    // A field of the connection row, one line of it high.
    component TipField: TextField {
        property alias tip: tipLabel.text
        height: 50
        font.pointSize: 11
        leftPadding: 10
        Label {
            id: tipLabel
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 4
            color: "blue"
            font.pointSize: 8
        }
    }

    Column {
        id: rows
        anchors.fill: parent
        // What the rows of fixed height leave to the received frames, the statistics and the
        // logs; the last two give up some of theirs to a small window.
        readonly property real lowerRoom: height - connectionRow.height - configurationRow.height - flashRow.height
                                          - frameSnd.height
        readonly property real infoHeight: Math.max(60, Math.min(120, lowerRoom / 3))

        // The connection and configuration rows wrap their controls onto more lines where the
        // window is too narrow for one.
        Row {
            id: connectionRow
            width: parent.width
            height: connection.height
            Caption { text: qsTr("Connection") }
            Flow {
                id: connection
                readonly property int lineHeight: 50
                width: parent.width - 130
                ComboBox {
                    id: comboConnType
                    objectName: "comboConnType"
                    property int currentVal: currentIndex >= 0 && proxyModel.count > currentIndex
                                             ? proxyModel.get(currentIndex).value : PanelConnectionMgr.SERIAL
                    width: 150
                    height: connection.lineHeight
                    model: ListModel { id: proxyModel }
                    textRole: "key"
                    enabled: panelConnection.connectionStatus === PanelConnectionMgr.NOT_CONNECTED
                    onCurrentIndexChanged: rootPanelConnection.initSettings()
                    onActivated: function (index) { panelConnection.connectionType = proxyModel.get(index).value }
                    Component.onCompleted: {
                        if (rootPanelConnection.wasm) {
                            proxyModel.append({ "key": "Cloud", "value": PanelConnectionMgr.CLOUD })
                        } else {
                            proxyModel.append({ "key": "USB", "value": PanelConnectionMgr.SERIAL })
                            proxyModel.append({ "key": "TCP-IP", "value": PanelConnectionMgr.TCP_IP })
                            proxyModel.append({ "key": "Cloud", "value": PanelConnectionMgr.CLOUD })
                            proxyModel.append({ "key": "Web socket", "value": PanelConnectionMgr.WEB_SOCKET })
                            proxyModel.append({ "key": "Virtual", "value": PanelConnectionMgr.VIRTUAL })
                        }
                        currentIndex = 0
                        rootPanelConnection.initSettings()
                    }
                }
                Item {
                    width: Math.max(150, connection.width - comboConnType.width - buttonConnect.width
                                    - (portText.visible ? portText.width : 0) - (userText.visible ? userText.width : 0)
                                    - (pswText.visible ? pswText.width : 0) - (idText.visible ? idText.width : 0)
                                    - windowText.width - slipText.width - timeoutText.width
                                    - (buttonReset.visible ? buttonReset.width : 0))
                    height: connection.lineHeight
                    ComboBox {
                        id: commCombo
                        objectName: "commCombo"
                        anchors.fill: parent
                        visible: comboConnType.currentVal === PanelConnectionMgr.SERIAL
                        model: ListModel { id: myComboModel }
                        textRole: "name"
                        property bool usbFound: false
                        // The ports are looked for on a worker thread: the screen shows at once.
                        property bool searching: false
                        property bool wholeList: false
                        displayText: searching && count === 0 ? qsTr("Looking for ports...") : currentText
                        onCurrentTextChanged: if (visible) urlText.text = currentText
                        function refreshPorts() {
                            wholeList = true
                            searching = true
                            EntityMgrBridge.findCommPorts()
                        }
                        // The list is filled again only when a port comes or goes.
                        function portsFound(ports) {
                            searching = false
                            var found = ports.length > 0
                            if (!wholeList && found === usbFound)
                                return
                            wholeList = false
                            usbFound = found
                            myComboModel.clear()
                            for (var i = 0; i < ports.length; ++i)
                                myComboModel.append({ "name": ports[i] })
                            currentIndex = ports.length > 0 ? 0 : -1
                            urlText.text = ports.length > 0 ? ports[0] : ""
                        }
                        Connections {
                            target: EntityMgrBridge
                            enabled: commCombo.searching
                            function onCommPortsFound(ports) { commCombo.portsFound(ports) }
                        }
                        Timer {
                            interval: 5000
                            repeat: true
                            triggeredOnStart: true
                            running: comboConnType.currentVal === PanelConnectionMgr.SERIAL
                            onTriggered: {
                                commCombo.searching = true
                                EntityMgrBridge.findCommPorts()
                            }
                        }
                    }
                    TipField {
                        id: urlText
                        objectName: "urlText"
                        anchors.fill: parent
                        visible: !commCombo.visible
                        enabled: !rootPanelConnection.connectedNow
                        // A bare number is no host: the link would go to an address nobody typed.
                        readonly property bool refused: panelConnection.connectionType === PanelConnectionMgr.TCP_IP
                                                        && text !== "" && !EntityMgrBridge.validHost(text)
                        tip: refused ? qsTr("Invalid address") : "url"
                    }
                }
                TipField {
                    id: portText
                    objectName: "portText"
                    width: 80
                    visible: panelConnection.connectionType !== PanelConnectionMgr.SERIAL
                    enabled: !rootPanelConnection.connectedNow
                    text: String(Defines.DefaultTcpPort)
                    validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
                    Label {
                        id: portTipText
                        objectName: "portTipText"
                        visible: false
                        text: "port"
                        onTextChanged: portText.tip = portTipText.text
                    }
                }
                TipField {
                    id: userText
                    objectName: "userText"
                    width: 120
                    visible: panelConnection.connectionType === PanelConnectionMgr.CLOUD
                    enabled: !rootPanelConnection.connectedNow
                    tip: "user"
                }
                TipField {
                    id: pswText
                    objectName: "pswText"
                    width: 120
                    visible: [PanelConnectionMgr.CLOUD, PanelConnectionMgr.SERIAL, PanelConnectionMgr.TCP_IP]
                             .indexOf(panelConnection.connectionType) !== -1
                    enabled: !rootPanelConnection.connectedNow
                    echoMode: TextInput.Password
                    tip: "psw"
                }
                TipField {
                    id: idText
                    objectName: "idText"
                    width: 100
                    visible: panelConnection.connectionType === PanelConnectionMgr.CLOUD
                    enabled: !rootPanelConnection.connectedNow
                    tip: "id"
                }
                TipField {
                    id: windowText
                    objectName: "windowText"
                    width: 100
                    enabled: !rootPanelConnection.connectedNow
                    text: "1280"
                    tip: "window size"
                    validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
                }
                TipField {
                    id: slipText
                    objectName: "slipText"
                    width: 100
                    enabled: !rootPanelConnection.connectedNow
                    text: "1024"
                    tip: "max silent"
                    validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
                }
                TipField {
                    id: timeoutText
                    objectName: "timeoutText"
                    width: 100
                    enabled: !rootPanelConnection.connectedNow
                    text: String(panelConnection.timeout)
                    tip: "timeout"
                    validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
                    onTextChanged: if (text !== "") panelConnection.timeout = Number(text)
                }
                Button {
                    id: buttonReset
                    width: 150
                    height: connection.lineHeight
                    text: "Reset COMMS"
                    visible: panelConnection.connectionType === PanelConnectionMgr.CLOUD
                    enabled: false
                    onClicked: panelConnection.deleteConnections()
                }
                Button {
                    id: buttonConnect
                    objectName: "buttonConnect"
                    height: connection.lineHeight
                    state: "disconnected"
                    text: state === "disconnected" ? qsTr("Connect") : qsTr("Disconnect")
                    enabled: (urlText.text !== "" && !urlText.refused) || panelConnection.connectionType === PanelConnectionMgr.VIRTUAL
                    background: Rectangle {
                        color: buttonConnect.state === "disconnected" ? "red"
                             : panelConnection.connectionStatus === PanelConnectionMgr.CONNECTING ? Style.material.accent
                             : "green"
                        opacity: buttonConnect.enabled ? 1 : 0.4
                    }
                    onClicked: {
                        frameRcv.text = ""
                        if (state === "disconnected")
                            panelConnection.open()
                        else
                            panelConnection.close()
                    }
                    states: [State { name: "disconnected" }, State { name: "connected" }]
                }
            }
        }

        Row {
            id: configurationRow
            width: parent.width
            height: fileManagement.height
            Caption { text: qsTr("Panel configuration") }
            Flow {
                id: fileManagement
                readonly property int lineHeight: 40
                width: parent.width - 130
                leftPadding: 3
                spacing: 3
                Button {
                    objectName: "buttonLoad"
                    height: fileManagement.lineHeight
                    text: qsTr("Load")
                    onClicked: rootPanelConnection.loadConfiguration()
                }
                Button {
                    objectName: "buttonSave"
                    height: fileManagement.lineHeight
                    text: qsTr("Save")
                    onClicked: rootPanelConnection.saveConfiguration()
                }
                CheckBox {
                    id: compressCheckBox
                    objectName: "compressCheckBox"
                    height: fileManagement.lineHeight
                    text: "zip"
                }
                Rectangle {
                    width: generateRow.width + 10
                    height: fileManagement.lineHeight
                    color: "transparent"
                    radius: 5
                    border.color: "blue"
                    Row {
                        id: generateRow
                        anchors.centerIn: parent
                        height: parent.height - 5
                        spacing: 10
                        Button {
                            objectName: "buttonGenerate"
                            height: parent.height
                            text: qsTr("Generate")
                            onClicked: rootPanelConnection.generate()
                        }
                        EditBox {
                            id: loopsText
                            objectName: "loopsText"
                            width: 50
                            anchors.verticalCenter: parent.verticalCenter
                            text: "2"
                            icon: EditBox.NoIcon
                            centered: true
                            minValue: 1
                            maxValue: 16
                            defaultText: "2"
                            validator: EditBox.OnlyNumbers
                        }
                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTr("loops")
                        }
                    }
                }
                Rectangle {
                    id: uploadDownloadButtons
                    width: panelConfLabel.width + buttonDownload.width + buttonUpload.width + 20
                    height: fileManagement.lineHeight
                    color: "transparent"
                    radius: 5
                    border.color: "green"
                    Label {
                        id: panelConfLabel
                        x: 5
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Panel\nconfiguration")
                    }
                    Button {
                        id: buttonDownload
                        objectName: "buttonDownload"
                        anchors.left: panelConfLabel.right
                        anchors.leftMargin: 5
                        anchors.verticalCenter: parent.verticalCenter
                        height: parent.height - 5
                        enabled: false
                        state: "start"
                        text: state === "start" ? qsTr("Download") : state === "pause" ? qsTr("Pause") : qsTr("Resume")
                        onClicked: rootPanelConnection.transferClicked(buttonDownload)
                        states: [State { name: "start" }, State { name: "pause" }, State { name: "resume" }]
                    }
                    Button {
                        id: buttonUpload
                        objectName: "buttonUpload"
                        anchors.left: buttonDownload.right
                        anchors.leftMargin: 5
                        anchors.verticalCenter: parent.verticalCenter
                        height: parent.height - 5
                        enabled: false
                        state: "start"
                        text: state === "start" ? qsTr("Upload") : state === "pause" ? qsTr("Pause") : qsTr("Resume")
                        onClicked: rootPanelConnection.transferClicked(buttonUpload)
                        states: [State { name: "start" }, State { name: "pause" }, State { name: "resume" }]
                    }
                    ProgressBar {
                        id: progressBar
                        objectName: "progressBar"
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 5
                        visible: value !== 0
                        from: 0
                        to: 1
                    }
                }
                MouseArea {
                    objectName: "closeSquare"
                    width: fileManagement.lineHeight
                    height: fileManagement.lineHeight
                    onClicked: rootPanelConnection.close()
                }
            }
        }

        Row {
            id: flashRow
            width: parent.width
            height: 50
            Caption { text: qsTr("Flash upload") }
            Column {
                id: certButtons
                property var url: ""
                width: certButtonsColumn.width
                height: parent.height
                Row {
                    id: certButtonsColumn
                    height: parent.height
                    spacing: 5
                    TextField {
                        id: addrField
                        objectName: "addrField"
                        width: 75
                        height: parent.height
                        font.pointSize: 10
                        text: "5000"
                        Label {
                            anchors.top: parent.top
                            anchors.right: parent.right
                            anchors.margins: 2
                            text: qsTr("addr(hex)")
                            color: "blue"
                            font.pointSize: 7
                        }
                    }
                    Button {
                        id: buttonLoadCert
                        objectName: "buttonLoadCert"
                        property bool flashStarted: false
                        height: parent.height - 5
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("File")
                        Binding on enabled {
                            when: !buttonLoadCert.flashStarted
                            value: rootPanelConnection.connectedNow
                        }
                        onClicked: rootPanelConnection.chooseFile({ nameFilters: [qsTr("Bin file (*.*)")],
                                                                    title: qsTr("Select binary file") },
                                                                  function (url) {
                            certButtons.url = url
                            buttonCertUpload.enabled = true
                        })
                    }
                    Column {
                        // A long file name gives way to the buttons after it.
                        width: Math.max(0, Math.min(fileUrl.implicitWidth, flashRow.width - 130 - addrField.width
                                                    - buttonLoadCert.width - buttonCertUpload.width - resetPanel.width
                                                    - 4 * certButtonsColumn.spacing))
                        height: parent.height
                        visible: certProgressBar.value !== 0
                        Label {
                            id: fileUrl
                            width: parent.width
                            height: parent.height - 5
                            verticalAlignment: Text.AlignVCenter
                            text: certButtons.url.toString()
                            elide: Text.ElideMiddle
                            textFormat: Text.PlainText
                        }
                        ProgressBar {
                            id: certProgressBar
                            objectName: "certProgressBar"
                            width: parent.width
                            height: 5
                            from: 0
                            to: 1
                        }
                    }
                    Button {
                        id: buttonCertUpload
                        objectName: "buttonCertUpload"
                        height: parent.height - 5
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Upload")
                        enabled: false
                        ToolTip.delay: 0
                        onClicked: rootPanelConnection.askFlashUpload()
                    }
                    CheckBox {
                        id: resetPanel
                        objectName: "resetPanel"
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Reset panel"
                        enabled: rootPanelConnection.connectedNow
                    }
                }
            }
        }

        Row {
            id: frameSnd
            width: parent.width
            height: 75
            spacing: 5
            Caption { text: qsTr("Frame to send") }
            Rectangle {
                width: parent.width - 130 - sendOptions.width - sendSlot.width - 15
                height: parent.height
                border.color: "grey"
                TextInput {
                    id: frameSend
                    objectName: "frameSend"
                    anchors.fill: parent
                    anchors.margins: 5
                    wrapMode: TextInput.WordWrap
                    text: "{ \"cmd\" : \"ping\" }"
                    focus: true
                    Keys.onReturnPressed: function (event) { event.accepted = true; rootPanelConnection.sendFrame() }
                    Keys.onEnterPressed: function (event) { event.accepted = true; rootPanelConnection.sendFrame() }
                }
            }
            Column {
                id: sendOptions
                width: 100
                CheckBox { id: autoSend; objectName: "autoSend"; height: 25; text: qsTr("auto") }
                CheckBox { id: silentChk; objectName: "silentChk"; height: 25; text: qsTr("silent") }
                CheckBox { id: flushChk; objectName: "flushChk"; height: 25; text: qsTr("flush") }
            }
            Item {
                id: sendSlot
                width: buttonSend.width
                height: parent.height
                Button {
                    id: buttonSend
                    objectName: "buttonSend"
                    height: 50
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Send")
                    state: "disabled"
                    enabled: state === "enabled"
                    onClicked: rootPanelConnection.sendFrame()
                    states: [State { name: "disabled" }, State { name: "enabled" }]
                }
                Label {
                    id: elapsedTime
                    objectName: "elapsedTime"
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 1
                    anchors.horizontalCenter: parent.horizontalCenter
                    textFormat: Text.PlainText
                }
            }
        }

        Row {
            width: parent.width
            height: Math.max(0, rows.lowerRoom - statisticsRow.height - logsRow.height)
            Caption { text: qsTr("Frame received") }
            Rectangle {
                width: parent.width - 130
                height: parent.height
                border.color: "black"
                ScrollView {
                    id: rcvScroll
                    anchors.fill: parent
                    anchors.margins: 1
                    clip: true
                    TextArea {
                        id: frameRcv
                        objectName: "frameRcv"
                        width: rcvScroll.width
                        readOnly: true
                        selectByMouse: true
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        color: "blue"
                    }
                }
            }
        }

        Row {
            id: statisticsRow
            width: parent.width
            height: rows.infoHeight
            Caption { text: qsTr("Statistics") }
            Rectangle {
                width: parent.width - 130
                height: parent.height
                border.color: "black"
                Text {
                    id: statistics
                    objectName: "statistics"
                    anchors.fill: parent
                    anchors.margins: 5
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    color: Style.material.accent
                }
            }
        }

        Row {
            id: logsRow
            width: parent.width
            height: rows.infoHeight
            Rectangle {
                width: 130
                height: parent.height
                color: "lightgrey"
                border.color: "black"
                Label {
                    id: logsText
                    anchors.verticalCenter: parent.verticalCenter
                    leftPadding: 5
                    text: qsTr("Logs")
                    color: "black"
                }
                Button {
                    anchors.left: logsText.right
                    anchors.leftMargin: 5
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Clear")
                    onPressed: logs.text = ""
                }
            }
            Rectangle {
                width: parent.width - 130
                height: parent.height
                border.color: "black"
                ScrollView {
                    id: logsScroll
                    anchors.fill: parent
                    anchors.margins: 1
                    clip: true
                    TextArea {
                        id: logs
                        objectName: "logs"
                        width: logsScroll.width
                        readOnly: true
                        selectByMouse: true
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        color: "blue"
                    }
                }
            }
        }
    }
}
