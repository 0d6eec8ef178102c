import QtQml

// Enums of the user interface, read as DefinesQML.Menu.Entities and so on. Menus look
// entries up by value, so their order on screen need not follow these.
QtObject {
    enum MenuOptions {
        Undefined,
        Open,
        Save,
        SaveAs,
        New,
        Delete,
        Close,
        PanelConnection,
        PanelTest,
        Settings,
        About,
        TestView,
        MemoryView,
        PanelManagement,
        News,
        ExportXlsx,
        ImportXlsx
    }

    enum Menu {
        Entities,
        Maneuvers,
        Installation,
        Logs,
        Maps,
        Engineering
    }

    enum SubMenu {
        Loop,
        Entity,
        Group,
        VM,
        Maneuver,
        Simulator,
        PanelsEditor
    }

    enum Contextual {
        Filter,
        Add,
        Edit,
        Copy,
        Delete,
        Clear,
        SelectAll,
        Collapse,
        Help
    }

    enum Shortcuts {
        Save,
        Upload,
        Download
    }
}
