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

// The installation and its rules as the project file holds them, without the save date.
inline QJsonObject installationDocument()
{
    QJsonObject root = ProjectFile::buildDocument();
    QJsonObject settings = root.value(QStringLiteral("settings")).toObject();
    settings.remove(QStringLiteral("date"));
    root.insert(QStringLiteral("settings"), settings);
    return root;
}

inline QByteArray installationText()
{
    return QJsonDocument(installationDocument()).toJson(QJsonDocument::Compact);
}

// The bytes a save of the installation writes to its file, through the program's own writer.
inline QByteArray savedFile(bool scrambled)
{
    return ProjectFile::encode(ProjectFile::takeContents(), scrambled);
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
// descriptions and what they point at. Harnesses compare it with fixed text written from the
// seed's own content, never with another read by the program.
inline QByteArray installationSummary()
{
    const auto quoted = [](const QString &text) { return '"' + text.toUtf8() + '"'; };
    const auto number = [](int n) { return QByteArray::number(n); };
    EntityManager *store = EntityManager::instance();
    QList<QByteArray> lines;
    if (const Facility *facility = store->getFacility())
        lines << "facility " + quoted(facility->getDescription());
    for (const Entity *e : store->getPanels())
        lines << "panel " + number(e->getId()) + ' ' + quoted(e->getDescription());
    for (const Entity *e : store->getDevices()) {
        const auto *d = static_cast<const Device *>(e);
        lines << "device " + number(d->getPanel()) + '/' + number(d->getLoop()) + '/' + number(d->getId() + 1) + ' '
                + quoted(d->getDescription()) + " class " + number(d->getClass()) + " zone " + number(d->getZone());
    }
    for (const Entity *e : store->getZones())
        lines << "zone " + number(e->getPanel()) + '/' + number(e->getId()) + ' ' + quoted(e->getDescription())
                + " area " + number(static_cast<const Zone *>(e)->getArea());
    for (const Entity *e : store->getAreas())
        lines << "area " + number(e->getId()) + ' ' + quoted(e->getDescription());
    for (const Entity *e : store->getVModules())
        lines << "vmodule " + number(e->getId()) + ' ' + quoted(e->getDescription());
    for (const Entity *e : store->getGroups()) {
        QByteArray line = "group " + number(e->getId()) + ' ' + quoted(e->getDescription());
        for (const QString &member : static_cast<const Group *>(e)->getMemberSources())
            line += ' ' + member.toUtf8();
        lines << line;
    }
    ManeuverManager *rules = ManeuverManager::instance();
    for (const Maneuver *m : rules->getManeuvers())
        lines << "maneuver " + quoted(m->getDescription()) + " causes "
                + number(int(rules->getCauses(m->getId(), true).size())) + " effects "
                + number(int(rules->getEffects(m->getId(), true).size()));
    std::sort(lines.begin(), lines.end());
    return lines.join('\n');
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
inline const char *const SampleInstallation = R"x(area 0 "Ground"
area 3 "Upper"
device 0/0/1 "MCP hall" class 1 zone 1
device 0/0/250 "last" class 2 zone 12
device 0/2/7 "sounder" class 7 zone 12
facility "Site "North""
group 0 "devices" 1,0,0,1 1,0,2,7
group 9 "zones" 2,0,12
maneuver "Hall" causes 1 effects 1
panel 0 "Main [B]"
vmodule 0 "vm"
zone 0/1 "[1]" area 0
zone 0/12 "{x}" area 3)x";

// The sample with a second panel of the same loops and zones, its devices' descriptions
// starting "B ", and members of both panels in the groups.
inline const char *const TwoPanelsInstallation = R"x(area 0 "Ground"
area 3 "Upper"
device 0/0/1 "MCP hall" class 1 zone 1
device 0/0/250 "last" class 2 zone 12
device 0/2/7 "sounder" class 7 zone 12
device 1/0/1 "B MCP hall" class 1 zone 1
device 1/0/250 "B last" class 2 zone 12
device 1/2/7 "B sounder" class 7 zone 12
facility "Site "North""
group 0 "devices" 1,0,0,1 1,0,2,7 1,1,0,1
group 9 "zones" 2,0,12 2,1,12
maneuver "Hall" causes 1 effects 1
panel 0 "Main [B]"
panel 1 "Second"
vmodule 0 "vm"
zone 0/1 "[1]" area 0
zone 0/12 "{x}" area 3
zone 1/1 "[1]" area 0
zone 1/12 "{x}" area 3)x";

// The two panels with a third, the last there can be: a loop and a zone past the others,
// an area and a virtual module more, and members of it in the groups.
inline const char *const ThreePanelsInstallation = R"x(area 0 "Ground"
area 249 "Roof"
area 3 "Upper"
device 0/0/1 "MCP hall" class 1 zone 1
device 0/0/250 "last" class 2 zone 12
device 0/2/7 "sounder" class 7 zone 12
device 1/0/1 "B MCP hall" class 1 zone 1
device 1/0/250 "B last" class 2 zone 12
device 1/2/7 "B sounder" class 7 zone 12
device 31/3/5 "C detector" class 3 zone 200
facility "Site "North""
group 0 "devices" 1,0,0,1 1,0,2,7 1,1,0,1 1,31,3,5
group 9 "zones" 2,0,12 2,1,12 2,31,200
maneuver "Hall" causes 1 effects 1
panel 0 "Main [B]"
panel 1 "Second"
panel 31 "Last"
vmodule 0 "vm"
vmodule 7 "vm 8"
zone 0/1 "[1]" area 0
zone 0/12 "{x}" area 3
zone 1/1 "[1]" area 0
zone 1/12 "{x}" area 3
zone 31/200 "far" area 249)x";

} // namespace fuzzsupport
