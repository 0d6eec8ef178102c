// What the harnesses that read whole installations share: a quiet application, a sample
// installation to start from, and the installation as comparable text.
//
// Seeds: a harness run with VYR_FUZZ_WRITE_SAMPLE=<file> writes its own form of the sample
// installation there and exits (see each harness).
#pragma once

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

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <cstdlib>

namespace fuzzsupport {

inline void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

inline QCoreApplication *application()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = { name, nullptr };
    static QCoreApplication *app = (qInstallMessageHandler(quiet), new QCoreApplication(argc, argv));
    return app;
}

[[noreturn]] inline void violated(const char *what, const QByteArray &detail = QByteArray())
{
    std::fprintf(stderr, "property violated: %s\n%s\n", what, detail.left(4000).constData());
    std::abort();
}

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

// Saves the installation as a project file, plain and scrambled, and loads each back: it
// must load and give the same installation.
inline void checkSavedAndLoaded(const char *refused, const char *differs)
{
    const QByteArray saved = installationText();
    for (const bool scrambled : { false, true }) {
        const EntityBuilder::Status status =
            EntityBuilder::processBytes(ProjectFile::encode(installationDocument(), scrambled));
        if (status == EntityBuilder::ErrorProcessingData)
            violated(refused, saved);
        const QByteArray loaded = installationText();
        if (loaded != saved)
            violated(differs, saved + "\n---\n" + loaded);
    }
}

// Writes bytes to the file VYR_FUZZ_WRITE_SAMPLE names and ends the process; nothing
// when it is not set.
inline void writeSampleIfAsked(const QByteArray &bytes)
{
    const QByteArray path = qgetenv("VYR_FUZZ_WRITE_SAMPLE");
    if (path.isEmpty())
        return;
    QFile file(QString::fromLocal8Bit(path));
    const bool ok = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
    file.close();
    // Past the fuzzer's exit handlers: this run writes a seed, it tests nothing.
    std::_Exit(ok ? 0 : 1);
}

} // namespace fuzzsupport
