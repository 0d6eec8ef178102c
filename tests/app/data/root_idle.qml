import QtQml

// Root that stays until the run is ended from outside.
QtObject {
}
