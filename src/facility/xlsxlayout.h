#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Fixed layout of the installation workbook, shared by the export and the import.
namespace xlsxlayout {

// Numbers written into the column map row; never renumber (stored workbooks carry them).
enum SheetId { Devices = 0, Zones = 1, Areas = 2, Groups = 3, VModules = 4, Maneuvers = 5 };

// 1-based row of the hidden column map; 0-based for the writer and the cell tables.
constexpr int MarkerRow = 1000000;
constexpr int MarkerRowIndex = MarkerRow - 1;
// Cause and effect blocks of a maneuver row: 5 cells each, from the 5th column on.
constexpr int FirstBlockColumn = 4; // 0-based
constexpr int BlockWidth = 5;

struct Column
{
    const char *header; // source text, translated in the context "XlsxMgr"
    double width;
    // Kept for the program: hidden from the installer, so it alone does not make a row.
    bool hidden = false;
};

struct Sheet
{
    SheetId id;
    const char *name; // source text, translated in the context "XlsxMgr"
    QList<Column> columns; // by column id
};

// In workbook order.
const QList<Sheet> &sheets();
const Sheet *sheet(SheetId id);

// Column ids of each sheet.
namespace device { enum { Panel, Loop, Id, Type, Disabled, Description, Zone, Groups, Composite }; }
namespace zone { enum { Panel, Id, Disabled, InTest, Description, Area, Groups }; }
namespace area { enum { Id, Disabled, InTest, Description, Groups }; }
namespace vmodule { enum { Id, Description, Disabled, ResetOnRearm, CreateLogs, Display, StartOnInit }; }
namespace group { enum { Id, Disabled, Description, Type, Items }; }
namespace maneuver { enum { Panel, Logic, Description, Disabled }; }

QString translate(const char *text);
// The entry of a drop-down list that a cell names, as the list's validation accepts it: apart
// from letter case and surrounding spaces. -1 for a cell that names none, or more than one.
int listIndex(const QString &cell, const QStringList &entries);
// A yes/no cell: the workbook's yes or no text, or a spreadsheet program's TRUE or FALSE;
// false for any other text, an empty cell too.
bool yesNoFrom(const QString &cell, const QString &yes, const QString &no, bool *value);
// The device class a "Type" cell names: a text Device::classToString gives for a class,
// the list's and the others an export writes; false for any other text.
bool deviceClassFrom(const QString &cell, int *deviceClass);
// A cause's "NOT" cell: the text when the cause's logic is negated, empty otherwise.
QString logicNotText(bool logicNot);
bool logicNotFrom(const QString &cell, bool *logicNot);
// The effect type an effect's action cell names; -1 for none.
int effectTypeFrom(const QString &cell);
// The text of a cause's event list in its cell: "type: subtype", or the type alone for the
// subtype -1, in the event texts of the current language; a list those texts cannot give back
// exactly (a subtype without a text of its own, one element, none, more than two) as its
// numbers, "[1,0]".
QString causeEventText(const QList<int> &event);
// The event list a cause's event cell names, in the event texts of the current language,
// type and subtype each as their lists accept them; false for a text that names none (an
// unknown type or subtype). "type: " with no subtype text is the type's subtype 0 when
// that subtype has no text: earlier versions wrote it so.
bool causeEventFrom(const QString &text, QList<int> *event);
// "Logic operation": "AND", "OR", or empty for a maneuver whose logic was never set.
QString logicText(int maneuverType);
// The maneuver type the cell names; false for any other text.
bool logicFrom(const QString &text, int *maneuverType);
// "%1.%2": sheet id and column id, the text of a column map cell.
QString markerText(int sheetId, int columnId);

} // namespace xlsxlayout
