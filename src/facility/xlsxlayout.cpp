#include "facility/xlsxlayout.h"

#include <QCoreApplication>

#include "core/filelimits.h"

namespace xlsxlayout {

// The bounds a workbook is read within count these columns.
static_assert(filelimits::workbook::DeviceColumns == device::Composite + 1);
static_assert(filelimits::workbook::ZoneColumns == zone::Groups + 1);
static_assert(filelimits::workbook::AreaColumns == area::Groups + 1);
static_assert(filelimits::workbook::VModuleColumns == vmodule::StartOnInit + 1);
static_assert(filelimits::workbook::GroupColumns == group::Items + 1);
static_assert(filelimits::workbook::ManeuverColumns == maneuver::Disabled + 1);
static_assert(filelimits::workbook::ManeuverColumns == FirstBlockColumn);
static_assert(filelimits::workbook::BlockColumns == BlockWidth);

const QList<Sheet> &sheets()
{
    static const QList<Sheet> all{
        {Devices, QT_TRANSLATE_NOOP("XlsxMgr", "Devices"),
         {{QT_TRANSLATE_NOOP("XlsxMgr", "Panel"), 15}, {QT_TRANSLATE_NOOP("XlsxMgr", "Loop"), 15},
          {QT_TRANSLATE_NOOP("XlsxMgr", "Id"), 15}, {QT_TRANSLATE_NOOP("XlsxMgr", "Type"), 15},
          {QT_TRANSLATE_NOOP("XlsxMgr", "Disabled"), 15}, {QT_TRANSLATE_NOOP("XlsxMgr", "Description"), 40},
          {QT_TRANSLATE_NOOP("XlsxMgr", "Zone"), 15}, {QT_TRANSLATE_NOOP("XlsxMgr", "Groups"), 30},
          {QT_TRANSLATE_NOOP("XlsxMgr", "Composite"), 15, true}}},
        {Zones, QT_TRANSLATE_NOOP("XlsxMgr", "Zones"),
         {{QT_TRANSLATE_NOOP("XlsxMgr", "Panel"), 15}, {QT_TRANSLATE_NOOP("XlsxMgr", "Id"), 15},
          {QT_TRANSLATE_NOOP("XlsxMgr", "Disabled"), 15}, {QT_TRANSLATE_NOOP("XlsxMgr", "In test"), 15},
          {QT_TRANSLATE_NOOP("XlsxMgr", "Description"), 40}, {QT_TRANSLATE_NOOP("XlsxMgr", "Area"), 15},
          {QT_TRANSLATE_NOOP("XlsxMgr", "Groups"), 30}}},
        {Areas, QT_TRANSLATE_NOOP("XlsxMgr", "Areas"),
         {{QT_TRANSLATE_NOOP("XlsxMgr", "Id"), 15}, {QT_TRANSLATE_NOOP("XlsxMgr", "Disabled"), 15},
          {QT_TRANSLATE_NOOP("XlsxMgr", "In test"), 15}, {QT_TRANSLATE_NOOP("XlsxMgr", "Description"), 40},
          {QT_TRANSLATE_NOOP("XlsxMgr", "Groups"), 30}}},
        {VModules, QT_TRANSLATE_NOOP("XlsxMgr", "Virtual modules"),
         {{QT_TRANSLATE_NOOP("XlsxMgr", "Id"), 15}, {QT_TRANSLATE_NOOP("XlsxMgr", "Description"), 40},
          {QT_TRANSLATE_NOOP("XlsxMgr", "Disabled"), 15}, {QT_TRANSLATE_NOOP("XlsxMgr", "Reset on rearm"), 25},
          {QT_TRANSLATE_NOOP("XlsxMgr", "Create logs"), 15},
          {QT_TRANSLATE_NOOP("XlsxMgr", "Display on main screen"), 25},
          {QT_TRANSLATE_NOOP("XlsxMgr", "Activate on initialization"), 25}}},
        {Groups, QT_TRANSLATE_NOOP("XlsxMgr", "Groups"),
         {{QT_TRANSLATE_NOOP("XlsxMgr", "Id"), 15}, {QT_TRANSLATE_NOOP("XlsxMgr", "Disabled"), 15},
          {QT_TRANSLATE_NOOP("XlsxMgr", "Description"), 40}, {QT_TRANSLATE_NOOP("XlsxMgr", "Type"), 15, true},
          {QT_TRANSLATE_NOOP("XlsxMgr", "Items"), 15, true}}},
        {Maneuvers, QT_TRANSLATE_NOOP("XlsxMgr", "Maneuvers"),
         {{QT_TRANSLATE_NOOP("XlsxMgr", "Panel"), 15}, {QT_TRANSLATE_NOOP("XlsxMgr", "Logic operation"), 15},
          {QT_TRANSLATE_NOOP("XlsxMgr", "Description"), 40}, {QT_TRANSLATE_NOOP("XlsxMgr", "Disabled"), 15}}},
    };
    return all;
}

const Sheet *sheet(SheetId id)
{
    for (const Sheet &s : sheets()) {
        if (s.id == id)
            return &s;
    }
    return nullptr;
}

QString translate(const char *text)
{
    return QCoreApplication::translate("XlsxMgr", text);
}

QString markerText(int sheetId, int columnId)
{
    return QStringLiteral("%1.%2").arg(sheetId).arg(columnId);
}

} // namespace xlsxlayout
