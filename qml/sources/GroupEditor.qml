import QtQuick
import Defines 1.0

EntityKindEditor {
    id: editor
    property alias groupObj: editor.rawObj
    kind: Defines.GROUP
}
