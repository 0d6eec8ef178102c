// Times the installation store on the largest installation one document holds: writing and
// reading the document, building the upload commands, next to a bare JSON parse and
// serialise of the same text; then key lookups and free-id searches as the store grows.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "comm/command.h"
#include "entities/area.h"
#include "entities/device.h"
#include "entities/entitymanager.h"
#include "entities/facility.h"
#include "entities/group.h"
#include "entities/panel.h"
#include "entities/vmodule.h"
#include "entities/zone.h"

#include "bareobjects.h"
#include "median.h"
#include "verdict.h"

namespace {

// The save time is the one part of two writes that may differ.
QString withoutDate(QString text)
{
    // Removes the whole "date" key and its value, leaving everything else so that two writes can
    // be compared as text.
    return text.replace(QRegularExpression(QStringLiteral("\"date\":\"[^\"]*\"")), QString());
}

// Peak resident memory in KiB, read from VmHWM in /proc/self/status. Returns -1 when the file
// cannot be opened or has no such line.
long peakKiB()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// Clears the store and fills every area, zone, group and virtual-module slot, plus loops ×
// MAX_DEVICES devices, so repeated calls always start from the same contents.
void buildInstallation(int loops)
{
    EntityManager* store = EntityManager::instance();
    store->clear();
    store->addEntity(new Facility(0, "bench"), false);
    store->addEntity(new Panel(0, "panel", 1), false);
    for (int a = 0; a < Defines::MAX_AREAS; ++a)
        store->addEntity(new Area(a, QStringLiteral("area %1").arg(a), 1), false);
    for (int z = 0; z < Defines::MAX_ZONES; ++z)
        store->addEntity(new Zone(z, QStringLiteral("zone %1").arg(z), z % Defines::MAX_AREAS, 1, 0), false);
    for (int l = 0; l < loops; ++l) {
        for (int i = 0; i < Defines::MAX_DEVICES; ++i) {
            // n runs across all loops and feeds the modulo patterns that vary each device's type,
            // zone and settings.
            const int n = l * Defines::MAX_DEVICES + i;
            store->addEntity(new Device(l, i, 1 + n % 8, QStringLiteral("device %1.%2").arg(l).arg(i + 1),
                                        n % Defines::MAX_ZONES, 1, 0, {3, n % 4}, {75, n % 4}),
                             false);
        }
    }
    for (int g = 0; g < Defines::MAX_GROUPS; ++g) {
        QStringList members;
        for (int k = 0; k < 4; ++k)
            members << QStringLiteral("1,0,%1,%2").arg((g + k) % loops).arg(g % Defines::MAX_DEVICES + 1);
        store->addEntity(new Group(g, QStringLiteral("group %1").arg(g), Defines::DEVICE, members, 1), false);
    }
    for (int v = 0; v < Defines::MAX_VMODULES; ++v)
        store->addEntity(new VModule(v, QStringLiteral("vm %1").arg(v), 1), false);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.warning=false"));
    EntityManager* store = EntityManager::instance();
    const int runs = 7;

    buildInstallation(Defines::MAX_LOOPS);
    std::printf("installation: %d devices, %d zones, %d areas, %d groups, %d virtual modules\n",
                store->getCounter(Defines::DEVICE), store->getCounter(Defines::ZONE), store->getCounter(Defines::AREA),
                store->getCounter(Defines::GROUP), store->getCounter(Defines::VIRTUAL_MODULE));

    QString text;
    // The tree route's text is kept so it can be compared with toJsonText once the dates are
    // removed.
    const double treeWriteMs = medianMs(runs, [&] { text = store->toJson().toString(); });
    const QString treeText = text;
    const double writeMs = medianMs(runs, [&] { text = store->toJsonText(); });
    const QByteArray utf8 = text.toUtf8();
    QJsonDocument parsed;
    const double parseMs = medianMs(runs, [&] { parsed = QJsonDocument::fromJson(utf8); });
    QByteArray serialised;
    const double serialiseMs = medianMs(runs, [&] { serialised = parsed.toJson(QJsonDocument::Compact); });
    bool readOk = true;
    // The call comes before && readOk, so every run reads even after a failure, while any one
    // failure still leaves readOk false.
    const double readMs = medianMs(runs, [&] { readOk = store->entitiesFromJson(text) && readOk; });
    const bool readStraight = EntityManager::isPlainDocument(text);
    // The trailing 1 counts the facility.
    const int elements = store->getCounter(Defines::DEVICE) + store->getCounter(Defines::ZONE)
        + store->getCounter(Defines::AREA) + store->getCounter(Defines::GROUP)
        + store->getCounter(Defines::VIRTUAL_MODULE) + store->getCounter(Defines::PANEL) + 1;
    BareObjects bareElements;
    // As the store holds elements before the first read replaces them.
    bareElements.remake(elements);
    // The baseline is a parse plus replacing the bare objects, which matches what a reader has to
    // allocate and free.
    const double bareReadMs = medianMs(runs, [&] {
        parsed = QJsonDocument::fromJson(utf8);
        bareElements.remake(elements);
    });
    // The project load's path: the document parsed, then read into the store.
    const double parsedReadMs = medianMs(runs, [&] {
        readOk = store->entitiesFromJson(QJsonDocument::fromJson(utf8).object()) && readOk;
    });

    // The part of reading that is the elements' own JSON constructors (and their deletion).
    const QJsonObject root = parsed.object();
    // Walks the parsed root directly and builds each element from its JSON, isolating the
    // constructors from the store's other work.
    const double constructMs = medianMs(runs, [&] {
        QList<Entity*> made;
        const QJsonObject panel0 = root["panels"].toObject()["0"].toObject();
        const QJsonObject loops = panel0["devices"].toObject();
        for (const QJsonValue& loop : loops) {
            for (const QJsonValue& device : loop.toObject())
                made << new Device(Json(device.toObject()));
        }
        for (const QJsonValue& zone : panel0["zones"].toObject())
            made << new Zone(Json(zone.toObject()));
        for (const QJsonValue& area : root["areas"].toObject())
            made << new Area(Json(area.toObject()));
        for (const QJsonValue& group : root["groups"].toObject())
            made << new Group(Json(group.toObject()));
        for (const QJsonValue& vmodule : root["vmodules"].toObject())
            made << new VModule(Json(vmodule.toObject()));
        qDeleteAll(made);
    });

    QList<Command*> commands;
    const double commandsMs = medianMs(runs, [&] {
        // Each run frees the previous run's commands first, so only the last run's list is left to
        // count and free.
        qDeleteAll(commands);
        commands.clear();
        store->entitiesToCommands(commands);
    });
    const int commandCount = int(commands.size());
    qDeleteAll(commands);

    std::printf("document: %lld bytes\n", static_cast<long long>(utf8.size()));
    std::printf("toJsonText            %8.2f ms   bare QJsonDocument serialise %8.2f ms  %s%s\n", writeMs,
                serialiseMs, ratioVerdict(writeMs / serialiseMs, 2).constData(),
                withoutDate(text) == withoutDate(treeText) ? "" : "  TEXT DIFFERS FROM toJson");
    std::printf("  toJson().toString() %8.2f ms  (x%.2f)\n", treeWriteMs, treeWriteMs / serialiseMs);
    // The verdict is against the parse plus the objects every reader makes (bareobjects.h):
    // against the parse alone, the store's required objects count as the reader's overhead.
    std::printf("entitiesFromJson      %8.2f ms   bare QJsonDocument parse     %8.2f ms (x%.2f)%s%s\n",
                readMs, parseMs, readMs / parseMs, readStraight ? "  read straight from the text" : "  read through the parsed document",
                readOk ? "" : "  READ FAILED");
    std::printf("  the same parse with %d bare objects made and those made before deleted %8.2f ms  %s\n", elements,
                bareReadMs, ratioVerdict(readMs / bareReadMs, 1.5).constData());
    std::printf("  parse + entitiesFromJson(QJsonObject) %8.2f ms  (x%.2f); of which element JSON constructors and deletion %8.2f ms\n",
                parsedReadMs, parsedReadMs / parseMs, constructMs);
    std::printf("entitiesToCommands    %8.2f ms   (%d commands)\n", commandsMs, commandCount);

    // Lookups and free-id searches: one loop against sixteen; the time per call should not grow.
    for (int loops : {1, int(Defines::MAX_LOOPS)}) {
        buildInstallation(loops);
        const int calls = 200000;
        // The volatile sink keeps the compiler from dropping calls whose results are otherwise
        // unused.
        volatile quintptr sink = 0;
        const double lookupMs = medianMs(3, [&] {
            for (int n = 0; n < calls; ++n)
                sink = sink + quintptr(store->getEntity(EntitySource(Defines::DEVICE, 1 + n % 250, 0, n % loops)));
        });
        const double zoneMs = medianMs(3, [&] {
            for (int n = 0; n < calls; ++n)
                sink = sink + quintptr(store->getZone(0, n % Defines::MAX_ZONES));
        });
        const double freeMs = medianMs(3, [&] {
            // Free-id searches run a hundredth as many times, 2000 calls, because each call costs
            // more.
            for (int n = 0; n < calls / 100; ++n)
                sink = sink + quintptr(store->getFreeId(Defines::DEVICE, n % 250, 0, n % loops));
        });
        const double freeZoneMs = medianMs(3, [&] {
            for (int n = 0; n < calls / 100; ++n)
                sink = sink + quintptr(store->getFreeId(Defines::ZONE, n % 1000, 0, 0));
        });
        std::printf("%2d loops: device lookup %6.1f ns, zone lookup %6.1f ns, free device id %7.1f ns, free zone id %7.1f ns\n",
                    loops, lookupMs * 1e6 / calls, zoneMs * 1e6 / calls, freeMs * 1e6 / (calls / 100),
                    freeZoneMs * 1e6 / (calls / 100));
    }
    // VmHWM is a high-water mark, so clearing the store first does not lower the peak that is
    // printed.
    store->clear();
    std::printf("peak memory: %ld KiB\n", peakKiB());
    return 0;
}
