/*
 * Test support around FakePanel. ManagerEvents turns a PanelConnectionMgr's signals into short
 * string tags that tests can wait on. LogCapture diverts Qt messages into a list shared under a
 * mutex. TransferRig pairs a manager with a FakePanel over loopback and sets the manager's
 * class-wide answer time-out for its lifetime. The free functions reset, populate and serialize
 * the singleton model that transfers read and write.
 */
#include "fakepanel_fixture.h"
#include "eventwait.h"

#include "core/settings.h"
#include "entities/area.h"
#include "entities/device.h"
#include "entities/group.h"
#include "entities/panel.h"
#include "entities/vmodule.h"
#include "entities/zone.h"
#include "maneuvers/cause.h"
#include "maneuvers/effect.h"
#include "maneuvers/maneuver.h"
#include "entities/entitymanager.h"
#include "maneuvers/incidentmanager.h"
#include "maneuvers/maneuvermanager.h"
#include "managers/panelconnectionmgr.h"

#include <QCoreApplication>
#include <QEvent>
#include <QJsonDocument>
#include <QMutex>
#include <QMutexLocker>
#include <QTest>

ManagerEvents::ManagerEvents(PanelConnectionMgr* manager, QObject* parent)
    : QObject(parent)
{
    // Each signal adds a tag to list. Built frames go to both frames and built; received frames go
    // only to frames.
    connect(manager, &PanelConnectionMgr::connected, this, [this] { list << QStringLiteral("connected"); });
    connect(manager, &PanelConnectionMgr::disconnected, this, [this] { list << QStringLiteral("disconnected"); });
    connect(manager, &PanelConnectionMgr::error, this, [this](int code) { list << QStringLiteral("error:%1").arg(code); });
    connect(manager, &PanelConnectionMgr::finished, this,
            [this](int result) { list << QStringLiteral("finished:%1").arg(result); });
    connect(manager, &PanelConnectionMgr::commandsSizeAvailable, this,
            [this](CommandProcessor::Result result) { list << QStringLiteral("size:%1").arg(int(result)); });
    connect(manager, &PanelConnectionMgr::accessGranted, this, [this] { list << QStringLiteral("accessGranted"); });
    connect(manager, &PanelConnectionMgr::entityDownloaded, this, [this](const QString& text) {
        list << QStringLiteral("entity");
        entities << text;
    });
    connect(manager, &PanelConnectionMgr::log, this, [this](const QString& line) { logs << line; });
    connect(manager, &PanelConnectionMgr::frameBuilt, this, [this](const QString& text) {
        frames << text;
        built << text;
    });
    connect(manager, &PanelConnectionMgr::frameReceived, this, [this](const QString& text, int) { frames << text; });
    connect(manager, &PanelConnectionMgr::progress, this, [this](int value) { progress << value; });
}

bool ManagerEvents::waitFor(const QString& event, int ms) const
{
    // The match is an exact tag, so "finished:0" does not match "finished:1".
    return waitUntil([&] { return list.contains(event); }, ms);
}

void ManagerEvents::settle(int quietMs) const
{
    qsizetype seen = -1;
    // seen starts at -1, so at least one wait always runs. The loop ends only after a full quietMs
    // pass in which nothing new arrived.
    while (seen != list.size()) {
        seen = list.size();
        QTest::qWait(quietMs);
    }
}

namespace {
// The handler is a plain function with no context, so its state sits in globals. The mutex is
// there because Qt may log from any thread.
QMutex logMutex;
QStringList captured;
QtMessageHandler previousHandler = nullptr;

void captureLine(QtMsgType, const QMessageLogContext&, const QString& message)
{
    QMutexLocker lock(&logMutex);
    captured.append(message);
}
} // namespace

LogCapture::LogCapture()
{
    {
        QMutexLocker lock(&logMutex);
        // Lines captured by an earlier LogCapture are dropped.
        captured.clear();
    }
    previousHandler = qInstallMessageHandler(captureLine);
}

LogCapture::~LogCapture()
{
    // The handler that was active before construction is put back.
    qInstallMessageHandler(previousHandler);
}

QStringList LogCapture::lines() const
{
    QMutexLocker lock(&logMutex);
    // The caller gets a copy taken under the lock.
    return captured;
}

TransferRig::TransferRig(int answerTimeoutMs)
    : manager(std::make_unique<PanelConnectionMgr>())
    , events(std::make_unique<ManagerEvents>(manager.get()))
{
    // The time-out belongs to the manager class, not to this object, so the destructor sets it
    // back to 0.
    PanelConnectionMgr::setAnswerTimeoutForTesting(answerTimeoutMs);
}

TransferRig::~TransferRig()
{
    // The manager is gone before the time-out is reset. The panel is a member, so it outlives
    // both.
    events.reset();
    manager.reset();
    PanelConnectionMgr::setAnswerTimeoutForTesting(0);
}

bool TransferRig::connect()
{
    // Listening must come first: it is what gives port() the value the manager connects to.
    if (!panel.listen())
        return false;
    manager->setConnectionType(Defines::TCP_IP);
    manager->setUrl(QStringLiteral("127.0.0.1"));
    manager->setPort(panel.port());
    manager->open();
    // The result is false when "connected" does not arrive within the default wait of 20000 ms.
    return events->waitFor(QStringLiteral("connected"));
}

void resetModel()
{
    EntityManager::instance()->clear();
    ManeuverManager::instance()->clear();
    IncidentManager::instance()->clearOwnedList();
    // Writing "false" here turns the version check on.
    Settings::instance()->setVal(QStringLiteral("ignoreSwConstraint"), QStringLiteral("false"));
}

void buildSmallInstallation()
{
    EntityManager* store = EntityManager::instance();
    store->addEntity(new Panel(0, QStringLiteral("Panel one"), 1), true);
    for (int a = 0; a < 2; ++a)
        store->addEntity(new Area(a, QStringLiteral("Area %1").arg(a + 1), 1), true);
    for (int z = 0; z < 3; ++z)
        store->addEntity(new Zone(z, QStringLiteral("Zone %1").arg(z + 1), z % 2, 1, 0), true);
    // Pairs are 0-based (loop, id). Even ids become opto devices and odd ids sounders, and names
    // are 1-based: {1, 0} becomes "Device 2.1".
    const QList<QPair<int, int>> devices{ { 0, 0 }, { 0, 1 }, { 0, 2 }, { 1, 0 }, { 1, 1 } };
    for (const auto& [loop, id] : devices) {
        store->addEntity(new Device(loop, id, id % 2 == 0 ? Defines::ELEMENTARY_TYPE_OPTO : Defines::ELEMENTARY_TYPE_SOUNDER,
                                    QStringLiteral("Device %1.%2").arg(loop + 1).arg(id + 1), (loop + id) % 3, 1, 0,
                                    { 0, 0 }, { 0, 0 }),
                         true);
    }
    store->addEntity(new Group(0, QStringLiteral("Group 1"), 0, {}, 1), true);
    store->addEntityInGroup(0, QStringLiteral("1,0,0,1"));
    store->addEntityInGroup(0, QStringLiteral("1,0,1,2"));
    for (int v = 0; v < 2; ++v)
        store->addEntity(new VModule(v, QStringLiteral("Virtual %1").arg(v + 1), 1), true);
    ManeuverManager* rules = ManeuverManager::instance();
    int number = 0;
    // Maneuvers 0 and 5 get cause and effect numbers 0 and 1.
    for (int m : { 0, 5 }) {
        rules->addManeuver(new Maneuver(m, 0, QStringLiteral("Maneuver %1").arg(m), 1, Maneuver::Or));
        rules->addCause(new Cause(number, m, { 1, 1 }, { Defines::DEVICE, 0, 0, 1 }, 1, 0));
        rules->addEffect(new Effect(number, m, { Defines::DEVICE, 0, 1, 2 }, 0x01000000, 3));
        ++number;
    }
}

QString transferableDocument()
{
    const QJsonObject root = EntityManager::instance()->toJson().object();
    // The panel's own entry (description, settings blocks) is not part of a transfer.
    const QJsonObject panel = root.value("panels").toObject().value("0").toObject();
    QJsonObject doc{ { "devices", panel.value("devices") },
                     { "zones", panel.value("zones") },
                     { "areas", root.value("areas") },
                     { "groups", root.value("groups") },
                     { "vmodules", root.value("vmodules") },
                     { "rules", ManeuverManager::instance()->toJson().object() } };
    return QString::fromUtf8(QJsonDocument(doc).toJson(QJsonDocument::Compact));
}

void flushDeletions()
{
    // Several rounds are needed because a deletion can itself post further deleteLater() calls.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}
