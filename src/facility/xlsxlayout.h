#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "core/defines.h"

class Group;

// Fixed layout of the installation workbook, shared by the export and the import.
namespace xlsxlayout {

// Numbers written into the column map row; never renumber (stored workbooks carry them).
enum SheetId { Devices = 0, Zones = 1, Areas = 2, Groups = 3, VModules = 4, Maneuvers = 5 };

// 1-based row of the hidden column map; 0-based for the writer and the cell tables.
constexpr int MarkerRow = 1000000;
constexpr int MarkerRowIndex = MarkerRow - 1;
// Cause and effect blocks of a maneuver row: 6 cells each, from the 6th column on: 5 shown
// (an effect leaves its fifth blank) and a hidden one with the values no shown cell carries.
constexpr int FirstBlockColumn = 5; // 0-based
constexpr int BlockWidth = 6;
constexpr int BlockShownCells = 5;
constexpr int BlockHiddenCell = 5; // within the block
// An effect's delay in seconds, as the rule tables keep it.
constexpr int MinEffectDelay = 0;
constexpr int MaxEffectDelay = Defines::MAX_EFFECT_DELAY;

struct Column
{
    const char *header; // source text, translated in the context "XlsxMgr"
    double width;
    // Kept for the program: hidden from the installer, so it alone does not make a row.
    bool hidden = false;
    // Appended after workbooks were first written: a column map without it reads as before.
    bool addedLater = false;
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
// Flags: the element's stored flag word, hidden; the shown switches are parts of it.
namespace zone { enum { Panel, Id, Disabled, InTest, Description, Area, Groups, Flags }; }
namespace area { enum { Id, Disabled, InTest, Description, Groups, Flags }; }
namespace vmodule { enum { Id, Description, Disabled, ResetOnRearm, CreateLogs, Display, StartOnInit, Flags, Groups }; }
// Type: the members' kind, "0" for none (an earlier build left it empty). Items: the members
// as the group's list in a project file names them (groupItemsText), or, written by an earlier
// build, their numbers alone.
namespace group { enum { Id, Disabled, Description, Type, Items, Flags }; }
// Flags: the maneuver's stored flag word, hidden; the Disabled cell shows a part of it.
namespace maneuver { enum { Panel, Logic, Description, Disabled, Flags }; }

// Where the rule blocks of a Maneuvers sheet lie. Its column map tells: one that names the
// Flags column has the blocks above; an earlier build's has blocks of 5 shown cells right
// after its 4 columns, an effect's command fields in its fifth, and no hidden cells.
struct BlockLayout
{
    int first = FirstBlockColumn; // 0-based
    int width = BlockWidth;
    bool hiddenCells = true;

    // Whether the 0-based column is a block's hidden cell.
    bool isHiddenCell(int column) const
    {
        return hiddenCells && column >= first && (column - first) % width == BlockHiddenCell;
    }
};
BlockLayout blockLayout(bool mapNamesFlags);

QString translate(const char *text);
// The entry of a drop-down list that a cell names, as the list's validation accepts it: apart
// from letter case and surrounding spaces. -1 for a cell that names none, or more than one.
int listIndex(const QString &cell, const QStringList &entries);
// A yes/no cell: the workbook's yes or no text, or a spreadsheet program's TRUE or FALSE; an
// empty cell is no. False for any other text.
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
// A maneuver's or cause's stored flag word in a hidden cell, every one of its 32 bits as the
// installation keeps it; false for a text that is not a whole number of 32 bits.
QString ruleWordText(int flags);
bool ruleWordFrom(const QString &text, int *flags);
// A cause's hidden cell: its flag word and, after ";", the remote panel of a cause on an
// element whose shown address does not give it (an area, a group, a virtual module, a
// panel), which nothing else in the row carries; "5;2", "5;0", "5;-1". Without the part, an
// area's, a group's or a virtual module's cause is one of the rules' own panel, and a panel's
// cause listens to the panel it names: so the part is left out for the first kinds' remote 0,
// and always written for a panel's cause, whose remote (0 as a download may send it) need not
// be its own number. A device's, a zone's or a loop's address gives its remote panel, or the
// rules' own as 0: the part is written only for its remote -1 (as a download may send it),
// and read only where it names the panel the address does. Earlier builds wrote no part for
// a panel's cause, nor for a device's, a zone's or a loop's.
struct CauseWord
{
    int flags = 0;
    int remote = 0;
    // Whether the text holds the remote part.
    bool hasRemote = false;
};
bool carriesRemote(int sourceType);
QString causeWordText(int flags, int sourceType, int remote);
// False for a text that is not a flag word with at most a remote part a cause can store.
bool causeWordFrom(const QString &text, CauseWord *word);
// The remote panel a cause keeps: the part the word carries, else the one its shown address
// places (placedRemote, 0 for the rules' own panel). False for a part on a device, a zone or
// a loop that names another panel than its address does.
bool causeRemoteFrom(const CauseWord &word, int sourceType, int placedRemote, int *remote);
// The hidden Flags cell of a row that carries the rules of a maneuver number the installation
// holds no maneuver for (files may hold such rules): "none:<number>".
QString absentManeuverText(int number);
bool absentManeuverFrom(const QString &text, int *number);
// An element's stored flag word in a hidden cell: decimal, without the simulation's run-time
// bit, which is never stored.
QString flagsWordText(quint32 flags);
// False for a text that is not a whole number of 32 bits; the run-time bit is cleared.
bool flagsWordFrom(const QString &text, quint32 *flags);
// What a device row carries in its hidden Composite cell besides what its other cells show,
// each value as the installation stores it, and the class they were written for:
// "<ctype>;<flags>;<ttype>;<class>", e.g. "0,0;5;0,0;6". Earlier builds wrote the same without
// the class ("0,0;5;0,0"), or the composite pair alone ("2,1").
struct DeviceHidden
{
    QList<int> ctype;
    quint32 flags = 0;
    QList<int> ttype;
    int deviceClass = -1; // -1: the cell does not say
};
QString deviceHiddenText(const DeviceHidden &values);
// Whether the cell is in the form above rather than the composite pair alone.
bool isDeviceHiddenText(const QString &text);
// False for a text in that form that does not give back each value whole.
bool deviceHiddenFrom(const QString &text, DeviceHidden *values);
// An effect block's hidden cell: the command word's fields other than the action its second
// cell names, in decimal, and, after ";", an action with no text of its own, which that cell
// then leaves blank (8 to 255: "0;8"). An earlier build wrote the fields alone in the block's
// fifth cell, empty for 0.
struct EffectWord
{
    int fields = 0;
    int action = -1; // -1: none carried
};
QString effectWordText(int command);
// False for a text that is neither empty nor such a word.
bool effectWordFrom(const QString &text, EffectWord *word);
// A group's hidden Type cell: its kind as the installation keeps it, a member kind or any
// other whole number a file or a panel gave ("0" for none).
QString groupTypeText(int type);
bool groupTypeFrom(const QString &text, int *type);
// A group's hidden Items cell: its members as a project file lists them, "[[0,4],[1,7,2]]"
// for devices (loop, id and, off panel 1, the panel), "[3,12]" for areas; empty for none.
QString groupItemsText(const Group &group);
// The member source texts an Items cell names for a group of the kind type, read as a project
// file's list is; false, with *why, for a text that is no such list or names a member that
// cannot be kept. An earlier build's text, the members' numbers alone ("1,5"), names the
// members whole only for the kinds numbered installation-wide (areas and virtual modules):
// for the others it gives no member.
bool groupItemsFrom(const QString &text, int groupId, int type, QStringList *sources, QString *why);
// "%1.%2": sheet id and column id, the text of a column map cell.
QString markerText(int sheetId, int columnId);

} // namespace xlsxlayout
