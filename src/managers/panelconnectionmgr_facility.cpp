// Facility actions of the connection manager: open, save, new, close and delete, and the
// generated maximum-size template.
#include "managers/panelconnectionmgr.h"

#include "core/tools.h"
#include "entities/area.h"
#include "entities/device.h"
#include "entities/entitymanager.h"
#include "entities/facility.h"
#include "entities/group.h"
#include "entities/panel.h"
#include "entities/vmodule.h"
#include "entities/zone.h"
#include "facility/projectfile.h"
#include "maneuvers/cause.h"
#include "maneuvers/effect.h"
#include "maneuvers/incidentmanager.h"
#include "maneuvers/maneuver.h"
#include "maneuvers/maneuvermanager.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QQmlFile>

#include <algorithm>

namespace {

// Pads with '#' up to MAX_DESCRIPTION_LENGTH, so every template name is as long as a description
// can be; for example "Panel 1" keeps its 7 characters and is filled with '#' to the full length.
// Text already longer is not cut, since leftJustified is called without truncation.
QString padded(const QString& text)
{
    return text.leftJustified(Defines::MAX_DESCRIPTION_LENGTH, QLatin1Char('#'));
}

// Empties the elements, the rules and the owned incident list. Both closeFacility and
// buildTemplate use it.
void emptyModel()
{
    EntityManager::instance()->clear();
    ManeuverManager::instance()->clear();
    IncidentManager::instance()->clearOwnedList();
}

// The local path of a URL; a URL that is neither a local file nor a resource is used as
// its own text.
QString pathOf(const QUrl& url)
{
    // urlToLocalFileOrQrc gives an empty string for any other scheme, and that is when the URL's
    // own text is used.
    const QString local = QQmlFile::urlToLocalFileOrQrc(url);
    return local.isEmpty() ? url.toString() : local;
}

} // namespace

// lastFileError is cleared here, before the builder runs. Both handlers run on finished(): the
// builder's own deleteLater only takes effect back in the event loop, so the lambda can still copy
// errorString() before reporting the status.
EntityBuilder* PanelConnectionMgr::newBuilder()
{
    auto* builder = new EntityBuilder();
    lastFileError.clear();
    connect(builder, &EntityBuilder::finished, builder, &QObject::deleteLater);
    connect(builder, &EntityBuilder::finished, this, [this, builder](EntityBuilder::Status status) {
        lastFileError = builder->errorString();
        facilityFinished(status);
    });
    return builder;
}

void PanelConnectionMgr::facilityFinished(EntityBuilder::Status status)
{
    emit finished(int(status));
}

bool PanelConnectionMgr::saveFacility(QUrl path, bool compress, bool async)
{
    qDebug() << QDateTime::currentMSecsSinceEpoch() << Q_FUNC_INFO << path << path.toString() << compress << async
             << path.fileName(QUrl::FullyDecoded);
    // For the sync form, the return value is whether the file was saved. For the async form, it is
    // only what toFile() returns; the outcome then comes later through finished(status).
    const QString local = pathOf(path);
    if (!async)
        return saveFacilitySync(local, compress);
    EntityBuilder* builder = newBuilder();
    connect(builder, &EntityBuilder::progress, this, [this](int value) {
        qDebug() << QDateTime::currentMSecsSinceEpoch() << Q_FUNC_INFO << "progress" << value;
        emit progress(value);
    });
    return builder->toFile(local, compress);
}

// Omitted arguments default to async, and to compressed as well in the one-argument form.
bool PanelConnectionMgr::saveFacility(QUrl path, bool compress)
{
    return saveFacility(path, compress, true);
}

bool PanelConnectionMgr::saveFacility(QUrl path)
{
    return saveFacility(path, true, true);
}

bool PanelConnectionMgr::saveFacilitySync(const QString& path, bool compress)
{
    // Saves the installation as it now stands, with no progress step, and leaves any failure's
    // reason in lastFileError.
    const bool saved = ProjectFile::save(path, ProjectFile::takeContents(), compress, ProjectFile::Step(), &lastFileError);
    if (saved)
        qDebug() << QDateTime::currentMSecsSinceEpoch() << Q_FUNC_INFO << "saved; compression:" << compress;
    return saved;
}

QByteArray PanelConnectionMgr::getFacility(bool compress)
{
    const ProjectFile::Contents contents = ProjectFile::takeContents();
    QByteArray bytes = ProjectFile::encode(contents, compress);
    // The reason is chosen in this order: the contents' own refusal first, then a null encoding
    // (the too-large reason), otherwise empty. An encoding that worked but came from contents with
    // a refusal still reports that refusal.
    lastFileError = !contents.refusal.isEmpty() ? contents.refusal
                    : bytes.isNull()            ? ProjectFile::tooLargeReason()
                                                : QString();
    return bytes;
}

QByteArray PanelConnectionMgr::getFacility()
{
    return getFacility(true);
}

int PanelConnectionMgr::loadFacility(QUrl path, bool async)
{
    const QString local = pathOf(path);
    qDebug() << QDateTime::currentMSecsSinceEpoch() << Q_FUNC_INFO << local << path.toString();
    // The sync form returns the status itself. The async form returns fromFile()'s answer, and the
    // status arrives later through finished().
    if (!async)
        return loadFacilitySync(local);
    EntityBuilder* builder = newBuilder();
    connect(builder, &EntityBuilder::progress, this, &PanelConnectionMgr::progress);
    return builder->fromFile(local);
}

int PanelConnectionMgr::loadFacility(QUrl path)
{
    return loadFacility(path, true);
}

EntityBuilder::Status PanelConnectionMgr::loadFacilitySync(const QString& path)
{
    QJsonObject document;
    const EntityBuilder::Status read =
        ProjectFile::readFile(path, &document, ProjectFile::Step(), ProjectFile::TextHook(), &lastFileError);
    if (read == EntityBuilder::ErrorReadingFile)
        qWarning() << Q_FUNC_INFO << "cannot open file" << path;
    // Bytes that are no project document leave the installation as it was.
    if (read != EntityBuilder::Ok)
        return read;
    // This is only reached after a read that returned Ok, so the installation changes only for a
    // document that was read whole.
    return EntityBuilder::applyDocument(document, &lastFileError);
}

int PanelConnectionMgr::processFacility(QByteArray data)
{
    // Cleared first so that an earlier load's reason cannot outlive this call.
    lastFileError.clear();
    return EntityBuilder::processBytes(data, &lastFileError);
}

bool PanelConnectionMgr::deleteFacility(QUrl path)
{
    const QString local = QQmlFile::urlToLocalFileOrQrc(path);
    qDebug() << Q_FUNC_INFO << path << local;
    // Unlike pathOf, this does not fall back to the URL's text: a URL with no local path deletes
    // nothing and returns false.
    return !local.isEmpty() && QFile::remove(local);
}

// The installation is not emptied first, so panel 0 is added to whatever the store holds. The
// return value reports only whether that panel was taken. The description is set only when the
// store holds a facility.
bool PanelConnectionMgr::newFacility(QString name)
{
    EntityManager* store = EntityManager::instance();
    // The new installation, named, is one change.
    const EntityManager::ChangeBatch batch(store);
    auto* panel = new Panel(0, tr("Panel 1"), 1);
    const bool added = store->addEntity(panel, true);
    if (Facility* facility = store->getFacility())
        facility->setDescription(name);
    return added;
}

void PanelConnectionMgr::closeFacility()
{
    emptyModel();
}

bool PanelConnectionMgr::buildTemplate()
{
    return buildTemplate(Defines::MAX_LOOPS);
}

bool PanelConnectionMgr::buildTemplate(int loops)
{
    // The store keys at most MAX_LOOPS loops per panel; more would alias devices.
    if (loops < 0 || loops > Defines::MAX_LOOPS)
        qWarning() << Q_FUNC_INFO << "loops" << loops << "clamped to 0 ..." << int(Defines::MAX_LOOPS);
    // For example, -3 becomes 0, which builds no devices and no group members; a count past
    // MAX_LOOPS becomes MAX_LOOPS.
    loops = std::clamp(loops, 0, int(Defines::MAX_LOOPS));
    // The template's rules come in as one change.
    const ManeuverManager::ChangeBatch rulesBatch(ManeuverManager::instance());
    emptyModel();

    EntityManager* store = EntityManager::instance();
    const EntityManager::ChangeBatch batch(store);
    // The template's result is the panel's add alone; refusals of the elements added after it are
    // not reported.
    const bool result = store->addEntity(new Panel(0, padded(QStringLiteral("Panel 1")), 1), true);
    for (int i = 0; i < Defines::MAX_AREAS; ++i)
        store->addEntity(new Area(i, padded(QStringLiteral("Area %1").arg(i + 1)), 1), true);
    for (int z = 0; z < Defines::MAX_ZONES; ++z)
        store->addEntity(new Zone(z, padded(QStringLiteral("Zone %1").arg(z + 1)), z % Defines::MAX_AREAS, 1, 0), true);
    for (int loop = 0; loop < loops; ++loop) {
        for (int d = 0; d < Defines::MAX_DEVICES; ++d) {
            // Device classes alternate: device 0 is opto, device 1 is sounder, device 2 is opto
            // again, and so on. Devices are dealt over the zones in turn across all loops.
            const int eClass = d % 2 == 0 ? Defines::ELEMENTARY_TYPE_OPTO : Defines::ELEMENTARY_TYPE_SOUNDER;
            store->addEntity(new Device(loop, d, eClass, padded(QStringLiteral("Device %1.%2").arg(loop + 1).arg(d + 1)),
                                        (loop * Defines::MAX_DEVICES + d) % Defines::MAX_ZONES, 1, 0, { 0, 0 }, { 0, 0 }),
                             true);
        }
    }
    for (int g = 0; g < Defines::MAX_GROUPS; ++g) {
        store->addEntity(new Group(g, padded(QStringLiteral("Group %1").arg(g + 1)), 0, {}, 1), true);
        // Member "id g + 1" is a 1-based device address: the device described Device k.(g+1).
        for (int loop = 0; loop < loops; ++loop)
            store->addEntityInGroup(g, EntitySource(Defines::DEVICE, g + 1, 0, loop).toString(true, false, true, false));
    }
    for (int v = 0; v < Defines::MAX_VMODULES; ++v)
        store->addEntity(new VModule(v, padded(QStringLiteral("Virtual module %1").arg(v + 1)), 1), true);

    ManeuverManager* rules = ManeuverManager::instance();
    const QList<int> source{ Defines::DEVICE, 0, 0, 1 }; // Device 1.1
    const QList<int> target{ Defines::DEVICE, 0, 0, 2 }; // Device 1.2
    // The activate-all code is placed by Tools::setBits into an otherwise zero action word.
    const int activateAll = Tools::setBits(0, Effect::ActivateAll, 24, 8);
    for (int m = 0; m < Defines::MAX_MANEUVERS; ++m) {
        auto* maneuver = new Maneuver(m, 0, padded(QStringLiteral("Maneuver %1").arg(m + 1)), 1, Maneuver::Or);
        // The manager did not take this maneuver, so it is freed here. The same holds for the
        // cause and the effect below.
        if (!rules->addManeuver(maneuver))
            delete maneuver;
        // Cause m and effect m both belong to maneuver m. Every maneuver is triggered by the same
        // source device and acts on the same target device.
        auto* cause = new Cause(m, m, { 1, 1 }, source, 1, 0);
        if (!rules->addCause(cause))
            delete cause;
        auto* effect = new Effect(m, m, target, activateAll, 0);
        if (!rules->addEffect(effect))
            delete effect;
    }
    // Set only when the store holds a facility after the panel was added.
    if (Facility* facility = store->getFacility())
        facility->setDescription(QStringLiteral("Template"));
    return result;
}
