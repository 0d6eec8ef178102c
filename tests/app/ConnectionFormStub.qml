import QtQuick

// Stands in for the panel form in the bridge's dialogs: records what the bridge asks.
Item {
    property int mode: -1
    property bool onlyConnection: false
    property int connectionType: -1
    property int panel: -1
    property bool validation: true
    property string password: "1111"
    property var loadedSources: []
    property int saves: 0
    // The link the user chose in the form (undefined: none read).
    property var chosenType: undefined

    function load(source) { loadedSources.push(source) }
    function getValue(key) {
        if (key === "vyr.connectionType")
            return chosenType
        return key === "vyr.userPsw" ? password : undefined
    }
    function save() { saves++; return true }
    function setData(index, key, value) {}
}
