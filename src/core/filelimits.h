#pragma once

#include <QtGlobal>

#include <algorithm>

#include "core/defines.h"

// The bounds the installation's files are read and written within, derived in one place from
// the largest installation the store accepts: every panel with every loop full of devices and
// every zone, every area, group (each at its most members) and virtual module, the full rule
// tables, and every description MAX_DESCRIPTION_LENGTH characters of the text that takes the
// most bytes. A reader refuses anything larger before taking the memory for it; a writer
// refuses, before it touches the target, anything its reader would refuse, so whatever the
// program saves or exports it opens again.
namespace filelimits {

// The largest installation.
constexpr qint64 Panels = Defines::MAX_PANELS;
constexpr qint64 Loops = Panels * Defines::MAX_LOOPS;
constexpr qint64 Devices = Loops * Defines::MAX_DEVICES;
constexpr qint64 Zones = Panels * Defines::MAX_ZONES;
constexpr qint64 Areas = Defines::MAX_AREAS;
constexpr qint64 Groups = Defines::MAX_GROUPS;
constexpr qint64 GroupMembers = Groups * Defines::MAX_ENTITIES_PER_GROUP;
constexpr qint64 VModules = Defines::MAX_VMODULES;
constexpr qint64 Maneuvers = Defines::MAX_MANEUVERS;
constexpr qint64 Causes = Defines::MAX_CAUSES;
constexpr qint64 Effects = Defines::MAX_EFFECTS;

// The project file's document: compact JSON, UTF-8.
namespace document {
// JSON writes no character longer than a control character's "\u001f".
constexpr qint64 CharBytes = 6;
constexpr qint64 text(qint64 characters)
{
    return 2 + characters * CharBytes;
}
constexpr qint64 TextBytes = text(Defines::MAX_DESCRIPTION_LENGTH);
// An int at its longest, "-2147483648".
constexpr qint64 NumberBytes = 11;
// The member names, punctuation and literals of one element's object with its numbered key
// (a device, which has the most, writes about 120).
constexpr qint64 ObjectBytes = 160;
// One element or rule record: its object, numbers and description.
constexpr qint64 element(qint64 numbers)
{
    return ObjectBytes + numbers * NumberBytes + TextBytes;
}
// A panel's settings blocks: the program's defaults take about 1 KB; the names and addresses
// the panel or the installer give them are short texts.
constexpr qint64 PanelSettingsBytes = 16 * 1024;
// The facility's settings, the top-level members and the rule node's frame.
constexpr qint64 FrameBytes = 4096;

// Each kind with the numbers it writes: its key, and the members of its object and address.
constexpr qint64 DeviceBytes = element(10);
constexpr qint64 ZoneBytes = element(4);
constexpr qint64 AreaBytes = element(3);
constexpr qint64 GroupBytes = element(4);
constexpr qint64 GroupMemberBytes = 4 + 3 * NumberBytes;
constexpr qint64 VModuleBytes = element(3);
constexpr qint64 ManeuverBytes = element(5);
constexpr qint64 CauseBytes = element(12);
constexpr qint64 EffectBytes = element(10);

// A panel's name, longer than other descriptions, is written as its description and in its
// "info" block.
constexpr qint64 PanelBytes = element(2) - TextBytes + 2 * text(Defines::MAX_PANEL_NAME_LENGTH) + PanelSettingsBytes;

constexpr qint64 MaxBytes = FrameBytes
    + Panels * PanelBytes
    + Loops * element(1)
    + Devices * DeviceBytes
    + Zones * ZoneBytes
    + Areas * AreaBytes
    + Groups * GroupBytes + GroupMembers * GroupMemberBytes
    + VModules * VModuleBytes
    + Maneuvers * ManeuverBytes
    + Causes * CauseBytes
    + Effects * EffectBytes;
} // namespace document

// The scrambled form of plain bytes at their largest: zlib's bound for data that does not
// compress, the compressed form's size word, and the checksum and index around it.
constexpr qint64 scrambledBound(qint64 plain)
{
    return plain + (plain >> 12) + (plain >> 14) + (plain >> 25) + 13 + 4 + 21;
}

// A project file, plain or scrambled.
constexpr qint64 MaxProjectFileBytes = scrambledBound(document::MaxBytes);

// The installation's workbook: one sheet per kind, one row per element between a header row
// and the hidden column map row; the maneuvers' sheet gives each cause and effect a block of
// cells. Texts are kept once each in the shared strings, which cells name by number.
namespace workbook {
// The columns of each sheet, as the workbook's layout has them.
constexpr qint64 DeviceColumns = 9;
constexpr qint64 ZoneColumns = 8;
constexpr qint64 AreaColumns = 6;
constexpr qint64 VModuleColumns = 9;
constexpr qint64 GroupColumns = 6;
constexpr qint64 ManeuverColumns = 5;
constexpr qint64 BlockColumns = 6;

// Every cell of the sheets, their header rows and column maps included.
constexpr qint64 MaxCells = 2 * (DeviceColumns + ZoneColumns + AreaColumns + VModuleColumns + GroupColumns + ManeuverColumns)
    + Devices * DeviceColumns + Zones * ZoneColumns + Areas * AreaColumns + VModules * VModuleColumns
    + Groups * GroupColumns + Maneuvers * ManeuverColumns + (Causes + Effects) * BlockColumns;
// A cell names one text; no text is kept twice.
constexpr qint64 MaxSharedStrings = MaxCells;

// The longest text of a cell: a group's hidden list of members, up to MAX_ENTITIES_PER_GROUP
// of "[loop,id,panel]" (up to eleven characters) and a comma each, in brackets. Descriptions,
// labels and addresses are shorter.
constexpr qint64 MaxCellTextLength = qint64(Defines::MAX_ENTITIES_PER_GROUP) * 12 + 2;
// XML writes no character longer than a control character's "_x001F_".
constexpr qint64 CharBytes = 7;

// A cell's markup with its reference, style, kind and number or text index.
constexpr qint64 CellBytes = 64;
constexpr qint64 RowBytes = 64;
// A sheet's columns, view and protection.
constexpr qint64 SheetFrameBytes = 64 * 1024;
// A data validation with the program's own prompt and error texts; the writer keeps no more
// than MaxValidations on one sheet.
constexpr qint64 ValidationBytes = 512;
constexpr qint64 MaxValidations = 65535;
constexpr qint64 sheet(qint64 rows, qint64 columns)
{
    return SheetFrameBytes + (rows + 2) * (RowBytes + columns * CellBytes) + MaxValidations * ValidationBytes;
}
constexpr qint64 MaxSheetBytes = sheet(Devices, DeviceColumns);
constexpr qint64 AllSheetsBytes = sheet(Devices, DeviceColumns) + sheet(Zones, ZoneColumns)
    + sheet(Areas, AreaColumns) + sheet(VModules, VModuleColumns) + sheet(Groups, GroupColumns)
    + sheet(Maneuvers, ManeuverColumns) + (Causes + Effects) * BlockColumns * CellBytes;

// The hidden cells: a device's composite and type lists with its flag word and class (two
// pairs, a word and a class: under 64 characters), the flag word of a zone, area, virtual module, group
// or maneuver (up to ten digits, or a row's absent maneuver "none:4095"), a cause's word with
// the remote panel of a cause on an area, group or virtual module ("4294967295;31"), an
// effect's command fields below its action with an action that has no text ("16777215;255"),
// a group's kind (any whole number, "-2147483648").
constexpr qint64 DeviceHiddenTextLength = 64;
constexpr qint64 FlagsWordLength = 10;
constexpr qint64 CauseWordLength = 13;
constexpr qint64 EffectFieldsLength = 12;
constexpr qint64 GroupTypeLength = 11;

// A text item with its markup ('<si><t xml:space="preserve">'...'</t></si>').
constexpr qint64 StringItemBytes = 40;
constexpr qint64 item(qint64 textBytes)
{
    return StringItemBytes + textBytes;
}
// The texts that differ: every element's description and list of groups, each group's
// members, each rule record's address (up to 96 characters of the translated text), the
// hidden cells and the program's own labels (up to 1024, of up to 128 characters).
constexpr qint64 MaxSharedStringsBytes = 64 * 1024
    + (1 + Panels + Devices + Zones + Areas + Groups + VModules + Maneuvers) * item(Defines::MAX_DESCRIPTION_LENGTH * CharBytes)
    + (Devices + Zones + Areas + VModules) * item(Defines::MAX_GROUPS_PER_ENTITY * 4)
    + Groups * item(MaxCellTextLength)
    + (Causes + Effects) * item(96 * CharBytes)
    + Devices * item(DeviceHiddenTextLength)
    + (Zones + Areas + VModules + Groups + Maneuvers) * item(FlagsWordLength)
    + Causes * item(CauseWordLength)
    + Effects * item(EffectFieldsLength)
    + Groups * item(GroupTypeLength)
    + 1024 * item(128 * CharBytes);

// The list of sheets, their relations, the properties and the styles: a few kilobytes each.
constexpr qint64 MaxSmallPartBytes = 1024 * 1024;
// The package's own parts, a spreadsheet program's additions and the sheets.
constexpr qint64 MaxEntries = 64;
constexpr qint64 MaxUnpackedBytes = AllSheetsBytes + MaxSharedStringsBytes + MaxEntries * MaxSmallPartBytes;
// The longest stretch between two tags: a validation's tag with its texts (the format takes
// at most 32 + 3 * 255 characters, escaped), or the longest cell's text.
constexpr qint64 MaxTextRunBytes = 1024 + std::max<qint64>((32 + 3 * 255) * 6, MaxCellTextLength * CharBytes);
// The zip file: deflate's bound for data that does not compress, and each entry's headers.
constexpr qint64 MaxFileBytes = MaxUnpackedBytes + (MaxUnpackedBytes >> 12) + MaxEntries * 1024;
} // namespace workbook

} // namespace filelimits
