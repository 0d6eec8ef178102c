import QtQuick
import Defines 1.0

EntityKindEditor {
    id: editor
    property alias areaObj: editor.rawObj
    kind: Defines.AREA
}
