import QtQuick
import QtQuick.Controls
import MyTree 1.0
import EntityMgrBridge 1.0
import Defines 1.0
import tools
import widgets
import "EditorLogic.js" as Logic

// Source, description, type and input/output filters of the installation tree.
Rectangle {
    id: bar
    property var view
    property alias sourceFilter: sourceBox
    property alias descriptionFilter: descriptionBox
    property alias typeFilter: typeBox
    width: parent ? parent.width : 0
    height: view.filterExpanded ? content.implicitHeight + 10 : 0
    visible: height > 0
    clip: true
    color: Qt.lighter(Style.general.backgroundColor, 1.4)
    Behavior on height { NumberAnimation { duration: 150 } }

    Row {
        id: content
        x: 5
        anchors.verticalCenter: parent.verticalCenter
        spacing: 5
        Button {
            text: qsTr("Clear filters")
            onClicked: view.clearFilters()
        }
        Label { text: qsTr("Source:"); visible: view.developerMode; anchors.verticalCenter: parent.verticalCenter }
        EditBox {
            id: sourceBox
            visible: view.developerMode
            width: 100; height: 30
            anchors.verticalCenter: parent.verticalCenter
            onTextChanged: view.setTextFilter(DynamicTreeModel.SOURCE_EXTENDED_ROLE, text)
        }
        Label { text: qsTr("Description:"); anchors.verticalCenter: parent.verticalCenter }
        EditBox {
            id: descriptionBox
            width: 200; height: 30
            anchors.verticalCenter: parent.verticalCenter
            onTextChanged: view.setTextFilter(DynamicTreeModel.DESCRIPTION_ROLE, text)
        }
        Label { text: qsTr("Type:"); anchors.verticalCenter: parent.verticalCenter }
        ComboBox {
            id: typeBox
            width: 150
            textRole: "text"
            valueRole: "value"
            model: {
                var classes = [Defines.ELEMENTARY_TYPE_MCP, Defines.ELEMENTARY_TYPE_OPTO, Defines.ELEMENTARY_TYPE_HEAT,
                               Defines.ELEMENTARY_TYPE_OPTO_HEAT, Defines.ELEMENTARY_TYPE_INPUT, Defines.ELEMENTARY_TYPE_OUTPUT,
                               Defines.ELEMENTARY_TYPE_SOUNDER, Defines.ELEMENTARY_TYPE_CONVENTIONAL_ZONE]
                var list = [{ text: EntityMgrBridge.classToString(Defines.ELEMENTARY_TYPE_ALL), value: -1 }]
                for (var i = 0; i < classes.length; ++i)
                    list.push({ text: EntityMgrBridge.classToString(classes[i]), value: classes[i] })
                return list
            }
            // The first index the list takes as it is made changes no filter: the tree keeps
            // its rows, their expansion and the selection when the bar is first opened.
            property bool made: false
            Component.onCompleted: made = true
            onCurrentIndexChanged: {
                if (currentIndex < 0 || !made) return
                view.model.setFilter(DynamicTreeModel.CLASS_ROLE, currentIndex > 0, model[currentIndex].value)
                view.expandAll()
            }
        }
        ComboBox {
            id: inOutBox
            visible: view.developerMode
            width: 150
            displayText: qsTr("Input/Output")
            model: [qsTr("Inputs"), qsTr("Outputs")]
            delegate: CheckBox {
                required property int index
                required property var modelData
                width: inOutBox.width
                text: modelData
                checked: index === 0 ? view.inputSelected : view.outputSelected
                onToggled: {
                    if (index === 0) view.inputSelected = checked
                    else view.outputSelected = checked
                    view.applyInOutFilter(true)
                }
            }
        }
    }
}
