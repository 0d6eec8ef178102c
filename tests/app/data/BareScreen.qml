import QtQuick

// A screen with none of the optional members of the main view's contract.
Item {
    property bool bare: true
}
