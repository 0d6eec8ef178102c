import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Window
import Tools 1.0
import AppSettings 1.0
import OnlineNetwork 1.0
import tools
import menu
import widgets
import sources
import "qrc:/tools/common.js" as Common
import "qrc:/tools/question.js" as Question
import "qrc:/tools/openEdit.js" as OpenEdit
import "windowRules.js" as Rules

ApplicationWindow {
    id: rootWindow

    readonly property bool wasm: (typeof platformOS === "undefined" ? -1 : parseInt(platformOS)) === Tools.Wasm
    readonly property bool android: (typeof platformOS === "undefined" ? -1 : parseInt(platformOS)) === Tools.Android
    readonly property bool onlineNetwork: OnlineNetwork.online
    // Replaceable so tests can see the quit without ending the test run.
    property var quitApp: Qt.quit
    // Replaceable so tests can see which edge a press would resize from.
    property var startResize: function (edges) { rootWindow.startSystemResize(edges) }
    property bool quitting: false
    property var panelConnectionBridge: bridgeLoader.item
    readonly property bool transferInProgress: panelConnectionBridge ? panelConnectionBridge.inProgress === true : false
    property int systemCursorShape: Qt.ArrowCursor
    property var pendingTransferHandler: null
    // Reached by the tests and by screens that address the window's parts.
    readonly property alias flickMenu: flickMenu
    readonly property alias shortcuts: shortcuts
    readonly property alias flickSubMenu: flickSubMenu
    readonly property alias flickContextual: flickContextual
    readonly property alias sideMenu: sideMenu
    readonly property alias systemBar: systemBar
    readonly property alias mainView: mainView
    readonly property alias appSettings: appSettings
    readonly property alias autoSaveTimer: autoSaveTimer
    readonly property alias borderArea: borderArea
    readonly property alias resizeHover: mouseArea

    // Values of DefinesQML handed to the window rules.
    readonly property var defs: ({
        Entities: DefinesQML.Entities, Maneuvers: DefinesQML.Maneuvers, Installation: DefinesQML.Installation,
        Simulator: DefinesQML.Simulator, Filter: DefinesQML.Filter, Add: DefinesQML.Add,
        SelectAll: DefinesQML.SelectAll, Collapse: DefinesQML.Collapse, Help: DefinesQML.Help
    })

    title: qsTr("Kavo-Tekna configuration software")
    color: Style.general.backgroundColor
    flags: Qt.Window | Qt.FramelessWindowHint
    // The screen's free area (without task bars): the window opens, and may shrink, within it.
    // Tests put a smaller screen here.
    property size availableSize: Qt.size(Screen.desktopAvailableWidth, Screen.desktopAvailableHeight)
    // The size of a window that is not maximised, also where the platform cannot maximise.
    readonly property size normalSize: Qt.size(Rules.within(1280, availableSize.width), Rules.within(800, availableSize.height))
    minimumWidth: Rules.within(1024, availableSize.width)
    minimumHeight: Rules.within(600, availableSize.height)
    width: normalSize.width
    height: normalSize.height
    // A window started maximised may have no size of its own to return to.
    onVisibilityChanged: function(visibility) {
        if (visibility === Window.Windowed && (width < minimumWidth || height < minimumHeight)) {
            width = normalSize.width
            height = normalSize.height
        }
    }
    Material.theme: Style.material.theme
    Material.accent: Style.material.accent

    onOnlineNetworkChanged: console.log("online network changed", onlineNetwork)

    // Save is offered for a text typed and not yet committed too: saving commits it first.
    readonly property bool typedUncommitted: OpenEdit.uncommitted(rootWindow, Overlay.overlay)
    function offerSave() {
        shortcuts.setProperty(DefinesQML.Save, "disabled", !sideMenu.dataChanged && !typedUncommitted)
    }
    onTypedUncommittedChanged: offerSave()

    function setBusyIndicator(value) {
        busyIndicator.running = value
    }

    function setStatusMsg(msg) {
        systemBar.facilityStatus = msg
    }

    // --- closing ------------------------------------------------------------

    function quitStep() {
        AppSettings.setVal("unclosedSession", "")
        AppSettings.save()
        quitting = true
        quitApp()
    }

    // An end requested from outside (SIGTERM, SIGINT) asks nothing. With nothing unsaved it
    // closes the session as a close does; unsaved changes keep it, so the next start offers the
    // file again.
    function endRequested() {
        quitting = true
        if (sideMenu.dataChanged)
            return
        AppSettings.setVal("unclosedSession", "")
        AppSettings.save()
    }

    // Unsaved changes are offered for saving before quitting; the program ends only once they
    // are saved or dropped by the user, never after a failed or cancelled save.
    function requestClose() {
        sideMenu.actions.exclusive(function (release) {
            if (wasm) {
                quitStep()
                release()
                return
            }
            sideMenu.actions.askToSave(function (go) {
                if (go)
                    quitStep()
                release()
            })
        })
    }

    onClosing: function (close) {
        if (quitting)
            return
        close.accepted = false
        requestClose()
    }

    // --- panel transfers ----------------------------------------------------

    function transfer(download) {
        var bridge = panelConnectionBridge
        if (!bridge)
            return
        sideMenu.actions.exclusive(function (release) {
            var start = function (go) {
                if (!go) {
                    release()
                    return
                }
                if (pendingTransferHandler)
                    bridge.finished.disconnect(pendingTransferHandler)
                var handler = function (status) {
                    bridge.finished.disconnect(handler)
                    pendingTransferHandler = null
                    setStatusMsg("")
                    if (download)
                        mainView.update()
                }
                pendingTransferHandler = handler
                bridge.finished.connect(handler)
                bridge.configure(function (ready) {
                    if (ready) {
                        setStatusMsg(download ? qsTr("Downloading...") : qsTr("Uploading..."))
                        if (download)
                            bridge.downloadAll()
                        else
                            bridge.uploadAll()
                    } else {
                        bridge.manualConnection(download ? PanelConnectionBridge.Download : PanelConnectionBridge.Upload)
                    }
                    release()
                })
            }
            // A download replaces the installation: unsaved changes are offered for saving first.
            if (download)
                sideMenu.actions.askToSave(start)
            else
                start(true)
        })
    }

    // Transfers need the bridge, and the browser build has none. The buttons keep their look
    // while the bridge is still being built after the first frame.
    function updateTransferButtons() {
        var off = wasm || (!panelConnectionBridge && bridgeLoader.status !== Loader.Loading)
        shortcuts.setProperty(DefinesQML.Upload, "disabled", off)
        shortcuts.setProperty(DefinesQML.Download, "disabled", off)
    }

    onPanelConnectionBridgeChanged: updateTransferButtons()

    // The bridge centres its dialogs on itself: it fills the window. It shows nothing until a
    // transfer starts, so it is built between frames rather than before the first one.
    Loader {
        id: bridgeLoader
        anchors.fill: parent
        z: 20
        asynchronous: true
        source: "qrc:/sources/PanelConnectionBridge.qml"
        onStatusChanged: {
            if (status === Loader.Error)
                console.warn("panel transfer bridge not available")
            rootWindow.updateTransferButtons()
        }
    }

    Connections {
        target: rootWindow.panelConnectionBridge
        ignoreUnknownSignals: true
        function onDownloaded() {
            sideMenu.markChanged()
            sideMenu.updateIcons()
        }
        // A cancelled attempt reports no outcome: its one-shot handler must not wait for the next.
        function onCancelled() {
            if (pendingTransferHandler) {
                rootWindow.panelConnectionBridge.finished.disconnect(pendingTransferHandler)
                pendingTransferHandler = null
            }
            setStatusMsg("")
        }
        function onDataChanged() {
            // A save's own renumbering is not reported; an edit made while a save runs is, and
            // stays unsaved when the save ends.
            if (sideMenu.loadFinished) {
                console.log("data from PanelConnectionMgr changed")
                sideMenu.markChanged()
            }
        }
        function onProgress(value) {
            systemBar.progress = value / 100
        }
    }

    // --- language -----------------------------------------------------------

    // Every text follows a switch at once: texts bound through qsTr already have; lists and
    // views that measured or copied their texts are rebuilt.
    function followLanguage() {
        // Controls write numbers and sizes (the file dialog's "KiB") in the window's locale,
        // which the window takes once, when it is made.
        rootWindow.locale = Qt.locale()
        if (flickSubMenu.menuModel)
            flickSubMenu.itemWidth = flickSubMenu.maxWidth() + 2 * flickSubMenu.padding
        sideMenu.navMenuAction.refresh()
        sideMenu.navMenuExtra.refresh()
        mainView.update()
    }

    Connections {
        target: typeof language !== "undefined" ? language : null
        ignoreUnknownSignals: true
        function onLanguageChanged() { rootWindow.followLanguage() }
    }

    // --- settings -----------------------------------------------------------

    function updateStyle() {
        Style.font.pixelSize = Number(AppSettings.getVal("pixelSize"))
        Style.material.theme = Number(AppSettings.getVal("theme"))
        Style.material.accent = AppSettings.getVal("accent")
        Style.general.selectedColor = AppSettings.getVal("selectionColor")
    }

    // Follows the settings once start-up has applied them; gone with the window.
    Connections {
        id: settingsFollower
        target: AppSettings
        enabled: false
        function onSettingsChanged(key, val) {
            rootWindow.updateStyle()
            appSettings.refresh(key === "avatarPath")
        }
    }

    Item {
        id: appSettings
        property bool developerMode: false
        property int autoSave: 0
        property string avatarPath: ""
        property string locale: ""
        property var sessionQuestion: null

        function refresh(avatarOnly) {
            avatarPath = AppSettings.getVal("avatarPath")
            if (avatarOnly)
                return
            developerMode = AppSettings.getVal("developerMode") === "true"
            autoSave = Number(AppSettings.getVal("autoSave")) || 0
            locale = AppSettings.getVal("locale")
        }

        onDeveloperModeChanged: sideMenu.update()

        Component.onCompleted: {
            settingsFollower.enabled = true
            rootWindow.updateStyle()
            var stored = AppSettings.getVal("locale")
            // None stored: the system's. Start-up has usually put it in force already: setting
            // it again would only retranslate every text and rebuild the menus before the first frame.
            if (typeof language !== "undefined" && language) {
                var wanted = stored !== "" ? stored : language.systemLanguage()
                if (language.currentLanguage() !== wanted)
                    language.setLanguage(wanted)
            }
            developerMode = AppSettings.getVal("developerMode") === "true"
            autoSave = Number(AppSettings.getVal("autoSave")) || 0
            avatarPath = AppSettings.getVal("avatarPath")
            locale = stored
            var session = AppSettings.getVal("unclosedSession")
            if (!rootWindow.wasm && session !== "") {
                sessionQuestion = Common.load_dinamic_obj("/widgets/InfoDialog.qml", rootWindow.contentItem)
                if (!sessionQuestion)
                    return
                sessionQuestion.title = qsTr("<font color='orange'>Attention!</font>")
                sessionQuestion.text = qsTr("An unclosed session has been detected.\nDo you want to open it?")
                sessionQuestion.buttons = Dialog.Yes | Dialog.No
                // Dismissing the question forgets the session, as No does.
                var forget = function () {
                    AppSettings.setVal("unclosedSession", "")
                    AppSettings.save()
                }
                sessionQuestion.selected.connect(function (value) {
                    sessionQuestion.destroy()
                    sessionQuestion = null
                    Question.run(value, { yes: function () { sideMenu.openFile(session) }, no: forget, dismissed: forget })
                })
                sessionQuestion.open()
            }
        }
    }

    Tools { id: tools }

    // Saves only unsaved changes, and skips its turn while another file action runs.
    Timer {
        id: autoSaveTimer
        interval: Math.max(1, appSettings.autoSave) * 60 * 1000
        repeat: true
        running: appSettings.autoSave !== 0 && sideMenu.facilityUrl !== "" && !rootWindow.wasm
        onTriggered: sideMenu.autoSave()
    }

    // --- layout -------------------------------------------------------------

    SystemBar {
        id: systemBar
        enabled: !rootWindow.transferInProgress
        onSideMenuClicked: sideMenu.expand()
        onCloseApp: rootWindow.requestClose()
        onCursorShapeChanged: function (shape) { rootWindow.systemCursorShape = shape }
    }

    Item {
        id: menu
        readonly property var widths: Rules.splitBars(flickMenu.implicitWidth, shortcuts.implicitWidth, width)
        height: 40
        anchors.top: systemBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 5

        FlickableMenu {
            id: flickMenu
            property var submenuPosition: []
            property bool componentCompleted: false
            property bool ready: false
            layout: FlickableMenu.Horizontal
            width: menu.widths.left
            height: parent.height
            anchors.left: parent.left
            onCurrentIndexChanged: if (ready) rootWindow.menuChanged(currentIndex)
            menuModel: ListModel {
                ListElement { name: qsTr("Devices"); icon: "qrc:/resources/icons/menus/area.svg"; value: DefinesQML.Entities; disabled: false; hidden: false; counter: 0 }
                ListElement { name: qsTr("Maneuvers"); icon: "qrc:/resources/icons/menus/maneuvers.svg"; value: DefinesQML.Maneuvers; disabled: false; hidden: false; counter: 0 }
                ListElement { name: qsTr("Installation"); icon: "qrc:/resources/icons/menus/installation.svg"; value: DefinesQML.Installation; disabled: true; hidden: false; counter: 0 }
                ListElement { name: qsTr("Logs"); icon: "qrc:/resources/icons/menus/logs.svg"; value: DefinesQML.Logs; disabled: true; hidden: false; counter: 0 }
                ListElement { name: qsTr("Maps"); icon: "qrc:/resources/icons/menus/maps.svg"; value: DefinesQML.Maps; disabled: true; hidden: false; counter: 0 }
                ListElement { name: qsTr("Engineering"); icon: "qrc:/resources/icons/menus/engineering.svg"; value: DefinesQML.Engineering; disabled: true; hidden: false; counter: 0 }
            }
        }

        FlickableMenu {
            id: shortcuts
            layout: FlickableMenu.Horizontal
            selectable: false
            enabled: !rootWindow.transferInProgress
            width: menu.widths.right
            height: parent.height
            anchors.right: parent.right
            onSelected: function (index, value) {
                if (value === DefinesQML.Save)
                    sideMenu.saveFile()
                else if (value === DefinesQML.Download)
                    rootWindow.transfer(true)
                else if (value === DefinesQML.Upload)
                    rootWindow.transfer(false)
            }
            menuModel: ListModel {
                ListElement { name: qsTr("Save"); icon: "qrc:/resources/icons/menus/fileSave.svg"; value: DefinesQML.Save; disabled: true; hidden: false; counter: 0 }
                ListElement { name: qsTr("Upload"); icon: "qrc:/resources/icons/miscellaneous/upload.svg"; value: DefinesQML.Upload; disabled: false; hidden: false; counter: 0 }
                ListElement { name: qsTr("Download"); icon: "qrc:/resources/icons/miscellaneous/download.svg"; value: DefinesQML.Download; disabled: false; hidden: false; counter: 0 }
            }
            Component.onCompleted: rootWindow.updateTransferButtons()
        }
    }

    Rectangle {
        id: subMenu
        readonly property var widths: Rules.splitBars(flickSubMenu.implicitWidth, flickContextual.implicitWidth, width)
        height: 70
        anchors.top: menu.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 5
        color: Style.flickableMenu.backgroundColor

        FlickableMenu {
            id: flickSubMenu
            layout: FlickableMenu.Vertical
            width: subMenu.widths.left
            height: parent.height
            anchors.left: parent.left
            onCurrentIndexChanged: rootWindow.subMenuChanged(currentIndex)

            function setModel(value, index) {
                var list = rootWindow.subMenuList(value)
                if (list) {
                    menuModel = list
                    itemWidth = maxWidth() + 2 * padding
                }
                currentIndex = -1
                currentIndex = Rules.validPosition(index, rowCount())
            }
        }

        FlickableMenu {
            id: flickContextual
            layout: FlickableMenu.Vertical
            selectable: false
            enabled: !rootWindow.transferInProgress
            width: subMenu.widths.right
            height: parent.height
            anchors.right: parent.right
            onSelected: function (index, value) {
                mainView.contextualAction(index, value, Qt.point(mainView.width, 0))
            }
            menuModel: ListModel {
                ListElement { name: qsTr("Collapse"); icon: "qrc:/resources/icons/miscellaneous/collapse.svg"; value: DefinesQML.Collapse; disabled: false; hidden: false; counter: 0 }
                ListElement { name: qsTr("Copy"); icon: "qrc:/resources/icons/miscellaneous/copy.png"; value: DefinesQML.Copy; disabled: false; hidden: true; counter: 0 }
                ListElement { name: qsTr("Delete"); icon: "qrc:/resources/icons/miscellaneous/delete.svg"; value: DefinesQML.Delete; disabled: false; hidden: true; counter: 0 }
                ListElement { name: qsTr("Deselect"); icon: "qrc:/resources/icons/miscellaneous/clean.svg"; value: DefinesQML.Clear; disabled: false; hidden: true; counter: 0 }
                ListElement { name: qsTr("Filter"); icon: "qrc:/resources/icons/miscellaneous/filter.png"; value: DefinesQML.Filter; disabled: false; hidden: true; counter: 0 }
                ListElement { name: qsTr("Edit"); icon: "qrc:/resources/icons/miscellaneous/edit.svg"; value: DefinesQML.Edit; disabled: false; hidden: true; counter: 0 }
                ListElement { name: qsTr("Add"); icon: "qrc:/resources/icons/menus/plus.svg"; value: DefinesQML.Add; disabled: false; hidden: true; counter: 0 }
                ListElement { name: qsTr("Select all"); icon: "qrc:/resources/icons/miscellaneous/selectAll.svg"; value: DefinesQML.SelectAll; disabled: false; hidden: false; counter: 0 }
                ListElement { name: qsTr("Help"); icon: "qrc:/resources/icons/menus/help.svg"; value: DefinesQML.Help; disabled: false; hidden: false; counter: 0 }
            }
        }
    }

    ListModel {
        id: entitiesSubMenu
        ListElement { name: qsTr("Loop"); icon: "qrc:/resources/icons/menus/loops.svg"; value: DefinesQML.Loop; disabled: false; hidden: false; counter: 0 }
        ListElement { name: qsTr("Device"); icon: "qrc:/resources/icons/menus/zone.svg"; value: DefinesQML.Entity; disabled: false; hidden: false; counter: 0 }
        ListElement { name: qsTr("Group"); icon: "qrc:/resources/icons/menus/group.svg"; value: DefinesQML.Group; disabled: false; hidden: false; counter: 0 }
        ListElement { name: qsTr("Virtual"); icon: "qrc:/resources/icons/menus/vmodule.svg"; value: DefinesQML.VM; disabled: false; hidden: false; counter: 0 }
    }
    ListModel {
        id: maneuversSubMenu
        ListElement { name: qsTr("Edit"); icon: "qrc:/resources/icons/menus/maneuvers.svg"; value: DefinesQML.Maneuver; disabled: false; hidden: false; counter: 0 }
        ListElement { name: qsTr("Simulate"); icon: "qrc:/resources/icons/miscellaneous/simulation.svg"; value: DefinesQML.Simulator; disabled: false; hidden: false; counter: 0 }
    }
    ListModel {
        id: installationSubMenu
        ListElement { name: qsTr("Edit"); icon: "qrc:/resources/icons/miscellaneous/edit.svg"; value: DefinesQML.PanelsEditor; disabled: false; hidden: false; counter: 0 }
    }

    function subMenuList(value) {
        switch (value) {
        case DefinesQML.Entities: return entitiesSubMenu
        case DefinesQML.Maneuvers: return maneuversSubMenu
        case DefinesQML.Installation: return installationSubMenu
        }
        return null
    }

    function menuChanged(index) {
        if (index < 0)
            return
        var value = flickMenu.getRoles(index).value
        var position = flickMenu.submenuPosition[index]
        flickSubMenu.setModel(value, position === undefined ? 0 : position)
        if (flickMenu.componentCompleted && AppSettings.getVal("rememberMenu") === "true") {
            AppSettings.setVal("menuSelected", String(index))
            AppSettings.save()
        }
    }

    function subMenuChanged(index) {
        if (index < 0 || !flickSubMenu.menuModel)
            return
        var menuIndex = flickMenu.currentIndex
        var menuValue = menuIndex >= 0 ? flickMenu.getRoles(menuIndex).value : -1
        var entry = flickSubMenu.getRoles(index)
        var shown = Rules.visibleContextual(defs, menuValue, entry.value, index)
        for (var i = 0; i < flickContextual.rowCount(); ++i)
            flickContextual.setPropertyIdx(i, "hidden", shown.indexOf(flickContextual.getRoles(i).value) < 0)
        if (flickMenu.componentCompleted && menuIndex >= 0) {
            var positions = flickMenu.submenuPosition.slice()
            positions[menuIndex] = index
            flickMenu.submenuPosition = positions
            AppSettings.setVal("submenuSelected", Rules.positionsToText(positions))
            AppSettings.save()
        }
        var value = entry.value
        setBusyIndicator(true)
        Common.runDelayed(Style.navMenu.animSpeed, function () {
            mainView.setSource(value)
            setBusyIndicator(false)
            screenFreed.restart()
            screenBuilt.stop()
        }, mainView)
    }

    // What the screen before it held (its objects, its images and their textures) is freed
    // once its first frames are drawn, and what building it took once it is idle. One hand-back
    // for changes close together (the start sets the first screen twice): each gives back all
    // that is free by then, and each costs a walk of the whole heap.
    Timer {
        id: screenFreed
        interval: 300
        onTriggered: {
            rootWindow.releaseResources()
            gc()
            tools.releaseFreedMemory()
            screenBuilt.restart()
        }
    }
    Timer {
        id: screenBuilt
        interval: 1200
        onTriggered: tools.releaseFreedMemory()
    }

    function startMenus() {
        var restored = Rules.restoredSelection(AppSettings.getVal("rememberMenu"),
                                               AppSettings.getVal("menuSelected"),
                                               AppSettings.getVal("submenuSelected"))
        var index = 0
        if (restored) {
            flickMenu.submenuPosition = restored.positions
            index = Rules.validPosition(restored.menuIndex, flickMenu.rowCount())
        }
        flickMenu.currentIndex = index
        if (flickMenu.currentIndex < 0)
            flickMenu.currentIndex = 0
        flickMenu.ready = true
        menuChanged(flickMenu.currentIndex)
        if (restored)
            flickMenu.componentCompleted = true
    }

    Component.onCompleted: {
        // Set once created: a bound visibility conflicts with the window's own visible.
        visibility = wasm ? Window.FullScreen : Window.Maximized
        startMenus()
    }

    MainView {
        id: mainView
        anchors.top: subMenu.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 5
        onUpdateContextual: function (id, key, value) { flickContextual.setProperty(id, key, value) }
    }

    SideMenu {
        id: sideMenu
        z: 10
        width: 0
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        host: rootWindow
        avatarPath: appSettings.avatarPath
        developerMode: appSettings.developerMode
        transferRunning: rootWindow.transferInProgress
        // Folding or unfolding: its entries move under the pointer.
        readonly property bool moving: sideAnimation.running

        function expand() {
            sideAnimation.to = sideMenuWidth
            sideAnimation.restart()
            forceActiveFocus()
        }
        function collapse() {
            sideAnimation.to = 0
            sideAnimation.restart()
            focus = false
        }

        onClosed: collapse()
        // Open without a screen, it takes its lists' width also when they are built after it
        // opened (as after a language switch), not the width they had when it opened.
        onSideMenuWidthChanged: {
            if (sideAnimation.to > 0 && contentObj === undefined) {
                sideAnimation.to = sideMenuWidth
                sideAnimation.restart()
            }
        }
        onActiveFocusChanged: {
            if (!activeFocus && contentObj === undefined && !rootWindow.android && width > 0)
                collapse()
        }
        onDataUpdated: function (url, onlyName) {
            systemBar.facilityName = Common.getFilename(url)
            if (!onlyName) {
                // The installation put in place: an open hands back what the one before held
                // once it is deleted. The late hand-back still due from a change of screen
                // would walk the whole heap again in the second after.
                screenBuilt.stop()
                mainView.update()
            }
        }
        onProgress: function (value) { systemBar.progress = value / 100 }
        onDataChangedChanged: rootWindow.offerSave()

        NumberAnimation on width {
            id: sideAnimation
            running: false
            duration: Style.navMenu.animSpeed
            easing.type: Easing.InOutQuad
        }
    }

    BusyIndicator {
        id: busyIndicator
        anchors.centerIn: parent
        z: 10
        running: false
        // Hidden when stopped: a stop soon after a start (a small file opened or saved) leaves
        // its spinner at opacity 0 but shown, turning and drawing frames for good.
        visible: running
        onRunningChanged: systemBar.facilityStatus = running ? qsTr("Loading...") : ""
    }

    HoverHandler {
        id: mouseArea
        property point position: point.position
        readonly property int shape: Rules.resizeCursor(position.x, position.y, rootWindow.width, rootWindow.height)
        enabled: rootWindow.visibility !== Window.Maximized
        cursorShape: shape
    }

    MouseArea {
        id: borderArea
        readonly property int border: enabled ? Rules.resizeEdges(mouseX, mouseY, width, height, rootWindow.systemCursorShape)
                                              : rootWindow.systemCursorShape
        anchors.fill: parent
        z: 5
        enabled: mouseArea.enabled && mouseArea.shape !== Qt.ArrowCursor
        hoverEnabled: enabled
        propagateComposedEvents: true
        pressAndHoldInterval: 10
        cursorShape: Rules.edgeCursor(border)
        onPressed: function (mouse) { mouse.accepted = border !== Qt.ArrowCursor }
        onClicked: function (mouse) { mouse.accepted = border !== Qt.ArrowCursor }
        onPressAndHold: rootWindow.startResize(border)
    }
}
