// Runs 10,000 incidents in stepped mode (no real time) through a full rule table spread over
// the largest installation, then through twice as many maneuvers, and prints incidents per
// second for each. The search looks causes up by source, so what a run costs follows the
// causes that match its incidents; a third table packs every cause onto the devices the
// incidents hit to show that.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QTextStream>

#include <limits>

#include "core/defines.h"
#include "core/entitysource.h"
#include "entities/area.h"
#include "entities/device.h"
#include "entities/entitymanager.h"
#include "entities/loop.h"
#include "entities/panel.h"
#include "entities/zone.h"
#include "maneuvers/cause.h"
#include "maneuvers/effect.h"
#include "maneuvers/incident.h"
#include "maneuvers/incidentmanager.h"
#include "maneuvers/maneuver.h"
#include "maneuvers/maneuverengine.h"
#include "maneuvers/maneuvermanager.h"

namespace {

constexpr int Incidents = 10000;
constexpr int ZonesPerPanel = 16;

QString deviceText(int panel, int loop, int address)
{
    return EntitySource(Defines::DEVICE, address, panel, loop).toString(true, false, true, false);
}

int buildInstallation()
{
    EntityManager *store = EntityManager::instance();
    for (int area = 0; area < Defines::MAX_AREAS; ++area)
        store->addEntity(new Area(area, QStringLiteral("A%1").arg(area), 1), false);
    for (int loop = 0; loop < Defines::MAX_LOOPS; ++loop)
        store->addEntity(new Loop(loop, 0), false);
    int devices = 0;
    for (int panel = 0; panel < Defines::MAX_PANELS; ++panel) {
        store->addEntity(new Panel(panel, QStringLiteral("P%1").arg(panel), 1), false);
        for (int zone = 0; zone < ZonesPerPanel; ++zone)
            store->addEntity(new Zone(zone, QStringLiteral("Z%1").arg(zone), (panel * ZonesPerPanel + zone) % Defines::MAX_AREAS, 1, panel), false);
        for (int loop = 0; loop < Defines::MAX_LOOPS; ++loop) {
            for (int id = 0; id < Defines::MAX_DEVICES; ++id) {
                if (store->addEntity(new Device(loop, id, 0, QString(), loop, 1, panel, {}, {}), false))
                    ++devices;
            }
        }
    }
    return devices;
}

// Source text of a random device of the installation.
QString randomDevice(QRandomGenerator &random, int panels = Defines::MAX_PANELS)
{
    return deviceText(random.bounded(panels), random.bounded(int(Defines::MAX_LOOPS)),
                      1 + random.bounded(int(Defines::MAX_DEVICES)));
}

// Maneuvers with one cause and one effect each while the tables have room; maneuvers past
// the table's numbers are refused by the store, and their rules with them.
void buildRules(int maneuvers, QRandomGenerator &random, const QStringList &causeSources)
{
    ManeuverManager *rules = ManeuverManager::instance();
    rules->clear();
    for (int id = 0; id < maneuvers; ++id) {
        auto *maneuver = new Maneuver(id, 1, QString(), 1, Maneuver::Or);
        if (!rules->addManeuver(maneuver))
            delete maneuver; // past the table's numbers
        if (rules->getCausesCount() < Defines::MAX_CAUSES) {
            const QString source = causeSources.isEmpty() ? randomDevice(random)
                                                          : causeSources.at(id % causeSources.size());
            auto *cause = new Cause(id, id, {Cause::Alarm, Cause::AnyAlarm}, EntitySource(source).toList(true), 1, 0);
            if (!rules->addCause(cause))
                delete cause;
        }
        if (rules->getEffectsCount() < Defines::MAX_EFFECTS) {
            auto *effect = new Effect(id, id, EntitySource(randomDevice(random, 1)).toList(true),
                                      Effect::ActivateAll << Effect::TypeStart, random.bounded(5));
            if (!rules->addEffect(effect))
                delete effect;
        }
    }
}

// Best of three runs; the reset that starts every run (all elements and rules) is timed apart
// with an empty list so the rate shows the cost of the incidents themselves.
void measure(QTextStream &out, const QString &label, const QStringList &incidentSources)
{
    IncidentManager *list = IncidentManager::instance();
    int effects = -1;
    const auto connection = QObject::connect(list, &IncidentManager::finished, [&](int total) { effects = total; });
    QElapsedTimer timer;
    list->clearOwnedList();
    qint64 resetNs = std::numeric_limits<qint64>::max();
    for (int round = 0; round < 3; ++round) {
        timer.start();
        list->start();
        resetNs = qMin(resetNs, timer.nsecsElapsed());
    }
    for (int i = 0; i < Incidents; ++i)
        list->append(new Incident(EntitySource(incidentSources.at(i % incidentSources.size())), Cause::Alarm,
                                  Cause::Smoke, false, true));
    qint64 runNs = std::numeric_limits<qint64>::max();
    for (int round = 0; round < 3; ++round) {
        timer.start();
        list->start();
        runNs = qMin(runNs, timer.nsecsElapsed());
    }
    QObject::disconnect(connection);
    const qint64 incidentsNs = qMax<qint64>(runNs - resetNs, 1);
    const ManeuverManager *rules = ManeuverManager::instance();
    out << label << ": " << rules->getManeuversCount() << " maneuvers, " << rules->getCausesCount() << " causes, "
        << rules->getEffectsCount() << " effects; reset " << resetNs / 1000 << " us; " << Incidents
        << " incidents in " << incidentsNs / 1000000 << " ms = " << qRound64(Incidents * 1e9 / double(incidentsNs))
        << " incidents/s; effects activated: " << effects << Qt::endl;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    // Elements log every activation at debug level; printing that would be most of the run.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    ManeuverManager::instance()->populateTexts();
    ManeuverEngine::instance()->setRealTime(false);
    ManeuverEngine::instance()->setDebugMode(false);

    QElapsedTimer build;
    build.start();
    const int devices = buildInstallation();
    out << "installation: " << devices << " devices on " << int(Defines::MAX_PANELS) << " panels, built in "
        << build.elapsed() << " ms" << Qt::endl;

    // Causes and incidents on random devices of every panel; effect targets on panel 0, the
    // panel of every maneuver.
    QRandomGenerator random(20261212);
    QStringList incidentSources;
    for (int i = 0; i < 997; ++i)
        incidentSources << randomDevice(random);

    buildRules(Defines::MAX_MANEUVERS, random, {});
    measure(out, "4096 maneuvers", incidentSources);
    buildRules(2 * Defines::MAX_MANEUVERS, random, {});
    // The store refuses maneuver numbers past its table: this row holds 4096 too, with the
    // other half of the offered rules refused, and shows what a full table costs.
    measure(out, "8192 maneuvers offered, 4096 kept (full table)", incidentSources);
    // Same table size, but every cause sits on a device that the incidents hit.
    buildRules(Defines::MAX_MANEUVERS, random, incidentSources);
    measure(out, "4096 maneuvers, causes on the incident devices", incidentSources);
    return 0;
}
