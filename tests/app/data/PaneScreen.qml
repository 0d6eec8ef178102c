import QtQuick

// A content-pane screen that fills the model and reports it like the developer screens do.
Item {
    signal dataUpdate(var type)
}
