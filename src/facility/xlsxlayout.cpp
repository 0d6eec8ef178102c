#include "facility/xlsxlayout.h"

#include <QCoreApplication>

#include "core/filelimits.h"
#include "maneuvers/maneuver.h"
#include "maneuvers/maneuvermanager.h"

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

QString causeEventText(const QList<int> &event)
{
    if (event.size() == 2) {
        const QString text = ManeuverManager::instance()->causeEvtToString(event.at(0), event.at(1), true);
        QList<int> back;
        if (causeEventFrom(text, &back) && back == event)
            return text;
    }
    QStringList numbers;
    for (int n : event)
        numbers << QString::number(n);
    return QLatin1Char('[') + numbers.join(QLatin1Char(',')) + QLatin1Char(']');
}

bool causeEventFrom(const QString &text, QList<int> *event)
{
    if (text.startsWith(QLatin1Char('[')) && text.endsWith(QLatin1Char(']'))) {
        const QString inner = text.mid(1, text.size() - 2);
        QList<int> numbers;
        if (!inner.trimmed().isEmpty()) {
            for (const QString &part : inner.split(QLatin1Char(','))) {
                bool ok = false;
                numbers << part.trimmed().toInt(&ok);
                if (!ok)
                    return false;
            }
        }
        *event = numbers;
        return true;
    }
    const ManeuverManager *rules = ManeuverManager::instance();
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    const int type = rules->evtFromString(0, colon < 0 ? text : text.left(colon), -1);
    if (type < 0)
        return false;
    if (colon < 0) {
        *event = {type, -1};
        return true;
    }
    // "type: subtype"; a subtype that is no text of the type names nothing.
    if (text.mid(colon, 2) != QLatin1String(": "))
        return false;
    const int subType = rules->evtFromString(0, text.mid(colon + 2), type);
    if (subType < 0)
        return false;
    *event = {type, subType};
    return true;
}

QString logicText(int maneuverType)
{
    if (maneuverType == Maneuver::And)
        return QStringLiteral("AND");
    return maneuverType == Maneuver::Unconfigured ? QString() : QStringLiteral("OR");
}

bool logicFrom(const QString &text, int *maneuverType)
{
    if (text == QLatin1String("AND"))
        *maneuverType = Maneuver::And;
    else if (text == QLatin1String("OR"))
        *maneuverType = Maneuver::Or;
    else if (text.trimmed().isEmpty())
        *maneuverType = Maneuver::Unconfigured;
    else
        return false;
    return true;
}

} // namespace xlsxlayout
