import QtQuick
import QtQuick.Controls
import tools
import widgets
import "qrc:/tools/common.js" as Common

// Vertical menu: an optional header and a list of entries grouped into collapsible sections.
FocusScope {
    id: root

    property var listModel: null
    property alias currentIndex: list.currentIndex
    property alias section: sectionState.open
    readonly property int count: list.count

    property int itemHeight: 50
    property int headerHeight: itemHeight
    property bool showHeader: true
    property bool fixedHeader: true
    property bool expanded: true
    property bool autoCollapse: false
    property bool expandUp: false
    property int maxDeployedItems: 0
    property bool showIcons: true
    property bool showLabels: true
    property bool showHeaderLabel: showLabels
    property bool iconLeft: false
    property int textAlignment: Text.AlignLeft
    property bool headerShowExpandIndicator: true
    property color headerColor: Style.navMenu.headerColor
    property color textColor: Style.navMenu.textColor
    property color itemSelectedColor: Style.navMenu.itemSelectedColor
    property color itemBackgroundColor: Style.navMenu.itemBackgroundColor
    property color subitemBackgroundColor: Style.navMenu.subitemBackgroundColor
    property string iconColor: String(Style.material.accent)
    property color itemBorderColor: "grey"
    property real backgroundOpacity: 1
    property real labelsOpacity: 1
    property real iconsOpacity: 1
    property int fontSize: Style.font.pixelSize
    property int animSpeed: Style.navMenu.animSpeed
    property int delegateMargin: 20
    property int headerMargin: 10
    property int labelMargin: 15
    property int iconMargin: 3
    property int expandIndicatorWidth: 10
    property int expandIndicatorMargin: 4
    property string submenuLeadingText: "    "
    property bool autoClearSelection: false
    property var parentId: parent
    property int parentZ: 0
    property int navZ: 2
    property bool isExpanded: true
    property bool isSideMenuExpanded: true
    property real storedWidth: 0

    readonly property alias listArea: listArea
    readonly property alias headerText: headerLabel.text
    property string headerTip: ""

    signal itemSelected(int index)
    signal headerClicked()
    signal sectionClicked(var value)
    signal modelCompleted()
    signal refreshModel()
    signal requestUpdateSection()

    // Measured when the entries change, not in a binding: measuring text creates objects.
    property real naturalWidth: 0
    implicitWidth: naturalWidth
    // The height that shows the header and every shown entry and section title.
    readonly property real contentHeight: headerRect.height + list.contentHeight
    implicitHeight: headerRect.height + listArea.height

    QtObject {
        id: sectionState
        property string open: ""
    }

    // Fills the missing roles before the list sees the model: delegates only know the roles
    // that exist when they are created.
    function attachModel() {
        if (listModel)
            checkValues(listModel)
        if (list.model !== listModel)
            list.model = listModel
        naturalWidth = autoWidth()
    }

    onRequestUpdateSection: naturalWidth = autoWidth()
    onFontSizeChanged: naturalWidth = autoWidth()
    onItemHeightChanged: naturalWidth = autoWidth()

    onListModelChanged: attachModel()

    function rows() {
        return listModel ? listModel.count : 0
    }

    function setCurrentIndex(val, forceUpdateHeader) {
        if (val === -1) {
            clearSelection()
            return
        }
        if (typeof val !== "number" || val < 0 || val >= rows())
            return
        list.currentIndex = val
        list.positionViewAtIndex(val, ListView.Contain)
        var item = listModel.get(val)
        if (forceUpdateHeader === true) {
            setHeaderText(item.name)
            setHeaderIcon(item.icon)
            setHeaderTip(item.tip)
        }
        section = item.type
    }

    function clearSelection() {
        list.currentIndex = -1
        section = ""
    }

    function getProperty(position, role) {
        return (position >= 0 && position < rows()) ? listModel.get(position)[role] : undefined
    }

    function setProperty(position, role, value) {
        if (position < 0 || position >= rows())
            return
        listModel.setProperty(position, role, value)
        if (role === "itemHidden")
            requestUpdateSection()
    }

    function getItem(index) {
        return listModel.get(index)
    }

    function getValue() {
        var i = list.currentIndex
        if (i < 0 || i >= rows())
            return i
        var v = listModel.get(i).value
        return v === undefined ? i : v
    }

    function setIndexValue(value) {
        var i = getIndexValue(value)
        list.currentIndex = i < 0 ? 0 : i
    }

    function getIndexValue(value) {
        return getIndex("value", value)
    }

    function getIndex(role, value) {
        for (var i = 0; i < rows(); ++i) {
            if (listModel.get(i)[role] === value)
                return i
        }
        return -1
    }

    function firstNonFiltered() {
        for (var i = 0; i < rows(); ++i) {
            if (!listModel.get(i).filtered)
                return i
        }
        return -1
    }

    function setModel(model) {
        if (listModel === model)
            checkValues(model)
        else
            listModel = model
        var first = firstNonFiltered()
        if (first >= 0)
            setCurrentIndex(first, true)
        else if (list.currentIndex >= 0)
            setCurrentIndex(list.currentIndex, true)
    }

    function updateModel() {
        setModel(listModel)
    }

    function append(element) {
        listModel.append(element)
    }

    // Writes the defaults of missing roles into the model.
    function checkValues(model) {
        var listModel = model === undefined ? root.listModel : model
        var rows = function () { return listModel ? listModel.count : 0 }
        if (rows() === 0) {
            setHeaderText("")
            return
        }
        // A role that no entry declares reads undefined; once declared anywhere, the entries
        // lacking it read its empty value, so "enabled" is filled in only when absent throughout.
        var enabledDeclared = listModel.get(0).itemEnabled !== undefined
        for (var i = 0; i < rows(); ++i) {
            var e = listModel.get(i)
            var alone = e.type === undefined || e.type === "" || e.type === e.name
            if (e.type === undefined || e.type === "")
                listModel.setProperty(i, "type", e.name)
            listModel.setProperty(i, "isUnique", alone)
            if (e.icon === undefined) listModel.setProperty(i, "icon", "")
            if (e.iconType === undefined) listModel.setProperty(i, "iconType", "")
            if (e.tip === undefined) listModel.setProperty(i, "tip", "")
            if (e.filtered === undefined) listModel.setProperty(i, "filtered", false)
            if (e.itemHidden === undefined) listModel.setProperty(i, "itemHidden", false)
            if (!enabledDeclared) listModel.setProperty(i, "itemEnabled", true)
            if (e.itemVisible === undefined || alone)
                listModel.setProperty(i, "itemVisible", alone)
            if (e.iconColor === undefined || e.iconColor === "")
                listModel.setProperty(i, "iconColor", iconColor)
        }
    }

    // The width that shows every entry and section title whole, as the delegates lay them out.
    function autoWidth() {
        var icon = showIcons ? itemHeight / 1.8 : 0
        if (!showLabels)
            return showIcons ? itemHeight : 0
        var widest = 0
        for (var i = 0; i < rows(); ++i) {
            var e = listModel.get(i)
            if (e.itemHidden)
                continue
            var label = (e.isUnique === false ? submenuLeadingText : "") + e.name
            widest = Math.max(widest, Common.textWidth(label, fontSize) + icon + 2 * iconMargin
                              + 2 * expandIndicatorWidth + expandIndicatorMargin + delegateMargin)
            if (e.type !== undefined && e.type !== "" && e.isUnique === false)
                widest = Math.max(widest, Common.textWidth(e.type, fontSize) + icon + iconMargin + 5 + labelMargin
                                  + 2 * expandIndicatorWidth)
        }
        return Math.ceil(widest) + 2
    }

    function setHeaderText(text) { headerLabel.text = text === undefined ? "" : text }
    function setHeaderIcon(url) { headerIcon.source = url === undefined ? "" : url }
    function setHeaderTip(text) { headerTip = text === undefined ? "" : text }
    function getCurrentText() { return headerLabel.text }
    function getCurrentIndex() { return list.currentIndex }
    function setScale(s) { scale = s }
    function setWidth(w) { width = w }
    function setHeight(h) { height = h }
    function setAnimSpeed(ms) { animSpeed = ms }
    function setHeaderColor(c) { headerColor = c }
    function setFontSize(px) { fontSize = px }
    function setZ(parentItem, currentZ, z) {
        parentId = parentItem
        parentZ = currentZ
        navZ = z
    }

    function visibleEntries() {
        var n = 0
        for (var i = 0; i < rows(); ++i) {
            var e = listModel.get(i)
            if (!e.filtered && !e.itemHidden)
                ++n
        }
        return n
    }

    function targetHeight() {
        var n = maxDeployedItems >= 1 ? maxDeployedItems : visibleEntries()
        var h = headerHeight + (n - 1) * itemHeight
        if (root.height > 0)
            h = Math.min(h, root.height)
        if (fixedHeader)
            h -= headerHeight
        return Math.max(0, h)
    }

    function toggleExpandMenu() {
        if (isSideMenuExpanded) {
            widthAnim.to = headerIcon.width + 2 * expandIndicatorWidth + expandIndicatorMargin + 2 * iconMargin
            labelsAnim.to = 0
        } else {
            widthAnim.to = storedWidth
            labelsAnim.to = 1
        }
        widthAnim.restart()
        labelsAnim.restart()
        isSideMenuExpanded = !isSideMenuExpanded
    }

    function expandCollapse() {
        request(true)
    }

    function closeList() {
        isExpanded = !isExpanded
        openAnim.stop()
        closeAnim.restart()
        if (parentId)
            parentId.z = parentZ
        setCurrentIndex(list.currentIndex)
    }

    // Opening or closing request from the header (force false) or expandCollapse() (force true).
    function request(force) {
        root.forceActiveFocus()
        if ((!force && !headerHover.hovered && autoCollapse) || (force && listArea.visible)) {
            closeList()
        } else if (!listArea.visible || listArea.height === 0) {
            if (parentId)
                parentId.z = navZ
            isExpanded = !isExpanded
            openAnim.to = targetHeight()
            closeAnim.stop()
            openAnim.restart()
        }
        headerClicked()
    }

    function updateArrows() {
        var full = headerHeight + (visibleEntries() - 1) * itemHeight
        var considered = listArea.height < full
                || (maxDeployedItems >= 1 && maxDeployedItems < rows())
        upArrow.visible = considered && !list.atYBeginning
        downArrow.visible = considered && !list.atYEnd
    }

    onHeightChanged: {
        if (expanded)
            listArea.height = Math.max(0, height - (fixedHeader ? headerRect.height : 0))
        updateArrows()
    }
    onActiveFocusChanged: {
        if (!activeFocus && autoCollapse && !isExpanded)
            closeList()
    }

    Component.onCompleted: {
        attachModel()
        storedWidth = width
        if (listModel) {
            if (rows() > 0) {
                setHeaderText(listModel.get(list.currentIndex < 0 ? 0 : list.currentIndex).name)
                setHeaderTip(listModel.get(0).tip)
                setCurrentIndex(list.currentIndex < 0 ? 0 : list.currentIndex, true)
            }
        }
        updateArrows()
        forceActiveFocus()
    }

    NumberAnimation { id: widthAnim; target: root; property: "width"; duration: root.animSpeed; easing.type: Easing.InOutQuad }
    NumberAnimation { id: labelsAnim; target: root; property: "labelsOpacity"; duration: root.animSpeed; easing.type: Easing.InOutQuad }

    ParallelAnimation {
        id: openAnim
        property real to: 0
        onStarted: listArea.visible = true
        onFinished: root.updateArrows()
        NumberAnimation { target: listArea; property: "height"; to: openAnim.to; duration: root.animSpeed; easing.type: Easing.InOutQuad }
        NumberAnimation { target: listArea; property: "opacity"; to: 1; duration: root.animSpeed; easing.type: Easing.InOutQuad }
        NumberAnimation { target: headerIcon; property: "rotation"; from: 0; to: 450; duration: root.animSpeed; easing.type: Easing.InOutQuad }
    }

    ParallelAnimation {
        id: closeAnim
        onFinished: listArea.visible = false
        NumberAnimation { target: listArea; property: "height"; to: 0; duration: root.animSpeed; easing.type: Easing.InOutQuad }
        NumberAnimation { target: listArea; property: "opacity"; to: 0; duration: root.animSpeed; easing.type: Easing.InOutQuad }
        NumberAnimation { target: headerIcon; property: "rotation"; from: 450; to: 0; duration: root.animSpeed; easing.type: Easing.InOutQuad }
    }

    Rectangle {
        id: headerRect
        width: root.width
        height: root.showHeader ? root.headerHeight : 0
        visible: height > 0
        y: root.expandUp ? root.height - height : 0
        radius: 5
        color: root.enabled ? root.headerColor : "lightgrey"
        clip: true

        HoverHandler {
            id: headerHover
            onHoveredChanged: {
                headerIcon.opacity = hovered ? 1 : root.iconsOpacity
                if (!root.expanded || root.autoCollapse)
                    root.request(false)
            }
        }
        TapHandler {
            onTapped: root.autoCollapse ? root.request(false) : root.toggleExpandMenu()
            onLongPressed: root.refreshModel()
        }

        Icon {
            id: headerIcon
            visible: root.showIcons && source !== ""
            width: parent.height / 1.8
            height: width
            opacity: root.iconsOpacity
            color: root.iconColor
            anchors.verticalCenter: parent.verticalCenter
            x: root.showHeaderLabel ? root.iconMargin : (parent.width - width) / 2
        }
        Label {
            id: headerLabel
            visible: root.showHeaderLabel
            color: root.textColor
            font.pixelSize: root.fontSize
            elide: Text.ElideRight
            anchors.verticalCenter: parent.verticalCenter
            x: headerIcon.visible ? headerIcon.width + root.labelMargin : root.labelMargin
            width: parent.width - x - root.expandIndicatorWidth * 2
            opacity: root.labelsOpacity
            ToolTip.visible: headerHover.hovered && !root.isSideMenuExpanded && ToolTip.text !== ""
            ToolTip.text: root.headerTip !== "" ? root.headerTip : root.section
        }
        Text {
            visible: root.headerShowExpandIndicator
            text: "\u25B8"
            color: root.iconColor
            opacity: 0.5
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: root.expandIndicatorMargin
            rotation: root.expanded ? (root.isSideMenuExpanded ? 180 : 0) : (root.isExpanded ? 90 : 270)
        }
    }

    Item {
        id: listArea
        width: root.width
        y: root.expandUp ? headerRect.y - height : headerRect.height
        height: root.expanded ? Math.max(0, root.height - headerRect.height) : 0
        visible: root.expanded
        opacity: root.expanded ? 1 : 0
        clip: true

        ListView {
            id: list
            anchors.fill: parent
            boundsBehavior: Flickable.StopAtBounds
            currentIndex: 0
            highlightFollowsCurrentItem: false
            onContentYChanged: root.updateArrows()
            onMovementEnded: root.updateArrows()
            // A list built between frames gets its entries after its size: look again then.
            onContentHeightChanged: root.updateArrows()

            section.property: "type"
            section.criteria: ViewSection.FullString
            section.delegate: sectionDelegate

            delegate: entryDelegate
        }

        HoverHandler {
            onHoveredChanged: {
                if (!hovered && !headerHover.hovered && (root.autoCollapse || !root.expanded))
                    root.request(false)
            }
        }

        Text {
            id: upArrow
            text: "\u2191"
            visible: false
            opacity: 0.6
            color: Common.isColorDark(Style.material.accent) ? "white" : "black"
            anchors.right: parent.right
            anchors.rightMargin: 3
            anchors.top: parent.top
            anchors.topMargin: 15
        }
        Text {
            id: downArrow
            text: "\u2193"
            visible: false
            opacity: 0.6
            color: Common.isColorDark(Style.material.accent) ? "white" : "black"
            anchors.right: parent.right
            anchors.rightMargin: 3
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 15
        }
    }

    Component {
        id: sectionDelegate

        Rectangle {
            id: header
            property string name: section
            property bool standsAlone: false
            property bool hasVisible: true
            property bool opened: false
            property string sectionIcon: ""
            property int defaultEntry: -1
            property var entries: []

            objectName: "section:" + name
            onNameChanged: evaluate()
            width: root.width
            height: standsAlone || !hasVisible ? 0 : root.itemHeight
            // The list shows its section headers itself; a header of no height draws nothing.
            clip: true
            color: root.itemBackgroundColor
            border.color: root.itemBorderColor
            opacity: root.backgroundOpacity

            function evaluate() {
                var members = []
                var visibleFound = false
                var complete = false
                defaultEntry = -1
                for (var i = 0; i < root.rows(); ++i) {
                    var e = root.listModel.get(i)
                    if (e.type !== name)
                        continue
                    if (e.name === e.type) {
                        standsAlone = true
                        root.listModel.setProperty(i, "itemVisible", true)
                        return
                    }
                    if (!e.itemHidden)
                        visibleFound = true
                    if (e.selected === true)
                        defaultEntry = i
                    if (e.iconType !== undefined && e.iconType !== "")
                        sectionIcon = e.iconType
                    members.push(i)
                    if (i === root.rows() - 1)
                        complete = true
                }
                standsAlone = false
                entries = members
                hasVisible = visibleFound
                if (complete)
                    root.modelCompleted()
            }

            function setOpen(open) {
                opened = open
                for (var i = 0; i < entries.length; ++i)
                    root.listModel.setProperty(entries[i], "itemVisible", open)
                if (open && entries.length > 0)
                    root.sectionClicked(root.listModel.get(entries[0]).value)
            }

            Component.onCompleted: {
                evaluate()
                if (!standsAlone && root.section === name)
                    setOpen(true)
            }

            Connections {
                target: root
                function onRequestUpdateSection() { header.evaluate() }
                function onSectionChanged() {
                    if (header.standsAlone)
                        return
                    var open = root.section === header.name
                    if (open !== header.opened)
                        header.setOpen(open)
                }
            }

            Icon {
                id: sectionIconItem
                visible: root.showIcons && header.sectionIcon !== ""
                source: header.sectionIcon
                color: root.iconColor
                width: parent.height / 1.8
                height: width
                anchors.verticalCenter: parent.verticalCenter
                x: root.isSideMenuExpanded ? root.iconMargin + 5 : (parent.width - width) / 2
            }
            Label {
                visible: root.showLabels
                text: header.name
                color: root.textColor
                font.pixelSize: root.fontSize
                opacity: root.labelsOpacity
                elide: Text.ElideRight
                anchors.verticalCenter: parent.verticalCenter
                x: sectionIconItem.visible ? sectionIconItem.x + sectionIconItem.width + root.labelMargin : root.labelMargin
                width: parent.width - x - 2 * root.expandIndicatorWidth
            }
            Text {
                visible: root.headerShowExpandIndicator
                text: "\u25B8"
                color: root.iconColor
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: root.expandIndicatorMargin
                rotation: header.opened ? 270 : 90
            }
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    header.setOpen(!header.opened)
                    root.section = header.name
                    if (header.opened && header.defaultEntry >= 0) {
                        var current = list.currentIndex
                        var inside = header.entries.indexOf(current) >= 0
                        if (!inside && root.listModel.get(header.defaultEntry).itemEnabled) {
                            root.setCurrentIndex(header.defaultEntry)
                            root.itemSelected(header.defaultEntry)
                        }
                    }
                }
            }
        }
    }

    Component {
        id: entryDelegate

        Rectangle {
            id: entry
            readonly property bool inSection: !model.isUnique
            readonly property bool shown: !(model.itemHidden || !model.itemVisible || model.filtered
                                            || (index === 0 && root.fixedHeader))

            objectName: "entry:" + model.name
            width: root.width
            height: shown ? root.itemHeight : 0
            visible: height > 0
            enabled: model.itemEnabled !== false
            radius: 5
            color: ListView.isCurrentItem ? root.itemSelectedColor : root.subitemBackgroundColor
            border.color: root.itemBorderColor
            opacity: root.backgroundOpacity
            clip: true

            Behavior on height { NumberAnimation { duration: root.animSpeed } }

            Icon {
                id: entryIcon
                visible: root.showIcons && !!model.icon
                source: model.icon || ""
                color: root.iconColor
                height: entry.height / 1.8
                width: height
                anchors.verticalCenter: parent.verticalCenter
                x: !root.isSideMenuExpanded ? (parent.width - width) / 2
                   : root.iconLeft ? (entry.inSection ? root.delegateMargin : 5)
                                   : parent.width - width - 2 * root.expandIndicatorWidth
            }
            Label {
                id: entryLabel
                visible: root.showLabels
                text: (entry.inSection ? root.submenuLeadingText : "") + (model.name || "")
                color: model.itemEnabled && root.enabled ? root.textColor : "grey"
                font.pixelSize: root.fontSize
                opacity: root.labelsOpacity
                elide: Text.ElideRight
                horizontalAlignment: root.textAlignment
                anchors.verticalCenter: parent.verticalCenter
                x: root.iconLeft && entryIcon.visible ? entryIcon.x + entryIcon.width + root.iconMargin
                                                      : root.labelMargin
                width: entry.width - entryIcon.width - 2 * root.expandIndicatorWidth
                       - root.expandIndicatorMargin - 2 * root.iconMargin
            }
            // An entry read while its list lets go of it gives undefined roles.
            ToolTip.visible: entryHover.hovered && (!root.isSideMenuExpanded || !!model.tip || entryLabel.truncated)
            ToolTip.text: model.tip ? model.tip : (model.name || "")
            HoverHandler { id: entryHover }

            MouseArea {
                anchors.fill: parent
                onClicked: {
                    if (model.type === "expand") {
                        root.toggleExpandMenu()
                        return
                    }
                    if (!model.itemEnabled)
                        return
                    if (root.autoCollapse)
                        root.closeList()
                    list.currentIndex = index
                    if (!root.fixedHeader) {
                        root.setHeaderText(model.name)
                        root.setHeaderIcon(model.icon)
                        root.setHeaderTip(model.tip)
                    }
                    root.section = model.type
                    root.itemSelected(index)
                    if (root.autoClearSelection)
                        root.clearSelection()
                }
            }
        }
    }
}
