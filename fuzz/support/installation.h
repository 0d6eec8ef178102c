// What the harnesses that read whole installations share: a quiet application, a sample
// installation to start from, the installation as comparable text, and a summary of it to
// hold named seeds to fixed answers.
//
// Seeds: a harness run with VYR_FUZZ_WRITE_SAMPLE=<file> writes its own form of the sample
// installation there and exits (see each harness).
#pragma once

#include "seeds.h"

#include "core/defines.h"
#include "entities/area.h"
#include "entities/device.h"
#include "entities/entitymanager.h"
#include "entities/facility.h"
#include "entities/group.h"
#include "entities/panel.h"
#include "entities/vmodule.h"
#include "entities/zone.h"
#include "facility/entitybuilder.h"
#include "facility/projectfile.h"
#include "maneuvers/cause.h"
#include "maneuvers/effect.h"
#include "maneuvers/maneuver.h"
#include "maneuvers/maneuvermanager.h"

#include "application.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace fuzzsupport {

inline void clearInstallation()
{
    // A load frees the installation it replaced from the event loop, which no harness runs:
    // done here, once per input, so that memory does not grow from one input to the next.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ManeuverManager::instance()->clear();
    EntityManager::instance()->clear();
}

// One panel with every kind, groups of two kinds, and one maneuver with a cause and an effect.
inline void buildSampleInstallation()
{
    clearInstallation();
    EntityManager *store = EntityManager::instance();
    store->addEntity(new Facility(0, "Site \"North\""), false);
    store->addEntity(new Panel(0, "Main [B]", 1), false);
    store->addEntity(new Area(0, "Ground", 1), false);
    store->addEntity(new Area(3, "Upper", 3), false);
    store->addEntity(new Zone(1, "[1]", 0, 1, 0), false);
    store->addEntity(new Zone(12, "{x}", 3, 3, 0), false);
    store->addEntity(new Device(0, 0, 1, "MCP hall", 1, 1, 0, { 0, 0 }, { 0, 0 }), false);
    store->addEntity(new Device(0, 249, 2, "last", 12, 5, 0, { 0, 0 }, { 0, 0 }), false);
    store->addEntity(new Device(2, 6, 7, "sounder", 12, 5, 0, { 0, 0 }, { 0, 0 }), false);
    store->addEntity(new Group(0, "devices", Defines::DEVICE, { "1,0,0,1", "1,0,2,7" }, 1), false);
    store->addEntity(new Group(9, "zones", Defines::ZONE, { "2,0,12" }, 1), false);
    store->addEntity(new VModule(0, "vm", 1), false);
    ManeuverManager *rules = ManeuverManager::instance();
    rules->addManeuver(new Maneuver(3, 1, "Hall", 1, Maneuver::And));
    rules->addCause(new Cause(4, 3, { 1, 2 }, { 2, 0, 12 }, 2, 0));
    rules->addEffect(new Effect(6, 3, { 1, 0, 2, 7 }, 0x01001440, 5));
}

// The sample with a disabled element of every kind, a composite device of two inputs (one
// channel disabled), a virtual module with options, and a second rule, disabled, of the other
// logic.
inline void buildDisabledInstallation()
{
    buildSampleInstallation();
    EntityManager *store = EntityManager::instance();
    const auto disabled = [store](Entity *e) {
        e->setDisabled(true);
        store->addEntity(e, false);
    };
    store->addEntity(new Device(1, 7, Defines::ELEMENTARY_TYPE_INPUT, "input 1", 1, 1, 0, { 2, 0 }, { 0, 0 }), false);
    disabled(new Device(1, 8, Defines::ELEMENTARY_TYPE_INPUT, "input 2", 1, 1, 0, { 2, 1 }, { 0, 0 }));
    disabled(new Zone(7, "off", 3, 1, 0));
    disabled(new Area(5, "closed", 1));
    disabled(new Group(4, "spare", Defines::ZONE, { "2,0,7" }, 1));
    auto *latch = new VModule(3, "latch", 1);
    latch->setLoggable(true);
    latch->setDisplay(true);
    latch->setStartOnInit(true);
    disabled(latch);
    ManeuverManager *rules = ManeuverManager::instance();
    auto *off = new Maneuver(8, 1, "Off", 1, Maneuver::Or);
    off->setDisabled(true);
    rules->addManeuver(off);
    rules->addCause(new Cause(9, 8, { 1, 2 }, { 2, 0, 7 }, 1, 0));
    rules->addEffect(new Effect(10, 8, { 1, 0, 1, 8 }, 0x01001440, 30));
}

// The bytes a save of the installation writes to its file, through the program's own writer.
inline QByteArray savedFile(bool scrambled)
{
    return ProjectFile::encode(ProjectFile::takeContents(), scrambled);
}

// The installation and its rules as a save writes them to the file, without the save date.
inline QJsonObject installationDocument()
{
    QJsonObject root = QJsonDocument::fromJson(savedFile(false)).object();
    QJsonObject settings = root.value(QStringLiteral("settings")).toObject();
    settings.remove(QStringLiteral("date"));
    root.insert(QStringLiteral("settings"), settings);
    return root;
}

inline QByteArray installationText()
{
    return QJsonDocument(installationDocument()).toJson(QJsonDocument::Compact);
}

// Saves the installation as a project file, plain and scrambled, and loads each back: it
// must load and give the same installation.
inline void checkSavedAndLoaded(const char *refused, const char *differs)
{
    const QByteArray saved = installationText();
    for (const bool scrambled : { false, true }) {
        const EntityBuilder::Status status = EntityBuilder::processBytes(savedFile(scrambled));
        if (status == EntityBuilder::ErrorProcessingData)
            violated(refused, saved);
        const QByteArray loaded = installationText();
        if (loaded != saved)
            violated(differs, saved + "\n---\n" + loaded);
    }
}

// The installation as a person reads it from the file, one sorted line per element:
// elements named by their panel, loop and number as the file keys them, with their
// descriptions, flag words, kinds and what they point at, and each rule with its causes and
// effects in full. Harnesses compare it with fixed text written from the seed's own content,
// never with another read by the program.
inline QByteArray installationSummary()
{
    const auto quoted = [](const QString &text) { return '"' + text.toUtf8() + '"'; };
    const auto number = [](qint64 n) { return QByteArray::number(n); };
    const auto numbers = [&number](const QList<int> &list) {
        QByteArrayList parts;
        for (const int n : list)
            parts << number(n);
        return parts.join(',');
    };
    const auto flags = [&number](const Entity *e) { return " flags " + number(e->getFlags()); };
    EntityManager *store = EntityManager::instance();
    QList<QByteArray> lines;
    if (const Facility *facility = store->getFacility())
        lines << "facility " + quoted(facility->getDescription());
    for (const Entity *e : store->getPanels())
        lines << "panel " + number(e->getId()) + ' ' + quoted(e->getDescription());
    for (const Entity *e : store->getDevices()) {
        const auto *d = static_cast<const Device *>(e);
        QByteArray line = "device " + number(d->getPanel()) + '/' + number(d->getLoop()) + '/' + number(d->getId() + 1)
            + ' ' + quoted(d->getDescription()) + " class " + number(d->getClass()) + " zone " + number(d->getZone())
            + flags(d);
        if (d->isComposite())
            line += " composite " + numbers(d->getCtype());
        lines << line;
    }
    for (const Entity *e : store->getZones())
        lines << "zone " + number(e->getPanel()) + '/' + number(e->getId()) + ' ' + quoted(e->getDescription())
                + " area " + number(static_cast<const Zone *>(e)->getArea()) + flags(e);
    for (const Entity *e : store->getAreas())
        lines << "area " + number(e->getId()) + ' ' + quoted(e->getDescription()) + flags(e);
    for (const Entity *e : store->getVModules()) {
        const auto *v = static_cast<const VModule *>(e);
        QByteArray line = "vmodule " + number(v->getId()) + ' ' + quoted(v->getDescription()) + flags(v);
        const std::pair<bool, const char *> options[] = { { v->isNonResetable(), " non-resetable" },
                                                          { v->isLoggable(), " logs" },
                                                          { v->isDisplay(), " display" },
                                                          { v->isStartOnInit(), " starts on init" } };
        for (const auto &[on, name] : options) {
            if (on)
                line += name;
        }
        lines << line;
    }
    for (const Entity *e : store->getGroups()) {
        const auto *g = static_cast<const Group *>(e);
        QByteArray line = "group " + number(g->getId()) + ' ' + quoted(g->getDescription()) + " type "
            + number(g->getType()) + flags(g);
        for (const QString &member : g->getMemberSources())
            line += ' ' + member.toUtf8();
        lines << line;
    }
    ManeuverManager *rules = ManeuverManager::instance();
    for (const Maneuver *m : rules->getManeuvers()) {
        const QByteArray name = quoted(m->getDescription());
        lines << "maneuver " + name + (m->isAnd() ? " and" : " or") + " flags " + number(m->getFlags()) + " causes "
                + number(int(rules->getCauses(m->getId(), true).size())) + " effects "
                + number(int(rules->getEffects(m->getId(), true).size()));
        for (const Cause *c : rules->getCauses(m->getId(), true))
            lines << "maneuver " + name + " cause event " + numbers(c->getEvt()) + " of "
                    + c->getSource().toString().toUtf8() + " count " + number(c->getCounter()) + " remote "
                    + number(c->getRemote()) + " flags " + number(c->getFlags());
        for (const Effect *f : rules->getEffects(m->getId(), true))
            // A rule's effects act on its own panel's outputs: their targets carry no panel.
            lines << "maneuver " + name + " effect command " + number(f->getCmd()) + " on "
                    + f->getSource().toString(false).toUtf8() + " delay " + number(f->getDelay());
    }
    std::sort(lines.begin(), lines.end());
    return lines.join('\n');
}

// A named seed, the summary of the installation it leaves, and what the installer is told
// of it: why it was refused, or what it left out (nothing when it is kept whole).
struct KnownInstallation
{
    const char *seed;
    const char *installation;
    const char *told = "";
};

// What the installer was told of a known seed must be its own text, not another's: a value
// kept wrong the same way by every reader is caught here, not by comparing readers.
inline void requireTold(const QString &told, const KnownInstallation &known)
{
    if (told != QString::fromUtf8(known.told))
        violated("a known seed told otherwise than its text", known.seed + QByteArray("\n") + told.toUtf8()
                 + "\n--- expected\n" + known.told);
}

// The installation in the store must be the one summarised; what tells what differs.
inline void requireInstallation(const char *expected, const char *what, const char *seed)
{
    const QByteArray summary = installationSummary();
    if (summary != expected)
        violated(what, seed + QByteArray("\n") + summary + "\n--- expected\n" + expected);
}

// The summaries of installations the seeds hold, written from the files' content.

// The sample installation above, as its seeds hold it.
inline const char *const SampleInstallation = R"x(area 0 "Ground" flags 1
area 3 "Upper" flags 3
device 0/0/1 "MCP hall" class 1 zone 1 flags 1
device 0/0/250 "last" class 2 zone 12 flags 5
device 0/2/7 "sounder" class 7 zone 12 flags 5
facility "Site "North""
group 0 "devices" type 1 flags 1 1,0,0,1 1,0,2,7
group 9 "zones" type 2 flags 1 2,0,12
maneuver "Hall" and flags 1 causes 1 effects 1
maneuver "Hall" cause event 1,2 of 2,0,12 count 2 remote 0 flags 0
maneuver "Hall" effect command 16782400 on 1,2,7 delay 5
panel 0 "Main [B]"
vmodule 0 "vm" flags 1
zone 0/1 "[1]" area 0 flags 1
zone 0/12 "{x}" area 3 flags 3)x";

// The sample with a second panel of the same loops and zones, its devices' descriptions
// starting "B ", and members of both panels in the groups.
inline const char *const TwoPanelsInstallation = R"x(area 0 "Ground" flags 1
area 3 "Upper" flags 3
device 0/0/1 "MCP hall" class 1 zone 1 flags 1
device 0/0/250 "last" class 2 zone 12 flags 5
device 0/2/7 "sounder" class 7 zone 12 flags 5
device 1/0/1 "B MCP hall" class 1 zone 1 flags 1
device 1/0/250 "B last" class 2 zone 12 flags 5
device 1/2/7 "B sounder" class 7 zone 12 flags 5
facility "Site "North""
group 0 "devices" type 1 flags 1 1,0,0,1 1,0,2,7 1,1,0,1
group 9 "zones" type 2 flags 1 2,0,12 2,1,12
maneuver "Hall" and flags 1 causes 1 effects 1
maneuver "Hall" cause event 1,2 of 2,0,12 count 2 remote 0 flags 0
maneuver "Hall" effect command 16782400 on 1,2,7 delay 5
panel 0 "Main [B]"
panel 1 "Second"
vmodule 0 "vm" flags 1
zone 0/1 "[1]" area 0 flags 1
zone 0/12 "{x}" area 3 flags 3
zone 1/1 "[1]" area 0 flags 1
zone 1/12 "{x}" area 3 flags 3)x";

// The two panels with a third, the last there can be: a loop and a zone past the others,
// an area and a virtual module more, and members of it in the groups.
inline const char *const ThreePanelsInstallation = R"x(area 0 "Ground" flags 1
area 249 "Roof" flags 1
area 3 "Upper" flags 3
device 0/0/1 "MCP hall" class 1 zone 1 flags 1
device 0/0/250 "last" class 2 zone 12 flags 5
device 0/2/7 "sounder" class 7 zone 12 flags 5
device 1/0/1 "B MCP hall" class 1 zone 1 flags 1
device 1/0/250 "B last" class 2 zone 12 flags 5
device 1/2/7 "B sounder" class 7 zone 12 flags 5
device 31/3/5 "C detector" class 3 zone 200 flags 1
facility "Site "North""
group 0 "devices" type 1 flags 1 1,0,0,1 1,0,2,7 1,1,0,1 1,31,3,5
group 9 "zones" type 2 flags 1 2,0,12 2,1,12 2,31,200
maneuver "Hall" and flags 1 causes 1 effects 1
maneuver "Hall" cause event 1,2 of 2,0,12 count 2 remote 0 flags 0
maneuver "Hall" effect command 16782400 on 1,2,7 delay 5
panel 0 "Main [B]"
panel 1 "Second"
panel 31 "Last"
vmodule 0 "vm" flags 1
vmodule 7 "vm 8" flags 1
zone 0/1 "[1]" area 0 flags 1
zone 0/12 "{x}" area 3 flags 3
zone 1/1 "[1]" area 0 flags 1
zone 1/12 "{x}" area 3 flags 3
zone 31/200 "far" area 249 flags 1)x";

} // namespace fuzzsupport
