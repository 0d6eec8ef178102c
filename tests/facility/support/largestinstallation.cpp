/*
 * Generates the largest installation from formulas of each element's number, and from the same
 * formulas derives the text lines a test expects to read back. build fills the store and rule
 * tables. expected computes sorted lines for a carrier without touching the store. stored renders
 * the current store and rule tables in the same line format. After a round trip, a test compares
 * stored(carrier) with expected(carrier). The anonymous-namespace helpers are the shared formulas
 * and formatters; both sides must use them for their lines to agree.
 */
#include "largestinstallation.h"

#include <QHash>

#include <algorithm>

#include "core/defines.h"
#include "core/entitysource.h"
#include "entities/area.h"
#include "entities/device.h"
#include "entities/entitymanager.h"
#include "entities/facility.h"
#include "entities/group.h"
#include "entities/panel.h"
#include "entities/vmodule.h"
#include "entities/zone.h"
#include "maneuvers/cause.h"
#include "maneuvers/effect.h"
#include "maneuvers/maneuver.h"
#include "maneuvers/maneuvermanager.h"

namespace LargestInstallation {

namespace {

// Short aliases for the store's limits used by the formulas below.
constexpr int Panels = Defines::MAX_PANELS;
constexpr int Loops = Defines::MAX_LOOPS;
constexpr int Devices = Defines::MAX_DEVICES;
constexpr int Zones = Defines::MAX_ZONES;
constexpr int Members = Defines::MAX_ENTITIES_PER_GROUP;
constexpr int Rules = Defines::MAX_MANEUVERS;

// Group g holds the first Members devices of one loop of one panel; no device is in two groups.
int groupPanel(int g) { return g % Panels; }
// Groups are numbered panel by panel within each loop, g = loop × Panels + panel. So group Panels
// + 2 is panel 2 of loop 1.
int groupLoop(int g) { return g / Panels; }
// The group of device (panel, loop, 0-based address), or -1.
int groupOfDevice(int panel, int loop, int address)
{
    const int g = loop * Panels + panel;
    // A device belongs to a group only if its address is below Members and its loop and panel give
    // a group number below MAX_GROUPS. Otherwise the device has no group.
    return address < Members && g < Defines::MAX_GROUPS ? g : -1;
}

// Classes cycle through eight consecutive values, starting at MCP, by address.
int deviceClass(int n) { return Defines::ELEMENTARY_TYPE_MCP + n % 8; }
// Zones follow the device's flat index within its panel, so every panel repeats the same zone
// layout. Address 0 of loop 1 gets zone Devices % Zones.
int deviceZone(int loop, int address) { return (loop * Devices + address) % Zones; }
int zoneArea(int z) { return z % Defines::MAX_AREAS; }
// Every seventh element disabled, the others enabled (bit 0).
int flagsOf(int n) { return n % 7 == 0 ? 0 : 1; }
// Disabled by its own flag or with its zone or area, as a workbook shows it.
bool areaDisabled(int a) { return flagsOf(a) == 0; }
// A zone is disabled by its own flag or its area's. Zone 0 is disabled through area 0, and so is
// any zone whose number is a multiple of 7.
bool zoneDisabled(int z) { return flagsOf(z) == 0 || areaDisabled(zoneArea(z)); }
// Address 0 always gives flags 0, so the first device of every loop is disabled whatever its zone.
bool deviceDisabled(int loop, int address) { return flagsOf(address) == 0 || zoneDisabled(deviceZone(loop, address)); }

// The devices a rule record names, on panel 0: the document keeps no panel in a rule's
// address, and reads an effect's back as none.
QList<int> causeSource(int m) { return {Defines::DEVICE, 0, m % Loops, m % Devices + 1}; }
// The rules' own panel both ways a cause stores it: -1 as a download may send it, and 0.
int causeRemote(int m) { return m % 2 == 0 ? -1 : 0; }
// Effect targets are shifted by 3 loops and 7 addresses from the cause source of the same rule.
QList<int> effectTarget(int m) { return {Defines::DEVICE, 0, (m + 3) % Loops, (m + 7) % Devices + 1}; }
// An address as the lines compare it: kind, loop and number.
QString addressText(const QList<int> &list) { return QStringLiteral("%1,%2,%3").arg(list.at(0)).arg(list.at(2)).arg(list.at(3)); }
// Delays cycle through 0 to MAX_EFFECT_DELAY and counters through 1 to MAX_CAUSES_CNT, so both
// stay in range.
int effectDelay(int m) { return m % (Defines::MAX_EFFECT_DELAY + 1); }
int causeCounter(int m) { return 1 + m % Defines::MAX_CAUSES_CNT; }

QString deviceSource(int panel, int loop, int address)
{
    // Source text uses a 1-based number: address 0 on panel 2, loop 3 gives "1,2,3,1".
    return QStringLiteral("1,%1,%2,%3").arg(panel).arg(loop).arg(address + 1);
}

QString flagsText(Carrier carrier, int flags, bool disabled)
{
    // A project file line shows the raw flags. A workbook line shows only the derived disabled
    // state, since that is all a workbook carries.
    return carrier == Carrier::ProjectFile ? QStringLiteral(" flags=%1").arg(flags)
                                           : QStringLiteral(" disabled=%1").arg(disabled);
}

QString deviceLine(Carrier carrier, int panel, int loop, int address, int eClass, int zone, const QString &txt,
                   int flags, bool disabled, const QString &groups)
{
    // Addresses are printed 1-based to match source text.
    return QStringLiteral("device %1.%2.%3 class=%4 zone=%5 txt=%6 groups=%7")
               .arg(panel).arg(loop).arg(address + 1).arg(eClass).arg(zone).arg(txt, groups)
           + flagsText(carrier, flags, disabled);
}

QString zoneLine(Carrier carrier, int panel, int z, int area, const QString &txt, int flags, bool disabled)
{
    return QStringLiteral("zone %1.%2 area=%3 txt=%4").arg(panel).arg(z).arg(area).arg(txt)
           + flagsText(carrier, flags, disabled);
}

QString plainLine(Carrier carrier, const QString &kind, int id, const QString &txt, int flags, bool disabled)
{
    return QStringLiteral("%1 %2 txt=%3").arg(kind).arg(id).arg(txt) + flagsText(carrier, flags, disabled);
}

QString groupLine(Carrier carrier, int g, const QString &txt, int flags, bool disabled, QStringList members)
{
    // Members are sorted, so the order in which the store returns them does not affect the
    // comparison.
    std::sort(members.begin(), members.end());
    return QStringLiteral("group %1 txt=%2 members=%3").arg(g).arg(txt, members.join(QLatin1Char(';')))
           + flagsText(carrier, flags, disabled);
}

QString ruleLine(int m, const QString &txt, const QString &cause, int remote, int counter, const QString &effect, int delay)
{
    return QStringLiteral("maneuver %1 txt=%2 cause=%3 remote=%4 counter=%5 effect=%6 delay=%7")
        .arg(m).arg(txt, cause).arg(remote).arg(counter).arg(effect).arg(delay);
}

} // namespace

QString description(const QString &kind, int n)
{
    // Three-byte characters and ones that JSON or XML escape: each is written as two to five bytes.
    static const QString filler = QString::fromUtf8("日\"本\\語&<ü>");
    QString text = QStringLiteral("%1 %2 ").arg(kind).arg(n);
    // Pads "kind n " with filler characters chosen by the current length modulo the filler size.
    // It then cuts the text to MAX_DESCRIPTION_LENGTH, which also shortens a prefix that is
    // already longer.
    while (text.size() < Defines::MAX_DESCRIPTION_LENGTH)
        text += filler.at(text.size() % filler.size());
    return text.left(Defines::MAX_DESCRIPTION_LENGTH);
}

bool build()
{
    EntityManager *store = EntityManager::instance();
    ManeuverManager *rules = ManeuverManager::instance();
    rules->clear();
    store->clear();
    // The store is called before the &&, so a refusal does not skip later elements. all ends false
    // if any add fails.
    bool all = true;
    const auto add = [store, &all](Entity *e) { all = store->addEntity(e, false) && all; };
    // The facility and areas come first, then each panel with its zones and the devices of every
    // loop.
    add(new Facility(0, description(QStringLiteral("F"), 0)));
    for (int a = 0; a < Defines::MAX_AREAS; ++a)
        add(new Area(a, description(QStringLiteral("A"), a), flagsOf(a)));
    for (int p = 0; p < Panels; ++p) {
        add(new Panel(p, description(QStringLiteral("P"), p), 1));
        for (int z = 0; z < Zones; ++z)
            add(new Zone(z, description(QStringLiteral("Z%1").arg(p), z), zoneArea(z), flagsOf(z), p));
        for (int l = 0; l < Loops; ++l) {
            for (int a = 0; a < Devices; ++a) {
                add(new Device(l, a, deviceClass(a), description(QStringLiteral("D%1.%2").arg(p).arg(l), a),
                               deviceZone(l, a), flagsOf(a), p, {0, 0}, {0, 0}));
            }
        }
    }
    for (int g = 0; g < Defines::MAX_GROUPS; ++g) {
        QStringList members;
        for (int k = 0; k < Members; ++k)
            members << deviceSource(groupPanel(g), groupLoop(g), k);
        add(new Group(g, description(QStringLiteral("G"), g), Defines::DEVICE, members, flagsOf(g)));
    }
    for (int v = 0; v < Defines::MAX_VMODULES; ++v)
        add(new VModule(v, description(QStringLiteral("V"), v), flagsOf(v)));
    for (int m = 0; m < Rules; ++m) {
        // Maneuver m gets exactly one cause and one effect, both numbered m. stored relies on this
        // to print one plain line per maneuver.
        all = rules->addManeuver(new Maneuver(m, 0, description(QStringLiteral("M"), m), 1, Maneuver::Or)) && all;
        all = rules->addCause(new Cause(m, m, {1, 1}, causeSource(m), causeCounter(m), causeRemote(m))) && all;
        all = rules->addEffect(new Effect(m, m, effectTarget(m), 0x01000000, effectDelay(m))) && all;
    }
    return all;
}

QStringList expected(Carrier carrier)
{
    // Made once: a test compares several reads with it.
    static QHash<int, QStringList> made;
    // Each carrier's lines are built once and cached in a static hash. Later calls return a copy
    // of the cached list.
    if (made.contains(int(carrier)))
        return made.value(int(carrier));
    QStringList &out = made[int(carrier)];
    for (int p = 0; p < Panels; ++p) {
        // Panel lines appear only in project file form, as in stored.
        if (carrier == Carrier::ProjectFile)
            out << plainLine(carrier, QStringLiteral("panel"), p, description(QStringLiteral("P"), p), 1, false);
        for (int z = 0; z < Zones; ++z) {
            out << zoneLine(carrier, p, z, zoneArea(z), description(QStringLiteral("Z%1").arg(p), z), flagsOf(z),
                            zoneDisabled(z));
        }
        for (int l = 0; l < Loops; ++l) {
            for (int a = 0; a < Devices; ++a) {
                // The groups field holds the single group number or nothing, since no device is in
                // two groups.
                const int g = groupOfDevice(p, l, a);
                out << deviceLine(carrier, p, l, a, deviceClass(a), deviceZone(l, a),
                                  description(QStringLiteral("D%1.%2").arg(p).arg(l), a), flagsOf(a),
                                  deviceDisabled(l, a), g < 0 ? QString() : QString::number(g));
            }
        }
    }
    for (int a = 0; a < Defines::MAX_AREAS; ++a)
        out << plainLine(carrier, QStringLiteral("area"), a, description(QStringLiteral("A"), a), flagsOf(a), areaDisabled(a));
    for (int g = 0; g < Defines::MAX_GROUPS; ++g) {
        QStringList members;
        for (int k = 0; k < Members; ++k)
            members << deviceSource(groupPanel(g), groupLoop(g), k);
        // A group's disabled state comes only from its own flag, unlike zones and devices.
        out << groupLine(carrier, g, description(QStringLiteral("G"), g), flagsOf(g), flagsOf(g) == 0, members);
    }
    for (int v = 0; v < Defines::MAX_VMODULES; ++v)
        out << plainLine(carrier, QStringLiteral("vmodule"), v, description(QStringLiteral("V"), v), flagsOf(v), flagsOf(v) == 0);
    for (int m = 0; m < Rules; ++m) {
        out << ruleLine(m, description(QStringLiteral("M"), m), addressText(causeSource(m)), causeRemote(m), causeCounter(m),
                        addressText(effectTarget(m)), effectDelay(m));
    }
    // Sorting makes the result independent of the order in which the store lists elements; stored
    // sorts the same way.
    std::sort(out.begin(), out.end());
    return out;
}

QStringList stored(Carrier carrier)
{
    EntityManager *store = EntityManager::instance();
    QStringList out;
    // Joins, with semicolons, the numbers of every group that holds the element, in the order the
    // store returns them.
    const auto groupsText = [store](const Entity *e) {
        QStringList numbers;
        for (int g : store->getGroupsOfEntity(e->getSource(), true))
            numbers << QString::number(g);
        return numbers.join(QLatin1Char(';'));
    };
    if (carrier == Carrier::ProjectFile) {
        for (const Entity *e : store->getPanels())
            out << plainLine(carrier, QStringLiteral("panel"), e->getId(), e->getDescription(), int(e->getFlags()), false);
    }
    for (const Entity *e : store->getZones()) {
        // The store hands back base pointers. The casts reach the zone's area and the device's
        // loop, class and zone.
        const auto *z = static_cast<const Zone *>(e);
        out << zoneLine(carrier, z->getPanel(), z->getId(), z->getArea(), z->getDescription(), int(z->getFlags()),
                        z->isDisabled());
    }
    for (const Entity *e : store->getDevices()) {
        const auto *d = static_cast<const Device *>(e);
        out << deviceLine(carrier, d->getPanel(), d->getLoop(), d->getId(), d->getClass(), d->getZone(),
                          d->getDescription(), int(d->getFlags()), d->isDisabled(), groupsText(d));
    }
    for (const Entity *e : store->getAreas())
        out << plainLine(carrier, QStringLiteral("area"), e->getId(), e->getDescription(), int(e->getFlags()), e->isDisabled());
    for (const Entity *e : store->getGroups()) {
        out << groupLine(carrier, e->getId(), e->getDescription(), int(e->getFlags()), e->isDisabled(),
                         static_cast<const Group *>(e)->getMemberSources());
    }
    for (const Entity *e : store->getVModules())
        out << plainLine(carrier, QStringLiteral("vmodule"), e->getId(), e->getDescription(), int(e->getFlags()), e->isDisabled());
    ManeuverManager *rules = ManeuverManager::instance();
    for (const Maneuver *m : rules->getManeuvers()) {
        const QList<Cause *> causes = rules->getCauses(m->getId(), true);
        const QList<Effect *> effects = rules->getEffects(m->getId(), true);
        // value(0) yields nullptr for an empty list. A maneuver missing its cause or effect then
        // prints empty text and the sentinels -2 remote, -1 counter and -1 delay.
        const Cause *cause = causes.value(0);
        const Effect *effect = effects.value(0);
        out << ruleLine(m->getId(), m->getDescription(), cause ? addressText(cause->getSource().toList()) : QString(),
                        cause ? cause->getRemote() : -2, cause ? cause->getCounter() : -1,
                        effect ? addressText(effect->getSource().toList()) : QString(), effect ? effect->getDelay() : -1)
                   + (causes.size() == 1 && effects.size() == 1 ? QString() : QStringLiteral(" more rules"));
    }
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace LargestInstallation
