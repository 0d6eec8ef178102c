import QtQuick
import Defines 1.0

EntityKindEditor {
    id: editor
    property alias vmObj: editor.rawObj
    kind: Defines.VIRTUAL_MODULE
}
