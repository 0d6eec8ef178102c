/*
 * A single process-wide object that QML screens call for the installation store, the element kinds
 * and the workbook and report jobs. Most methods hand their arguments unchanged to
 * EntityStoreActions, to the store, or to a static of Device, Panel or Group. The add, update and
 * duplicate calls pass a pointer to lastAddRefusal, so the store writes its reason there and
 * addRefusal reads it back. Each file job is created by newJob, which relays its progress and
 * finished signals through the bridge, records the job's file error and deletes the job once it
 * finishes.
 */
#include "facility/entitymgrbridge.h"

#include <QDebug>
#include <QQmlEngine>
#include <QQmlFile>

#include <memory>

#include "comm/linksupport.h"
#include "comm/serialpanelconnection.h"
#include "comm/serialportfinder.h"
#include "core/entitysource.h"
#include "core/filesave.h"
#include "entities/device.h"
#include "entities/entitymanager.h"
#include "entities/panel.h"
#include "facility/entitystoreactions.h"
#include "facility/pdfmgr.h"
#include "facility/xlsxmgr.h"
#include "maneuvers/ruleplacement.h"

EntityMgrBridge::EntityMgrBridge(QObject *parent) : QObject(parent)
{
    // Connected once here, so a result of any findCommPorts call reaches every listener of
    // commPortsFound.
    connect(SerialPortFinder::instance(), &SerialPortFinder::found, this, &EntityMgrBridge::commPortsFound);
}

EntityMgrBridge *EntityMgrBridge::instance()
{
    // A function-local static is created on the first call, with initialisation that C++ makes
    // thread-safe. It is never deleted, so the pointer stays valid for the rest of the process.
    static EntityMgrBridge *bridge = new EntityMgrBridge();
    return bridge;
}

QObject *EntityMgrBridge::provider(QQmlEngine *, QJSEngine *)
{
    EntityMgrBridge *bridge = instance();
    // Otherwise the engine deletes it with itself and instance() would dangle.
    QQmlEngine::setObjectOwnership(bridge, QQmlEngine::CppOwnership);
    return bridge;
}

bool EntityMgrBridge::addEntity(const QJsonObject &object)
{
    // lastAddRefusal is passed as the refusal out-parameter, and addRefusal returns whatever the
    // store last wrote there.
    return EntityStoreActions::addEntity(object, &lastAddRefusal);
}

bool EntityMgrBridge::addEntities(const QJsonArray &records)
{
    return EntityStoreActions::addEntities(records, &lastAddRefusal);
}

bool EntityMgrBridge::updateEntity(const QString &source, const QJsonObject &record)
{
    return EntityStoreActions::updateEntity(source, record, &lastAddRefusal);
}

bool EntityMgrBridge::updateEntity(const QString &source, const QJsonObject &record, const QJsonArray &along)
{
    return EntityStoreActions::updateEntity(source, record, along, &lastAddRefusal);
}

QJsonObject EntityMgrBridge::getEntity(const QString &src)
{
    // With withAddress set, the JSON also carries id, entityType and panel, so a screen can
    // address the element again. The panel is -1 for top-level kinds and the facility.
    return EntityStoreActions::getEntity(src, true);
}

int EntityMgrBridge::installationPanel() const
{
    // This is the same panel that removeEntities places the rules on after a removal.
    return RulePlacement::rulesPanel();
}

QJsonObject EntityMgrBridge::getDefaultPanel()
{
    return EntityStoreActions::getDefaultPanel();
}

int EntityMgrBridge::setFlags(Defines::EntityType entityType, const QJsonObject &obj)
{
    return EntityStoreActions::setFlags(entityType, obj);
}

QJsonObject EntityMgrBridge::getFlags(Defines::EntityType entityType, int flags)
{
    return EntityStoreActions::getFlags(entityType, flags);
}

QString EntityMgrBridge::getDeviceIcon(int type)
{
    return EntityStoreActions::getDeviceIcon(type);
}

int EntityMgrBridge::getFreeId(Defines::EntityType type, int min, int panel, int loop)
{
    return EntityStoreActions::getFreeId(type, min, panel, loop);
}

int EntityMgrBridge::getFreeId(Defines::EntityType type, int min, int panel)
{
    return EntityStoreActions::getFreeId(type, min, panel);
}

int EntityMgrBridge::getFreeId(Defines::EntityType type, int min)
{
    return EntityStoreActions::getFreeId(type, min);
}

int EntityMgrBridge::getFreeId(Defines::EntityType type)
{
    return EntityStoreActions::getFreeId(type);
}

bool EntityMgrBridge::isIdFree(Defines::EntityType type, int id, int panel, int loop)
{
    return EntityStoreActions::isIdFree(type, id, panel, loop);
}

bool EntityMgrBridge::isIdFree(Defines::EntityType type, int id, int panel)
{
    return EntityStoreActions::isIdFree(type, id, panel);
}

bool EntityMgrBridge::isIdFree(Defines::EntityType type, int id)
{
    return EntityStoreActions::isIdFree(type, id);
}

Group::GroupErrorCodes EntityMgrBridge::addEntityInGroup(int groupId, const QString &source)
{
    return EntityStoreActions::addEntityInGroup(groupId, source);
}

Group::GroupErrorCodes EntityMgrBridge::removeEntityInGroup(int groupId, const QString &source)
{
    return EntityStoreActions::removeEntityInGroup(groupId, source);
}

bool EntityMgrBridge::removeEntity(const QString &source)
{
    return EntityStoreActions::removeEntity(source);
}

bool EntityMgrBridge::removeEntities(const QStringList &sources)
{
    return EntityStoreActions::removeEntities(sources);
}

QJsonObject EntityMgrBridge::rulesRemovedWith(const QStringList &sources)
{
    const EntityStoreActions::Removal removal = EntityStoreActions::rulesRemovedWith(sources);
    // The causes and effects counts are sizes of the orphaned rule lists. The held and
    // emptiedLoops counts come as rulesRemovedWith computed them, and nothing is removed here.
    return {{QStringLiteral("causes"), int(removal.rules.causes.size())},
            {QStringLiteral("effects"), int(removal.rules.effects.size())},
            {QStringLiteral("held"), removal.held},
            {QStringLiteral("emptiedLoops"), removal.emptiedLoops}};
}

QString EntityMgrBridge::groupErrorToString(Group::GroupErrorCodes error)
{
    return Group::errorToString(error);
}

bool EntityMgrBridge::duplicateEntity(const QString &source, const QString &destination, int count)
{
    return EntityStoreActions::duplicateEntity(source, destination, count, &lastAddRefusal);
}

bool EntityMgrBridge::duplicateEntity(const QString &source, const QString &destination)
{
    // A duplicate without a count makes one copy.
    return duplicateEntity(source, destination, 1);
}

int EntityMgrBridge::getCounter(Defines::EntityType type)
{
    return EntityManager::instance()->getCounter(type);
}

int EntityMgrBridge::getDeviceCount(int panel, int loop)
{
    return EntityManager::instance()->getDeviceCount(panel, loop);
}

QString EntityMgrBridge::toHumanReadable(const QString &source)
{
    return EntitySource(source).toDisplayString(true);
}

Defines::EntityType EntityMgrBridge::getTypeFromJson(const QJsonObject &json)
{
    return EntityManager::getTypeFromJson(json);
}

QString EntityMgrBridge::classToString(Defines::ElementaryType eClass)
{
    return Device::classToString(eClass);
}

QString EntityMgrBridge::compositeToString(Defines::CompositeType type)
{
    return Device::compositeToString(type);
}

int EntityMgrBridge::compositeToIds(Defines::CompositeType type)
{
    return Device::compositeToIds(type);
}

QString EntityMgrBridge::slotToString(Defines::PanelSlot slot)
{
    return Panel::slotToString(slot);
}

bool EntityMgrBridge::resetPanelSlots(int id)
{
    EntityManager *store = EntityManager::instance();
    Panel *panel = store->getPanel(id);
    // An unknown id gives false without touching the store.
    if (!panel)
        return false;
    // Through the store's own entry, so that the reset is told as a change, and not at all when
    // the blocks held their defaults already.
    const std::unique_ptr<Panel> reset(static_cast<Panel *>(panel->clone()));
    reset->resetSlots();
    return store->updateEntity(panel, reset->toJson());
}

QStringList EntityMgrBridge::searchCommPorts()
{
    return SerialPanelConnection::availablePorts();
}

void EntityMgrBridge::findCommPorts()
{
    SerialPortFinder::instance()->find();
}

bool EntityMgrBridge::validHost(const QString &text)
{
    return LinkSupport::hostNameValid(text);
}

QString EntityMgrBridge::targetPath(const QUrl &url, const QString &extension)
{
    // This is empty for a URL that is neither a local file nor a resource, and such a URL is then
    // used as its full text.
    QString path = QQmlFile::urlToLocalFileOrQrc(url);
    if (path.isEmpty())
        path = url.toString();
    return extension.isEmpty() ? path : filesave::withExtension(path, extension);
}

namespace {
// Only the workbook's job tells why it failed.
QString fileErrorOf(const XlsxMgr *job)
{
    // An XlsxMgr pointer picks this overload, so a workbook job's file error is reported.
    return job->errorString();
}
// Any other job, such as PdfMgr, converts to a QObject pointer and lands here, so lastFileError is
// cleared when it finishes.
QString fileErrorOf(const QObject *)
{
    return QString();
}
} // namespace

template<typename Job>
Job *EntityMgrBridge::newJob(bool relayData)
{
    // The job has no parent; the deleteLater connection below is what frees it.
    auto *job = new Job();
    connect(job, &Job::progress, this, &EntityMgrBridge::progress);
    // This lambda is connected before deleteLater, and deleteLater only defers the deletion
    // anyway, so the job is still alive when its errorString is read.
    connect(job, &Job::finished, this, [this, job](typename Job::Status status) {
        lastFileError = fileErrorOf(job);
        emit finished(int(status));
    });
    // Only the exports relay dataAvailable; an import passes false.
    if (relayData)
        connect(job, &Job::dataAvailable, this, &EntityMgrBridge::dataAvailable);
    connect(job, &Job::finished, job, &QObject::deleteLater);
    return job;
}

bool EntityMgrBridge::exportXlsx(const QUrl &url)
{
    XlsxMgr *job = newJob<XlsxMgr>(true);
    // An empty URL reaches the job as an empty path, with no extension added.
    if (url.isEmpty())
        return job->toFile(QString());
    const QString path = targetPath(url, QStringLiteral(".xlsx"));
    qDebug() << Q_FUNC_INFO << path << url.toString();
    return job->toFile(path);
}

bool EntityMgrBridge::importXlsx(const QUrl &url, const QByteArray &ba)
{
    XlsxMgr *job = newJob<XlsxMgr>(false);
    connect(job, &XlsxMgr::rowsLeftOut, this, &EntityMgrBridge::rowsLeftOut);
    connect(job, &XlsxMgr::importNotes, this, &EntityMgrBridge::importNotes);
    // The buffer is used only when no URL is given. If both a URL and bytes are given, the URL is
    // read and the bytes are ignored.
    if (url.isEmpty() && !ba.isEmpty()) {
        job->setBuffer(ba);
        return job->fromFile(QString());
    }
    // No extension is added on import, so the chosen file is read by its own name.
    const QString path = targetPath(url, QString());
    qDebug() << Q_FUNC_INFO << path << url.toString();
    return job->fromFile(path);
}

bool EntityMgrBridge::importXlsx(const QUrl &url)
{
    return importXlsx(url, QByteArray());
}

bool EntityMgrBridge::exportPdf(const QUrl &url)
{
    PdfMgr *job = newJob<PdfMgr>(true);
    // Without a URL, generate gets an empty path and false; with one, it gets the path with ".pdf"
    // and true.
    if (url.isEmpty())
        return job->generate(QString(), false);
    const QString path = targetPath(url, QStringLiteral(".pdf"));
    qDebug() << Q_FUNC_INFO << path << url.toString();
    return job->generate(path, true);
}
