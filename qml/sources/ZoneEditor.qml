import QtQuick
import Defines 1.0

EntityKindEditor {
    id: editor
    property alias zoneObj: editor.rawObj
    kind: Defines.ZONE
}
