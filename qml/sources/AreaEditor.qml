import QtQuick
import Defines 1.0

EntityKindEditor {
    id: editor
    kind: Defines.AREA
}
