import QtQuick
import Defines 1.0
import EntityMgrBridge 1.0
import tools
import widgets
import "qrc:/tools/common.js" as Common
import "EditorLogic.js" as Logic
import "FormItems.js" as F

// Copies one loop, with its devices, onto the next loops of its panel: the loop copied is
// shown, the first new loop and the number of loops are chosen.
DynamicForm {
    id: form

    property bool validation: false
    property int entityId: -1
    property int count: 1
    property int countMax: Defines.MAX_LOOPS
    property int mode: 0
    property int panel: 0
    property string source: ""

    editMode: mode !== 0
    // A count past the loops left stays as typed, red with its range, and OK waits for it.
    model: Logic.keepRangesAsTyped([
        F.row(qsTr("Panel"), [F.edit("panel", 1, Defines.MAX_PANELS, -1, { value: "1", disabled: true })]),
        F.row(qsTr("Loop copied"), [F.edit("sourceLoop", 1, Defines.MAX_LOOPS, 3, { disabled: true })]),
        F.row(qsTr("First new loop"), [F.edit("id", 1, Defines.MAX_LOOPS, 3, { disabled: true })]),
        F.row(qsTr("Number of loops to create"), [F.edit("count", 1, Defines.MAX_LOOPS, 3, { value: "1" })],
              { key: "rowCount", hide: true })
    ])

    onModeChanged: {
        setData("id", "disabled", mode !== 2)
        setData("rowCount", "hide", mode !== 2)
        if (mode === 2) {
            var free = EntityMgrBridge.getFreeId(Defines.LOOP, 0, panel)
            setValue("id", String(free + 1))
            handleChange("id", String(free + 1))
        }
    }

    onDataUpdated: function (index, value) { handleChange(getData(index, "key"), value) }
    onDataChanged: function (index, value) {
        var key = getData(index, "key")
        if (key !== "id" && key !== "count") return
        setValue(key, value)
        handleChange(key, value)
    }

    function handleChange(key, value) {
        if (key === "id") {
            var text = String(value)
            entityId = Number(text) - 1
            var tip = ""
            if (text === "") {
                tip = qsTr("Enter a valid loop")
                entityId = -1
            } else if (text === "0") {
                setValue("id", "")
                tip = qsTr("Not available loop in this panel")
                entityId = -1
            } else if (entityId >= Defines.MAX_LOOPS) {
                // Past the last loop: the box says its range, and no count is reckoned from it.
                entityId = -1
            } else if (!EntityMgrBridge.isIdFree(Defines.LOOP, entityId, panel)) {
                tip = qsTr("ID already exists")
                entityId = -1
            }
            setData("id", "errorTip", tip)
            countMax = entityId >= 0 ? Defines.MAX_LOOPS - entityId : Defines.MAX_LOOPS
            setData("count", "max", countMax)
        } else if (key === "count") {
            count = Number(value)
        } else {
            return
        }
        Logic.showRanges(form)
        validation = entityId >= 0 && count > 0 && count <= countMax && Logic.shownItemsValid(form.model)
    }

    function load(src) {
        console.log("Edit loop:", src)
        source = src
        var e = EntityMgrBridge.getEntity(src)
        panel = Number(e.panel) || 0
        entityId = Number(e.id)
        setValue("panel", String(panel + 1))
        setValue("sourceLoop", String(entityId + 1))
        setValue("id", String(entityId + 1))
        setData("id", "disabled", true)
        validation = true
    }

    function duplicate() {
        var destination = Common.entityToSrc({ type: Defines.LOOP, panel: panel, id: entityId }, false)
        return EntityMgrBridge.duplicateEntity(source, destination, count)
    }
}
