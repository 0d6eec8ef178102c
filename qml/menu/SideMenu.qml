import QtQuick
import QtQuick.Controls
import Tools 1.0
import Defines 1.0
import AppSettings 1.0
import tools
import widgets
import "qrc:/tools/common.js" as Common
import "facilityRules.js" as Rules

// Panel sliding in from the left: file menu, extra menu and a content pane for the
// settings, help and developer screens. It owns the current facility.
FocusScope {
    id: rootSideMenu

    enum Actions {
        Undefined, Open, Save, SaveAs, New, Delete, Close, Settings, About, MemoryView, News,
        ExportXlsx, ImportXlsx, PanelConnection, PanelTest, TestView, License, ExportPdf
    }

    // Wide enough for every entry of its lists in the current language.
    readonly property int listMargin: 30
    readonly property real listsWidth: Math.max(actionLoader.item ? actionLoader.item.naturalWidth : 0,
                                                extraLoader.item ? extraLoader.item.naturalWidth : 0)
    property int sideMenuWidth: Math.max(300, Math.ceil(listsWidth) + 2 * listMargin)
    property string facilityUrl: ""
    property bool dataChanged: false
    property bool loadFinished: true
    property string avatarPath: ""
    property bool developerMode: false
    // The kind of build decides whether developer entries can show at all.
    property int buildKind: buildInfo.getBuild()
    property var host: null
    property var dialogParent: Window.window ? Window.window.contentItem : rootSideMenu
    property alias fileDialogs: facilityActions.fileDialogs
    property alias transferRunning: facilityActions.transferRunning
    property alias navMenuExtra: extraLoader
    property alias navMenuAction: actionLoader
    property alias contentObj: contentMenu.contentObj
    readonly property alias actions: facilityActions
    readonly property alias sidebar: sidebarMenu
    readonly property bool wasm: (typeof platformOS === "undefined" ? -1 : parseInt(platformOS)) === Tools.Wasm
    // Created at run time so the menu still builds where a back end is not available.
    property var panelConnection: null
    property var entityBridge: null

    // The views beside it, under the pointer, leave it the keyboard while it is open (it folds
    // away once it loses it).
    readonly property bool keepsKeyboard: true

    signal closed()
    signal dataUpdated(var url, bool onlyName)
    signal fileSaved(int result)
    signal progress(int value)

    clip: true

    function saveFile() { facilityActions.saveFile() }
    function autoSave() { return facilityActions.autoSave() }
    function openFile(url) { facilityActions.openFile(url) }
    function update() { if (extraLoader.item) extraLoader.item.updateOptions() }
    onBuildKindChanged: update()

    // Any change to the installation: marks it unsaved, also while a save is running.
    function markChanged() {
        facilityActions.noteChange()
        dataChanged = true
    }

    // Only a facility with a file can be reopened after a crash.
    function storeSession() {
        AppSettings.setVal("unclosedSession", Rules.hasLocation(facilityUrl) ? facilityUrl : "")
        AppSettings.save()
    }

    function facilityLoaded() {
        return entityBridge ? entityBridge.getCounter(Defines.FACILITY) !== 0 : false
    }

    function applyRules(target) {
        var list = target === undefined ? actionLoader.item : target
        if (!list)
            return
        var set = function (action, enabled) {
            list.setProperty(list.getIndexValue(action), "itemEnabled", enabled)
        }
        var named = facilityUrl !== ""
        set(SideMenu.Save, dataChanged)
        set(SideMenu.SaveAs, named)
        set(SideMenu.Delete, named)
        set(SideMenu.ExportXlsx, named)
        set(SideMenu.ExportPdf, named)
        set(SideMenu.Close, facilityLoaded())
        set(SideMenu.New, true)
        set(SideMenu.Open, true)
        set(SideMenu.ImportXlsx, true)
    }

    function updateIcons() {
        sidebarMenu.navMenu = 0
        applyRules()
        dataUpdated(Common.getFilename(facilityUrl), true)
        storeSession()
    }

    onDataChangedChanged: {
        if (dataChanged)
            facilityActions.noteChange()
        updateIcons()
    }
    onFacilityUrlChanged: updateIcons()

    function createBackEnds() {
        try {
            panelConnection = Qt.createQmlObject("import PanelConnectionMgr 1.0; PanelConnectionMgr {}",
                                                 rootSideMenu, "panelConnection")
        } catch (e) {
            console.warn("SideMenu: facility files unavailable", e.message)
        }
        try {
            entityBridge = Qt.createQmlObject("import QtQml; import EntityMgrBridge 1.0; QtObject { readonly property var bridge: EntityMgrBridge }",
                                              rootSideMenu, "entityBridge").bridge
        } catch (e) {
            console.warn("SideMenu: workbooks and reports unavailable", e.message)
        }
    }

    Component.onCompleted: createBackEnds()

    function dispatch(item, index, listNumber) {
        sidebarMenu.currentIndex = index
        sidebarMenu.navMenu = listNumber
        switch (item.value) {
        case SideMenu.Open: facilityActions.open(); break
        case SideMenu.Save: facilityActions.saveFile(); break
        case SideMenu.SaveAs: facilityActions.saveAs(); break
        case SideMenu.Delete: facilityActions.remove(); break
        case SideMenu.Close: facilityActions.close(); break
        case SideMenu.New: facilityActions.newFacility(); break
        case SideMenu.ImportXlsx: facilityActions.importXlsx(); break
        case SideMenu.ExportXlsx: facilityActions.exportDocument("xlsx"); break
        case SideMenu.ExportPdf: facilityActions.exportDocument("pdf"); break
        case SideMenu.About: setContent("qrc:/sources/About.qml"); return
        case SideMenu.News: setContent("qrc:/sources/News.qml"); return
        case SideMenu.License: setContent("qrc:/sources/License.qml"); return
        case SideMenu.Settings: setContent("qrc:/sources/Settings.qml"); return
        case SideMenu.PanelConnection: setContent("qrc:/sources/PanelConnection.qml"); return
        case SideMenu.PanelTest: setContent("qrc:/sources/PanelTest.qml"); return
        case SideMenu.TestView: setContent("qrc:/sources/TestView.qml"); return
        case SideMenu.MemoryView: Common.load_dinamic_obj("/sources/MemoryViewer.qml", dialogParent); return
        default:
            console.debug("SideMenu: unknown menu option", item.value)
            return
        }
        closed()
    }

    function onContentUpdate(type) {
        if (type === "update") {
            dataUpdated(Common.getFilename(facilityUrl), false)
            markChanged()
            loadFinished = true
        } else if (type === "enable") {
            loadFinished = true
        } else if (type === "disable") {
            loadFinished = false
        }
    }

    function dropContent() {
        if (contentMenu.contentObj)
            contentMenu.contentObj.destroy()
        contentMenu.contentObj = undefined
    }

    function setContent(path) {
        dropContent()
        var screen = Common.load_dinamic_obj(path, contentMenu)
        if (!screen)
            return
        contentMenu.contentObj = screen
        // Screens that read or write files ask through the window's one file chooser.
        if (screen.fileDialogs !== undefined)
            screen.fileDialogs = fileDialogs
        if (screen.dataUpdate !== undefined && typeof screen.dataUpdate.connect === "function")
            screen.dataUpdate.connect(onContentUpdate)
        if (screen.facilityNamed !== undefined && typeof screen.facilityNamed.connect === "function")
            screen.facilityNamed.connect(function (name) { facilityUrl = name })
        // The screen takes the window's width and keeps it while it shows (showsContent).
        width = parent ? parent.width : 0
    }

    // Open with a screen beside the lists (not folded or folding away): wider than the lists.
    // A binding to the parent's width would outlive the fold, which animates the width but
    // leaves a binding in place, and spread the menu over the whole window at the next resize.
    readonly property bool showsContent: contentObj !== undefined && width > sideMenuWidth
    Connections {
        target: rootSideMenu.parent
        function onWidthChanged() {
            if (rootSideMenu.showsContent)
                rootSideMenu.width = rootSideMenu.parent.width
        }
    }

    function closeMenu() {
        dropContent()
        if (extraLoader.item)
            extraLoader.item.clearSelection()
        closed()
    }

    FileChooser {
        id: fileChooser
        dialogParent: rootSideMenu.dialogParent
    }

    FacilityActions {
        id: facilityActions
        fileDialogs: fileChooser
        menu: rootSideMenu
        host: rootSideMenu.host
        connection: rootSideMenu.panelConnection
        bridge: rootSideMenu.entityBridge
        dialogParent: rootSideMenu.dialogParent
    }

    Tools { id: buildInfo }

    // Nothing under the side menu reacts to the pointer.
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onWheel: function (wheel) { wheel.accepted = true }
    }

    Rectangle {
        id: sidebarMenu
        property int currentIndex: -1
        property int navMenu: 0
        readonly property color contentColor: Common.isColorDark(color) ? "white" : "black"

        function currentList() {
            return navMenu === 0 ? actionLoader.item : extraLoader.item
        }
        function setProperty(position, property, value) {
            var list = currentList()
            if (list)
                list.setProperty(position, property, value)
        }
        function getIndexValue(value) {
            var list = currentList()
            return list ? list.getIndexValue(value) : -1
        }

        // The lower list gets all its rows when the upper one keeps all of its own, else as
        // much as both can have, at least half of the room below the avatar.
        readonly property real listsRoom: height - avatar.y - avatar.height - actionLoader.anchors.topMargin
                                          - actionLoader.anchors.bottomMargin - extraLoader.anchors.bottomMargin
        readonly property real extraNeed: extraLoader.item ? extraLoader.item.contentHeight : listsRoom / 2
        readonly property real actionNeed: actionLoader.item ? actionLoader.item.contentHeight : listsRoom / 2
        readonly property real extraHeight: extraNeed + actionNeed <= listsRoom
                                            ? extraNeed : Math.max(Math.min(extraNeed, listsRoom / 2), listsRoom - actionNeed)

        // Lower rows on a low window, so that both lists show whole under the avatar: "Close"
        // was cut off at 1024x600.
        readonly property int rowHeight: Math.max(Math.ceil(Style.font.pixelSize * 2.2), Math.min(50, Math.floor(height / 15)))

        width: rootSideMenu.width > 0 ? rootSideMenu.sideMenuWidth : 0
        height: rootSideMenu.height
        color: Style.material.accent

        Icon {
            id: closeIcon
            objectName: "sideMenuClose"
            source: "qrc:/resources/icons/menus/close.png"
            width: 15
            height: 15
            color: sidebarMenu.contentColor
            borderColor: "transparent"
            clickable: true
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 15
            onClicked: rootSideMenu.closeMenu()
        }

        Item {
            id: avatar
            // Smaller on a low window, so the lists keep their room.
            width: Math.min(sidebarMenu.width / 2, sidebarMenu.height / 6)
            height: width
            anchors.top: parent.top
            anchors.topMargin: 15
            anchors.horizontalCenter: parent.horizontalCenter

            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: "grey"
                visible: avatarImage.status !== Image.Ready
            }
            Image {
                id: avatarImage
                anchors.fill: parent
                source: rootSideMenu.avatarPath
                fillMode: Image.PreserveAspectFit
            }
            Rectangle {
                width: 25
                height: 25
                radius: 12.5
                color: "red"
                anchors.top: parent.top
                anchors.right: parent.right
            }
            TapHandler {
                onTapped: console.debug("avatar clicked")
            }
        }

        Loader {
            id: actionLoader
            function refresh() {
                active = false
                sourceComponent = undefined
                sourceComponent = actionComponent
                active = true
            }
            width: sidebarMenu.width - 2 * rootSideMenu.listMargin
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: avatar.bottom
            anchors.topMargin: 30
            anchors.bottom: extraLoader.top
            anchors.bottomMargin: 15
            sourceComponent: actionComponent
            // Hidden until the menu opens: built between frames, not before the first one.
            asynchronous: true
            // A list takes the entries' state as it is made, which may be a frame before it is
            // in place: a file named in between is taken now.
            onLoaded: rootSideMenu.applyRules(item)
        }

        Loader {
            id: extraLoader
            function refresh() {
                active = false
                sourceComponent = undefined
                sourceComponent = extraComponent
                active = true
            }
            width: sidebarMenu.width - 2 * rootSideMenu.listMargin
            height: Math.max(0, sidebarMenu.extraHeight)
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 15
            sourceComponent: extraComponent
            // Hidden until the menu opens: built between frames, not before the first one.
            asynchronous: true
            // As above: the developer entries follow a build kind set in between.
            onLoaded: item.updateOptions()
        }
    }

    Component {
        id: actionComponent
        NavMenu {
            id: actionList
            objectName: "actionList"
            itemHeight: sidebarMenu.rowHeight
            showHeader: false
            iconLeft: true
            textColor: sidebarMenu.contentColor
            iconColor: String(sidebarMenu.contentColor)
            itemSelectedColor: "transparent"
            itemBackgroundColor: "transparent"
            subitemBackgroundColor: "transparent"
            itemBorderColor: "transparent"
            property bool started: false
            onItemSelected: function (index) {
                rootSideMenu.dispatch(getItem(index), index, 0)
            }
            onModelCompleted: {
                if (started)
                    return
                started = true
                Common.runDelayed(100, function () {
                    actionList.section = qsTr("Installation")
                    if (rootSideMenu.wasm) {
                        actionList.setProperty(actionList.getIndexValue(SideMenu.SaveAs), "itemHidden", true)
                        actionList.setProperty(actionList.getIndexValue(SideMenu.Delete), "itemHidden", true)
                    }
                }, actionList)
            }
            Component.onCompleted: rootSideMenu.applyRules(actionList)
            listModel: ListModel {
                ListElement { name: qsTr("Menu"); tip: qsTr("Main menu"); icon: "qrc:/resources/icons/menus/menu.svg" }
                ListElement { name: qsTr("New"); type: qsTr("Installation"); iconType: "qrc:/resources/icons/menus/installation.svg"; icon: "qrc:/resources/icons/menus/plus.svg"; value: SideMenu.New }
                ListElement { name: qsTr("Open..."); type: qsTr("Installation"); icon: "qrc:/resources/icons/menus/fileOpen.svg"; value: SideMenu.Open }
                ListElement { name: qsTr("Save"); type: qsTr("Installation"); icon: "qrc:/resources/icons/menus/fileSave.svg"; value: SideMenu.Save }
                ListElement { name: qsTr("Save as..."); type: qsTr("Installation"); icon: "qrc:/resources/icons/menus/fileSave.svg"; value: SideMenu.SaveAs }
                ListElement { name: qsTr("Delete"); type: qsTr("Installation"); icon: "qrc:/resources/icons/menus/bin.svg"; value: SideMenu.Delete }
                ListElement { name: qsTr("Close"); type: qsTr("Installation"); icon: "qrc:/resources/icons/menus/close.svg"; value: SideMenu.Close }
                ListElement { name: qsTr("Import XLSX"); type: qsTr("Import/export"); iconType: "qrc:/resources/icons/menus/importExport.png"; icon: "qrc:/resources/icons/menus/importXlsx.png"; value: SideMenu.ImportXlsx }
                ListElement { name: qsTr("Export XLSX"); type: qsTr("Import/export"); icon: "qrc:/resources/icons/menus/exportXlsx.png"; value: SideMenu.ExportXlsx }
                ListElement { name: qsTr("Export PDF"); type: qsTr("Import/export"); icon: "qrc:/resources/icons/menus/exportPdf.png"; value: SideMenu.ExportPdf }
            }
        }
    }

    Component {
        id: extraComponent
        NavMenu {
            id: extraList
            objectName: "extraList"
            itemHeight: sidebarMenu.rowHeight
            showHeader: false
            iconLeft: true
            textColor: sidebarMenu.contentColor
            iconColor: String(sidebarMenu.contentColor)
            itemSelectedColor: Style.general.selectedColor
            itemBackgroundColor: "transparent"
            subitemBackgroundColor: "transparent"
            itemBorderColor: "transparent"
            onItemSelected: function (index) {
                rootSideMenu.dispatch(getItem(index), index, 1)
            }
            function updateOptions() {
                var shown = rootSideMenu.buildKind === Tools.Debug && rootSideMenu.developerMode
                var developer = [SideMenu.PanelConnection, SideMenu.PanelTest, SideMenu.TestView, SideMenu.MemoryView]
                for (var i = 0; i < developer.length; ++i)
                    setProperty(getIndexValue(developer[i]), "itemHidden", !shown)
            }
            Component.onCompleted: {
                clearSelection()
                updateOptions()
            }
            listModel: ListModel {
                ListElement { name: qsTr("Extra menu"); icon: "qrc:/resources/icons/menus/menu.svg" }
                ListElement { name: qsTr("Settings"); icon: "qrc:/resources/icons/menus/maintenance.svg"; value: SideMenu.Settings }
                ListElement { name: qsTr("Panel connection"); type: qsTr("Developer"); iconType: "qrc:/resources/icons/menus/advanced.svg"; value: SideMenu.PanelConnection; itemHidden: true }
                ListElement { name: qsTr("Panel test"); type: qsTr("Developer"); value: SideMenu.PanelTest; itemHidden: true }
                ListElement { name: qsTr("Test view"); type: qsTr("Developer"); value: SideMenu.TestView; itemHidden: true }
                ListElement { name: qsTr("Memory"); type: qsTr("Developer"); value: SideMenu.MemoryView; itemHidden: true }
                ListElement { name: qsTr("About"); type: qsTr("Help"); iconType: "qrc:/resources/icons/menus/help.svg"; icon: "qrc:/resources/icons/miscellaneous/info.svg"; value: SideMenu.About }
                ListElement { name: qsTr("News"); type: qsTr("Help"); icon: "qrc:/resources/icons/menus/iconNews.svg"; value: SideMenu.News }
                ListElement { name: qsTr("License"); type: qsTr("Help"); icon: "qrc:/resources/icons/miscellaneous/copyright.svg"; value: SideMenu.License }
            }
        }
    }

    Rectangle {
        id: contentMenu
        property var contentObj: undefined
        x: sidebarMenu.width
        width: rootSideMenu.parent ? rootSideMenu.parent.width - rootSideMenu.sideMenuWidth : 0
        height: rootSideMenu.height
        color: Style.general.backgroundColor
    }
}
