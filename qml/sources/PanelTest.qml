import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import PanelTestMgr 1.0
import Defines 1.0
import Tools 1.0
import "PanelTestLog.js" as Log

// Developer screen: a link of any kind, console frames, test scripts run line by line, a
// coloured log and the link statistics.
Rectangle {
    id: rootPanelTest

    signal close()

    property var elapsed: 0
    property bool sentFromConsole: false
    // The main window's file chooser, chooseFile(options, accepted(url), rejected()), handed
    // over by the side menu that shows the screen.
    property var fileDialogs: null
    property alias log: resultArea.text

    readonly property string lanTestAddress: "192.168.1.10"

    Material.theme: Material.Light
    Material.accent: "darkorange"
    anchors.fill: parent
    color: "white"

    function now() { return Date.now() }

    function appendLog(text) {
        resultArea.text += text
    }

    function chooseFile(options, onAccepted) {
        fileDialogs.chooseFile(options, onAccepted, function () {})
    }

    // A refused file stands in the file row, not in the test's log, until a later load or
    // save of the row succeeds.
    function loadScript() {
        chooseFile({ title: qsTr("Select test script"), nameFilters: [qsTr("Test file (*.ktt)")],
                     currentFile: loadButton.selectedPath !== undefined ? String(loadButton.selectedPath) : "" },
                   function (url) {
            if (panelTest.loadTest(url, appendCheck.checked)) {
                loadButton.selectedPath = url
                fileName.text = url.toString()
                loadButton.testLoaded = true
                fileError.text = ""
            } else {
                var reason = panelTest.loadError()
                fileError.text = qsTr("Cannot open %1").arg(url.toString()) + (reason ? ": " + reason : "")
            }
        })
    }

    function saveResult() {
        chooseFile({ save: true, title: qsTr("Select log file"), nameFilters: [qsTr("Test log file (*.ktl)")],
                     defaultSuffix: "ktl" }, function (url) {
            fileError.text = panelTest.saveLog(url, resultArea.text) ? "" : qsTr("Cannot write %1").arg(url.toString())
        })
    }

    function addFrame(text) {
        var found = -1
        for (var i = 0; i < frameModel.count; ++i) {
            if (frameModel.get(i).text === text)
                found = i
        }
        if (found === -1) {
            frameModel.insert(0, { "text": text })
            found = 0
        }
        if (text !== "") {
            sendFrame(text)
            return
        }
        frameModel.move(found, 0, 1)
        frameSend.currentIndex = 0
        frameSend.editText = ""
    }

    function sendFrame(text) {
        sentFromConsole = true
        panelTest.sendFrame(text)
        if (clearSend.checked)
            addFrame("")
    }

    function onProcessing(line, test, result) {
        if (result === PanelTestMgr.SilentSent && panelTest.isSilent && !showSilent.checked)
            return
        if (result === PanelTestMgr.EmptyLine)
            return
        if (result < PanelTestMgr.NoConnection && !verbose.checked)
            return
        var entry = timestamp.checked ? String(now()) : ""
        if (sentFromConsole)
            entry += Log.colourOpen("#0000FF") + Log.fill(" ← %0", [Log.escapeText(test)]) + "</font>"
        else
            entry += "; " + Log.colourOpen("#0000FF") + Log.fill("Line: %0; processing >> %1", [line, Log.escapeText(test)]) + "</font>; "
        if (result === PanelTestMgr.CommentLine)
            entry += "<br>"
        if (result === PanelTestMgr.SilentSent) {
            entry += showSilent.checked ? "<br>" : " ......... <br>"
            panelTest.isSilent = true
        }
        if (panelTest.isSilent && result === PanelTestMgr.CommandSent)
            panelTest.isSilent = false
        appendLog(entry)
    }

    function onResult(line, value, type, request, answer, expected, lapse) {
        if (type === PanelTestMgr.Info)
            return
        var colour = Log.resultColour(type, expected, PanelTestMgr)
        var entry
        if (sentFromConsole) {
            entry = "<br>" + (timestamp.checked ? String(now()) : "") + Log.colourOpen(colour)
                    + Log.fill(" → %0", [Log.escapeText(answer)])
            sentFromConsole = false
        } else {
            var resultText = Log.escapeText(panelTest.resultToString(value))
            entry = Log.colourOpen(colour)
            if (value !== PanelTestMgr.Ok || verbose.checked)
                entry += Log.fill("result (%0): %1; type: %2; answer: %3; lapse: %4",
                                  [value, resultText, type, Log.escapeText(answer), lapse])
            else
                entry += Log.fill("result (%0): %1; lapse: %2", [value, resultText, lapse])
            if (timestamp.checked)
                entry += "; timestamp: " + now()
        }
        appendLog(entry + "</font><br>")
    }

    function onFinished(result) {
        var end = now()
        var counters = panelTest.getCounters()
        var failed = counters.critical + counters.error !== 0
        var text = result !== 0 ? Log.escapeText(panelTest.resultToString(result)) : (failed ? "KO" : "OK")
        appendLog((timestamp.checked ? end + "; " : "") + Log.colourOpen(Log.finishColour(counters))
                  + Log.fill("Test finished: %0; elapsed time: %1 ms; counters:%2",
                             [text, end - elapsed, JSON.stringify(counters)]) + "</font>")
    }

    function runPressed() {
        // A console frame's repetitions run outside a test run: Stop ends them.
        if (buttonRun.state === "start" && panelTest.consoleRepeating) {
            panelTest.stop()
            return
        }
        if (buttonRun.state === "start") {
            resultArea.text = ""
            buttonRun.state = "stop"
            runListener.enabled = true
            elapsed = now()
            appendLog((timestamp.checked ? elapsed + "; " : "") + "Test started<br>")
            panelTest.runTest()
        } else {
            panelTest.stop()
            buttonRun.state = "start"
        }
    }

    function refreshPorts() {
        myComboModel.clear()
        var ports = panelTest.searchCommPorts()
        for (var i = 0; i < ports.length; ++i)
            myComboModel.append({ "name": ports[i] })
        commCombo.currentIndex = ports.length > 0 ? 0 : -1
        urlText.text = ports.length > 0 ? ports[0] : ""
    }

    function applyConnectionType(index) {
        panelTest.connectionType = index
        var settings = [
            { url: null, port: "", tip: "" },
            { url: lanTestAddress, port: String(Defines.DefaultTcpPort), tip: qsTr("port") },
            { url: "", port: "9091", tip: qsTr("port") },
            { url: lanTestAddress, port: "7000", tip: qsTr("port") },
            { url: "", port: "0", tip: qsTr("timeout") }
        ][index]
        portText.text = settings.port
        portTipText.text = settings.tip
        if (index === PanelTestMgr.SERIAL) {
            portsPresent = false
            refreshPorts()
        } else {
            urlText.text = settings.url
        }
    }

    property bool portsPresent: false

    PanelTestMgr {
        id: panelTest
        objectName: "panelTest"
        property bool isSilent: false
        url: urlText.text
        port: parseInt(portText.text)
        stopOnError: stopOnErrorCheck.checked
        onConnected: {
            buttonConnect.state = "connected"
            buttonSend.state = "enabled"
            resultArea.text = ""
        }
        onDisconnected: {
            buttonConnect.state = "disconnected"
            buttonSend.state = "disabled"
        }
        onError: function (code) {
            if (code !== PanelTestMgr.ERROR_COMMAND)
                rootPanelTest.appendLog(Log.errorEntry(code, panelTest.errorToString(code)))
        }
        onProcessing: function (line, test, result) { rootPanelTest.onProcessing(line, test, result) }
        onResult: function (line, value, type, request, answer, expected, lapse) {
            rootPanelTest.onResult(line, value, type, request, answer, expected, lapse)
        }
    }

    Connections {
        id: runListener
        target: panelTest
        enabled: false
        function onProgress(value) { progressBar.value = value / 100 }
        function onFinished(result) {
            rootPanelTest.onFinished(result)
            buttonRun.state = "start"
            if (result === 0) {
                buttonRun.forcedEnabled = true
                runListener.enabled = false
            }
        }
        function onConnectionStatusChanged(status) {
            buttonRun.forcedEnabled = status === PanelTestMgr.CONNECTED
            buttonRun.state = "start"
        }
    }

    Timer {
        id: portTimer
        interval: 5000
        repeat: true
        triggeredOnStart: true
        running: panelTest.connectionType === PanelTestMgr.SERIAL
        onTriggered: {
            var present = panelTest.searchCommPorts().length > 0
            if (present !== rootPanelTest.portsPresent) {
                rootPanelTest.portsPresent = present
                rootPanelTest.refreshPorts()
            }
        }
    }

    Timer {
        interval: 500
        repeat: true
        running: true
        onTriggered: statistics.text = JSON.stringify(panelTest.getStatus())
    }

    ListModel { id: myComboModel }
    ListModel {
        id: frameModel
        ListElement { text: "{ \"cmd\" : \"ping\" }" }
    }


    component TitleCell: Rectangle {
        property alias text: titleLabel.text
        width: 130
        height: parent.height
        color: "lightgrey"
        border.color: "black"
        Label {
            id: titleLabel
            anchors.centerIn: parent
            width: parent.width - 10
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }

    Column {
        anchors.fill: parent

        Row {
            id: fileRow
            width: parent.width
            // Taller while a refusal needs more lines than the row has.
            height: Math.max(60, fileColumn.height)
            spacing: 5
            TitleCell { text: qsTr("File") }
            Button {
                id: loadButton
                objectName: "loadButton"
                property bool testLoaded: false
                property var selectedPath: undefined
                width: 100
                height: parent.height
                text: qsTr("Load")
                onClicked: rootPanelTest.loadScript()
                CheckBox {
                    id: appendCheck
                    objectName: "appendCheck"
                    anchors.bottom: parent.bottom
                    anchors.horizontalCenter: parent.horizontalCenter
                    height: 25
                    text: qsTr("Append")
                    font.pixelSize: 10
                }
            }
            Button {
                id: saveButton
                objectName: "saveButton"
                height: parent.height
                text: qsTr("Save result")
                enabled: resultArea.text !== ""
                onClicked: rootPanelTest.saveResult()
            }
            Column {
                id: fileColumn
                width: Math.max(0, parent.width - 130 - loadButton.width - saveButton.width - closeArea.width
                                - 4 * parent.spacing)
                anchors.verticalCenter: parent.verticalCenter
                Label {
                    id: fileName
                    objectName: "fileName"
                    width: parent.width
                    elide: Text.ElideMiddle
                    textFormat: Text.PlainText
                }
                Label {
                    id: fileError
                    objectName: "fileError"
                    width: parent.width
                    visible: text !== ""
                    color: "#FF0000"
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                }
            }
            MouseArea {
                id: closeArea
                objectName: "closeArea"
                width: 60
                height: 60
                onClicked: rootPanelTest.close()
            }
        }

        Row {
            width: parent.width
            height: 40
            spacing: 5
            TitleCell { text: qsTr("Connection") }
            ComboBox {
                id: comboConnType
                objectName: "comboConnType"
                width: 130
                height: parent.height
                model: [qsTr("USB"), qsTr("TCP-IP"), qsTr("Cloud"), qsTr("Web Socket"), qsTr("Virtual")]
                enabled: panelTest.connectionStatus === PanelTestMgr.NOT_CONNECTED
                onActivated: function (index) { rootPanelTest.applyConnectionType(index) }
            }
            Item {
                width: parent.width - 130 - comboConnType.width - (portText.visible ? portText.width + 5 : 0)
                       - buttonConnect.width - 20
                height: parent.height
                ComboBox {
                    id: commCombo
                    objectName: "commCombo"
                    anchors.fill: parent
                    visible: panelTest.connectionType === PanelTestMgr.SERIAL
                    model: myComboModel
                    textRole: "name"
                    onActivated: function (index) { urlText.text = myComboModel.get(index).name }
                }
                TextField {
                    id: urlText
                    objectName: "urlText"
                    anchors.fill: parent
                    visible: !commCombo.visible
                    Label {
                        anchors.top: parent.top
                        anchors.right: parent.right
                        text: qsTr("url")
                        color: "blue"
                        font.pointSize: 8
                    }
                }
            }
            TextField {
                id: portText
                objectName: "portText"
                width: 100
                height: parent.height
                visible: panelTest.connectionType !== PanelTestMgr.SERIAL
                text: String(Defines.DefaultTcpPort)
                validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
                Label {
                    id: portTipText
                    objectName: "portTipText"
                    anchors.top: parent.top
                    anchors.right: parent.right
                    text: qsTr("port")
                    color: "blue"
                    font.pointSize: 8
                }
            }
            Button {
                id: buttonConnect
                objectName: "buttonConnect"
                height: parent.height
                state: "disconnected"
                enabled: urlText.text !== ""
                text: state === "disconnected" ? qsTr("Connect") : qsTr("Disconnect")
                background: Rectangle {
                    color: panelTest.connectionStatus === PanelTestMgr.NOT_CONNECTED ? "red"
                         : panelTest.connectionStatus === PanelTestMgr.CONNECTING ? "orange" : "green"
                    opacity: buttonConnect.enabled ? 1 : 0.4
                }
                onClicked: {
                    resultArea.text = ""
                    if (state === "disconnected")
                        panelTest.open()
                    else
                        panelTest.close()
                }
                states: [State { name: "disconnected" }, State { name: "connected" }]
            }
        }

        Row {
            width: parent.width
            height: 75
            spacing: 5
            TitleCell { text: qsTr("Frame to test") }
            ComboBox {
                id: frameSend
                objectName: "frameSend"
                width: parent.width - 130 - buttonSend.width - buttonRun.width - 25
                height: parent.height - 10
                anchors.verticalCenter: parent.verticalCenter
                editable: true
                model: frameModel
                textRole: "text"
                enabled: buttonSend.state === "enabled"
                onAccepted: rootPanelTest.addFrame(editText)
            }
            Button {
                id: buttonSend
                objectName: "buttonSend"
                width: 130
                height: parent.height
                state: "disabled"
                enabled: state === "enabled"
                text: qsTr("Test")
                onClicked: rootPanelTest.sendFrame(frameSend.editText)
                states: [State { name: "disabled" }, State { name: "enabled" }]
                CheckBox {
                    id: clearSend
                    objectName: "clearSend"
                    anchors.bottom: parent.bottom
                    anchors.horizontalCenter: parent.horizontalCenter
                    height: 25
                    checked: true
                    text: qsTr("Clear send")
                    font.pixelSize: 10
                }
            }
            Button {
                id: buttonRun
                objectName: "buttonRun"
                // Set by the run listener; once set it overrides the plain rule.
                property var forcedEnabled: undefined
                width: 140
                height: parent.height
                state: "start"
                enabled: panelTest.consoleRepeating || (forcedEnabled !== undefined ? forcedEnabled
                       : panelTest.connectionStatus === PanelTestMgr.CONNECTED && loadButton.testLoaded)
                text: state === "start" && !panelTest.consoleRepeating ? qsTr("Run test") : qsTr("Stop")
                onClicked: rootPanelTest.runPressed()
                states: [
                    State { name: "start"; PropertyChanges { target: progressBar; value: 0; visible: true } },
                    State { name: "stop" }
                ]
                CheckBox {
                    id: stopOnErrorCheck
                    objectName: "stopOnError"
                    anchors.bottom: progressBar.top
                    anchors.horizontalCenter: parent.horizontalCenter
                    height: 25
                    text: qsTr("Stop on error")
                    font.pixelSize: 10
                }
                ProgressBar {
                    id: progressBar
                    objectName: "progressBar"
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 5
                    from: 0
                    to: 1
                }
            }
        }

        Row {
            width: parent.width
            height: parent.height - fileRow.height - 40 - 75 - 120
            Rectangle {
                width: 130
                height: parent.height
                color: "lightgrey"
                border.color: "black"
                Column {
                    anchors.centerIn: parent
                    Button {
                        text: qsTr("Clear")
                        onPressed: resultArea.text = ""
                    }
                    Label { text: qsTr("Processing result") }
                    CheckBox { id: timestamp; objectName: "timestamp"; height: 25; checked: true; text: qsTr("timestamp") }
                    CheckBox { id: verbose; objectName: "verbose"; height: 25; text: qsTr("verbose") }
                    CheckBox { id: colorize; objectName: "colorize"; height: 25; checked: true; text: qsTr("colorize") }
                    CheckBox { id: showSilent; objectName: "showSilent"; height: 25; checked: true; text: qsTr("show silent") }
                    Button {
                        text: qsTr("Copy to\nclipboard")
                        enabled: resultArea.text !== ""
                        onPressed: panelTest.copyToClipBoardQString(resultArea.text)
                    }
                }
            }
            Rectangle {
                width: parent.width - 130
                height: parent.height
                border.color: "black"
                ScrollView {
                    id: resultScroll
                    anchors.fill: parent
                    anchors.margins: 2
                    clip: true
                    Label {
                        id: resultArea
                        objectName: "resultArea"
                        width: resultScroll.width
                        visible: colorize.checked
                        textFormat: Text.RichText
                        wrapMode: Text.Wrap
                        onTextChanged: resultScroll.ScrollBar.vertical.position = 1.0 - resultScroll.ScrollBar.vertical.size
                    }
                    TextArea {
                        objectName: "plainResult"
                        width: resultScroll.width
                        visible: !colorize.checked
                        readOnly: true
                        selectByMouse: true
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        font.pixelSize: 14
                        text: colorize.checked ? "" : panelTest.uncolorize(resultArea.text)
                    }
                }
            }
        }

        Row {
            width: parent.width
            height: 120
            Rectangle {
                width: 130
                height: parent.height
                color: "lightgrey"
                border.color: "black"
                Column {
                    anchors.centerIn: parent
                    Label { text: qsTr("Statistics") }
                    Button {
                        text: qsTr("Clear")
                        onPressed: panelTest.clearStatistics()
                    }
                }
            }
            Text {
                id: statistics
                objectName: "statistics"
                width: parent.width - 130
                height: parent.height
                padding: 5
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                font.pixelSize: 12
            }
        }
    }

    Component.onCompleted: {
        comboConnType.currentIndex = 0
        applyConnectionType(0)
    }
}
