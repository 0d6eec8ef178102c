import QtQuick
import QtQuick.Controls
import Maneuver 1.0
import tools
import widgets
import "qrc:/tools/common.js" as Common
import "qrc:/tools/question.js" as Question
import "qrc:/sources/maneuvers.js" as Man

// The editable list of test incidents; it owns the incident model and runs the simulation.
FocusScope {
    id: rootIncidentViewer

    readonly property int dragWidth: 30
    readonly property int checkboxWidth: 30
    readonly property int notWidth: 60
    readonly property int typeWidth: 150
    readonly property int subTypeWidth: 150
    readonly property int delayWidth: 80
    readonly property int enabledWidth: 80
    readonly property int rowHeight: 35
    // The source column holds its longest text whole; the table scrolls sideways instead.
    property real widestSource: 0
    readonly property int sourceWidth: Math.max(200, list.width - 580, Math.ceil(widestSource))
    readonly property int fullWidth: sourceWidth + 580

    property int incidentsSelected: 0
    readonly property alias incidentsCount: incidentModel.counter
    readonly property alias simulationRunning: incidentModel.simulationRunning
    property bool ctrlPressed: false
    property bool shiftPressed: false
    property var confirmation: null

    signal logUpdate(var json)
    signal installationReplaced()
    signal finished(var total)
    signal rightClicked(var point, var idx)

    focus: true

    function addIncidents(causes, delay) {
        if (!causes || causes.length === 0) {
            incidentModel.add("", delay)
            return
        }
        for (var i = 0; i < causes.length; ++i)
            addIncident(causes[i], delay)
    }
    function addIncident(cause, delay) { incidentModel.add(cause.source, delay) }
    function startSimulation() { incidentModel.start() }
    function stopSimulation() {
        if (incidentModel.simulationRunning)
            incidentModel.stop()
    }
    function copyToClipboard(text) { incidentModel.copyToClipboard(text) }
    function setDebugMode(debug) { incidentModel.debugMode = debug }
    function setRealTime(rt) { incidentModel.realTime = rt }
    function updateModel() {
        incidentModel.update()
        clearSelection()
    }
    function setSelected(row, on) {
        return incidentModel.setData(incidentModel.index(row, 0), on, IncidentModel.SelectedRole)
    }
    function isSelected(row) {
        return incidentModel.data(incidentModel.index(row, 0), IncidentModel.SelectedRole) === true
    }
    function clearSelection() {
        for (var row = 0; row < incidentModel.counter; ++row)
            setSelected(row, false)
        incidentsSelected = 0
    }
    function selectAll() {
        for (var row = 0; row < incidentModel.counter; ++row)
            setSelected(row, true)
        incidentsSelected = incidentModel.counter
    }
    function clickRow(row, shift, ctrl) {
        if (shift) {
            var anchor = incidentsSelected === 0 ? 0 : list.lastSelected
            var rows = Man.rowRange(anchor, row)
            for (var i = 0; i < rows.length; ++i) {
                if (!isSelected(rows[i]) && setSelected(rows[i], true))
                    ++incidentsSelected
            }
        } else {
            if (!ctrl)
                clearSelection()
            if (!isSelected(row) && setSelected(row, true))
                ++incidentsSelected
        }
        list.lastSelected = row
    }
    // A run takes the next incident by its position: removing rows under it would skip one,
    // so nothing is removed while a simulation runs.
    function deleteItems() {
        if (incidentModel.counter === 0 || simulationRunning)
            return
        confirmation = Common.load_dinamic_obj("/widgets/InfoDialog.qml", rootIncidentViewer.parent || rootIncidentViewer,
                                               { "title": qsTr("<font color='orange'>Attention!</font>"),
                                                 "text": qsTr("Are you sure you want to remove selected incident(s)?"),
                                                 "buttons": Dialog.Ok | Dialog.Cancel,
                                                 "destructive": true })
        if (!confirmation)
            return
        confirmation.selected.connect(function (value) {
            Question.run(value, { yes: removeSelected })
            confirmation.destroy()
            confirmation = null
        })
        confirmation.open()
    }
    function removeSelected() {
        if (simulationRunning)
            return
        var count = incidentModel.counter
        var removed = 0
        for (var row = 0; row < count; ++row) {
            if (isSelected(row - removed) && incidentModel.remove(row - removed)) {
                ++removed
                --incidentsSelected
            }
        }
    }
    // Only drags of our entity trees add incidents.
    function entityDropped(source) {
        if (!Man.isEntityDrag(source))
            return false
        addIncidents(source.draggedList, 0)
        return true
    }
    // Only this list's own held row moves rows.
    function heldRowEntered(source, row) {
        if (!source || source.heldBy !== rootIncidentViewer || source.heldRow === row)
            return false
        if (!incidentModel.moveRows(incidentModel.index(-1, -1), source.heldRow, 1, incidentModel.index(-1, -1), row))
            return false
        source.heldRow = row
        return true
    }

    Keys.onPressed: function (event) {
        if (event.key === Qt.Key_Control)
            ctrlPressed = true
        else if (event.key === Qt.Key_Shift)
            shiftPressed = true
    }
    Keys.onReleased: function (event) {
        if (event.key === Qt.Key_Control)
            ctrlPressed = false
        else if (event.key === Qt.Key_Shift)
            shiftPressed = false
    }
    HoverKeyboard {}

    IncidentModel {
        id: incidentModel
        onIncidentUpdate: function (json) { rootIncidentViewer.logUpdate(json) }
        onInstallationReplaced: rootIncidentViewer.installationReplaced()
        onFinished: function (total) { rootIncidentViewer.finished(total) }
        Component.onDestruction: if (simulationRunning) stop()
    }
    // Whatever the order in which the screen is torn down, a run does not outlive the table.
    Component.onDestruction: if (incidentModel.simulationRunning) incidentModel.stop()

    Rectangle {
        id: header
        width: parent.width
        height: 35
        color: Style.material.accent
        clip: true
        Row {
            x: list.contentX === 0 ? 0 : -list.contentX
            Item { width: rootIncidentViewer.dragWidth + rootIncidentViewer.checkboxWidth; height: 35 }
            Repeater {
                model: [[qsTr("Source"), rootIncidentViewer.sourceWidth], [qsTr("Not"), rootIncidentViewer.notWidth],
                        [qsTr("Type"), rootIncidentViewer.typeWidth], [qsTr("Sub-type"), rootIncidentViewer.subTypeWidth],
                        [qsTr("Delay (s)"), rootIncidentViewer.delayWidth], [qsTr("Enabled"), rootIncidentViewer.enabledWidth]]
                Text {
                    width: modelData[1]
                    height: 35
                    leftPadding: 5
                    verticalAlignment: Text.AlignVCenter
                    horizontalAlignment: index === 1 ? Text.AlignHCenter : Text.AlignLeft
                    elide: Text.ElideRight
                    text: modelData[0]
                    font.pixelSize: Style.font.pixelSize
                    color: Common.isColorDark(Style.material.accent) ? "white" : "black"
                }
            }
        }
    }

    ListView {
        id: list
        objectName: "incidentList"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        property int lastSelected: 0
        model: incidentModel
        contentWidth: rootIncidentViewer.fullWidth
        flickableDirection: Flickable.AutoFlickIfNeeded
        interactive: false
        boundsBehavior: Flickable.StopAtBounds
        // Columns wider than the pane are reached by a bar that stays shown (a bar shown only
        // on hover is never found), and the last row can scroll clear of it.
        bottomMargin: hBar.visible ? hBar.height : 0
        ScrollBar.vertical: ScrollBar { }
        ScrollBar.horizontal: ScrollBar {
            id: hBar
            policy: size < 1 ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
        }
        // Taking no flicks, the list would take no wheel either.
        WheelScroll { view: list }

        delegate: Item {
            id: rowItem
            required property int index
            required property string sourceTextRole
            required property int typeRole
            required property int subTypeRole
            required property bool logicNotRole
            required property var typeListRole
            required property var subTypeListRole
            required property int delayRole
            required property bool enableRole
            required property bool selectedRole
            readonly property bool timer: typeRole === IncidentModel.Undefined
            width: rootIncidentViewer.fullWidth
            height: rootIncidentViewer.rowHeight

            DropArea {
                anchors.fill: parent
                onEntered: function (drag) {
                    if (!drag.source || drag.source.heldBy !== rootIncidentViewer) {
                        drag.accepted = false
                        return
                    }
                    rootIncidentViewer.heldRowEntered(drag.source, rowItem.index)
                }
            }

            Rectangle {
                id: content
                property var heldBy: rootIncidentViewer
                property int heldRow: rowItem.index
                width: rowItem.width
                height: rowItem.height
                radius: 2
                color: holder.drag.active ? "lightsteelblue" : rowItem.selectedRole ? Style.general.selectedColor
                                                                                    : "transparent"
                Behavior on color { ColorAnimation { duration: 300 } }
                Drag.active: holder.drag.active
                Drag.source: content
                Drag.hotSpot.x: width / 2
                Drag.hotSpot.y: height / 2
                states: State {
                    when: holder.drag.active
                    ParentChange { target: content; parent: list }
                    AnchorChanges { target: content; anchors.verticalCenter: undefined }
                }

                MouseArea {
                    id: holder
                    anchors.fill: parent
                    drag.target: content
                    drag.axis: Drag.YAxis
                    onReleased: content.Drag.drop()
                }

                Row {
                    height: parent.height
                    Item {
                        width: rootIncidentViewer.dragWidth
                        height: parent.height
                        Icon {
                            anchors.centerIn: parent
                            width: rootIncidentViewer.rowHeight - 5
                            height: width
                            source: "qrc:/resources/icons/menus/menu.svg"
                        }
                    }
                    CheckBox {
                        width: rootIncidentViewer.checkboxWidth
                        height: parent.height
                        checked: rowItem.selectedRole
                        onClicked: {
                            if (rootIncidentViewer.setSelected(rowItem.index, checked))
                                rootIncidentViewer.incidentsSelected += checked ? 1 : -1
                        }
                    }
                    Text {
                        width: rootIncidentViewer.sourceWidth
                        height: parent.height
                        leftPadding: 5
                        verticalAlignment: Text.AlignVCenter
                        clip: true
                        text: rowItem.timer ? qsTr("Delay timer") : rowItem.sourceTextRole
                        textFormat: Text.PlainText
                        onImplicitWidthChanged: rootIncidentViewer.widestSource = Math.max(rootIncidentViewer.widestSource,
                                                                                           implicitWidth + 5)
                        color: Style.general.textColor
                        font.pixelSize: Style.font.pixelSize
                        MouseArea {
                            anchors.fill: parent
                            acceptedButtons: Qt.LeftButton | Qt.RightButton
                            onClicked: function (mouse) {
                                if (mouse.button === Qt.RightButton) {
                                    var point = mapToItem(list, mouse.x + 10, mouse.y + 10)
                                    rootIncidentViewer.rightClicked(point, incidentModel.index(rowItem.index, 0))
                                    return
                                }
                                rootIncidentViewer.clickRow(rowItem.index,
                                                            rootIncidentViewer.shiftPressed || (mouse.modifiers & Qt.ShiftModifier),
                                                            rootIncidentViewer.ctrlPressed || (mouse.modifiers & Qt.ControlModifier))
                            }
                        }
                    }
                    Item {
                        width: rootIncidentViewer.notWidth
                        height: parent.height
                        CheckBox {
                            anchors.centerIn: parent
                            visible: !rowItem.timer
                            checked: rowItem.logicNotRole
                            onClicked: incidentModel.setData(incidentModel.index(rowItem.index, 0), checked,
                                                             IncidentModel.LogicNotRole)
                        }
                    }
                    Item {
                        width: rootIncidentViewer.typeWidth
                        height: parent.height
                    ComboBox {
                        width: rootIncidentViewer.typeWidth - 5
                        height: parent.height
                        visible: !rowItem.timer
                        model: rowItem.typeListRole
                        textRole: "text"
                        valueRole: "value"
                        currentIndex: Man.indexOfValue(rowItem.typeListRole, rowItem.typeRole)
                        onActivated: incidentModel.setData(incidentModel.index(rowItem.index, 0), currentValue,
                                                           IncidentModel.TypeRole)
                    }
                    }
                    Item {
                        width: rootIncidentViewer.subTypeWidth
                        height: parent.height
                    ComboBox {
                        width: rootIncidentViewer.subTypeWidth - 5
                        height: parent.height
                        visible: !rowItem.timer && rowItem.typeRole !== ManeuverModel.CauseReset
                                 && rowItem.typeRole !== ManeuverModel.Key
                        model: rowItem.subTypeListRole
                        textRole: "text"
                        valueRole: "value"
                        currentIndex: Man.indexOfValue(rowItem.subTypeListRole, rowItem.subTypeRole)
                        onActivated: incidentModel.setData(incidentModel.index(rowItem.index, 0), currentValue,
                                                           IncidentModel.SubTypeRole)
                    }
                    }
                    EditBox {
                        objectName: "incidentDelay"
                        width: rootIncidentViewer.delayWidth
                        height: parent.height - 4
                        anchors.verticalCenter: parent.verticalCenter
                        centered: true
                        icon: EditBox.NoIcon
                        validator: EditBox.OnlyNumbers
                        minValue: 0
                        maxValue: 10000
                        defaultText: "0"
                        text: String(rowItem.delayRole)
                        onEditFinished: incidentModel.setData(incidentModel.index(rowItem.index, 0), text,
                                                              IncidentModel.DelayRole)
                    }
                    Item {
                        width: rootIncidentViewer.enabledWidth
                        height: parent.height
                        Switch {
                            objectName: "incidentEnabled"
                            anchors.centerIn: parent
                            height: parent.height * 0.7
                            checked: rowItem.enableRole
                            onClicked: incidentModel.setData(incidentModel.index(rowItem.index, 0), checked,
                                                             IncidentModel.EnableRole)
                        }
                    }
                }
            }
        }
    }

    DropArea {
        anchors.fill: list
        keys: ["text/plain"]
        onEntered: function (drag) { drag.accepted = Man.isEntityDrag(drag.source) }
        onDropped: function (drop) {
            if (rootIncidentViewer.entityDropped(drop.source))
                drop.accept()
        }
    }

    Text {
        anchors.fill: list
        anchors.margins: 10
        visible: incidentModel.counter === 0
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        text: qsTr("Select or drag & drop items from the left window")
        font.pixelSize: 25
        color: "lightgrey"
    }
}
