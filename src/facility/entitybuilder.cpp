#include "facility/entitybuilder.h"

#include <QDateTime>
#include <QDebug>
#include <QThreadPool>
#include <QVersionNumber>

#include "core/defines.h"
#include "core/tools.h"
#include "entities/entitymanager.h"
#include "entities/facility.h"
#include "facility/projectfile.h"
#include "facility/projectfileworker.h"
#include "maneuvers/maneuvermanager.h"

EntityBuilder::EntityBuilder(QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<EntityBuilder::Status>();
    qRegisterMetaType<RuleNodeRead>();
    qRegisterMetaType<QSharedPointer<LoadedDocument>>();
}

EntityBuilder::~EntityBuilder()
{
    qDebug() << QDateTime::currentMSecsSinceEpoch() << Q_FUNC_INFO;
}

namespace {

// The threads that run the file half of the jobs. They are kept once started: a new thread
// costs its start and, worse, grows its memory from nothing for every document it parses.
QThreadPool *jobThreads()
{
    static QThreadPool pool;
    static const bool configured = [] {
        pool.setExpiryTimeout(-1);
        pool.setMaxThreadCount(4);
        return true;
    }();
    Q_UNUSED(configured);
    return &pool;
}

} // namespace

void EntityBuilder::startWorker(ProjectFileWorker *worker, void (ProjectFileWorker::*job)())
{
    connect(worker, &ProjectFileWorker::progress, this, &EntityBuilder::onProgress, Qt::QueuedConnection);
    connect(worker, &ProjectFileWorker::saved, this, &EntityBuilder::onSaved, Qt::QueuedConnection);
    connect(worker, &ProjectFileWorker::textToParse, this, &EntityBuilder::onTextToParse, Qt::QueuedConnection);
    connect(worker, &ProjectFileWorker::read, this, &EntityBuilder::onRead, Qt::QueuedConnection);
    // The worker handles no events: it is only called and deleted on the job's thread.
    worker->moveToThread(nullptr);
    jobThreads()->start([worker, job] {
        (worker->*job)();
        delete worker;
    });
}

EntityBuilder::Status EntityBuilder::fromFile(const QString &path)
{
    if (busy)
        return PendingOperation;
    busy = true;
    this->path = path;
    startWorker(new ProjectFileWorker(path), &ProjectFileWorker::load);
    return Ok;
}

bool EntityBuilder::toFile(const QString &path, bool compress)
{
    if (busy)
        return false;
    busy = true;
    this->path = path;
    this->compress = compress;
    // The store and the rule tables are read here, on their own thread: the store written
    // as text, the tables copied. The worker writes the rule node into place, scrambles and
    // writes the file.
    startWorker(new ProjectFileWorker(path, ProjectFile::takeContents(), compress), &ProjectFileWorker::save);
    return true;
}

void EntityBuilder::onProgress(int value)
{
    emit progress(value);
}

void EntityBuilder::onSaved(int status, const QString &error)
{
    busy = false;
    this->error = error;
    emit finished(Status(status));
}

void EntityBuilder::onTextToParse(const QString &text)
{
    // Only read here: whether it is stored is decided by the parsed document, once the same
    // text has been parsed.
    readAhead = EntityManager::readAhead(text, true);
}

void EntityBuilder::onRead(int status, const QSharedPointer<LoadedDocument> &loaded)
{
    std::shared_ptr<EntityManager::PlainDocument> elements = std::move(readAhead);
    error = loaded->error;
    // The load leaves busy set: a builder serves one operation.
    if (status == ErrorReadingFile) {
        emit finished(ErrorReadingFile);
        return;
    }
    if (status != Ok) {
        // No project document: the installation stays as it was and no version is judged.
        emit progress(70);
        emit progress(99);
        emit finished(Status(status));
        return;
    }
    LoadedDocument taken = std::move(*loaded);
    const bool storesElements = taken.parsedFromHandedText && elements;
    const Status applied = applyDocument(taken.document, taken.rules, this, storesElements ? elements.get() : nullptr);
    // Once stored, what was read ahead holds no element, only objects of the text.
    std::shared_ptr<EntityManager::PlainDocument> spent;
    if (storesElements && applied != ErrorProcessingData)
        spent = std::move(elements);
    // The document, the rule records and those objects are thousands of small parts: they are
    // freed on a job thread (or by the worker, if it lets go last), not on this one.
    jobThreads()->start([taken = std::move(taken), spent = std::move(spent)]() mutable {
        taken = LoadedDocument();
        spent.reset();
        Tools::releaseFreedMemory();
    });
    emit finished(applied);
}

EntityBuilder::Status EntityBuilder::applyDocument(const QJsonObject &document)
{
    return applyDocument(document, QtFuture::makeReadyFuture(ManeuverManager::readRuleNode(document)), nullptr,
                         nullptr);
}

EntityBuilder::Status EntityBuilder::applyDocument(const QJsonObject &document, const QFuture<RuleNodeRead> &rules,
                                                   EntityBuilder *reporter, EntityManager::PlainDocument *readAhead)
{
    // A document that would be read only in part is refused before the store or the rule
    // tables are cleared: a refused file leaves the installation as it was. Whether the rules
    // are whole is asked of the document itself, as their reader will answer it.
    if (!EntityManager::holdsInstallation(document) || !ManeuverManager::holdsRules(document)) {
        qWarning() << Q_FUNC_INFO << "refused: the document does not hold a whole installation";
        if (reporter) {
            emit reporter->progress(70);
            emit reporter->progress(99);
        }
        return ErrorProcessingData;
    }
    if (readAhead)
        EntityManager::instance()->entitiesFromReadAhead(*readAhead);
    else
        EntityManager::instance()->entitiesFromJson(document);
    if (reporter)
        emit reporter->progress(70);
    ManeuverManager::instance()->storeRuleNode(rules, document.size());
    if (reporter)
        emit reporter->progress(99);
    return checkVyrVersion();
}

EntityBuilder::Status EntityBuilder::processBytes(const QByteArray &bytes)
{
    QJsonObject document;
    QString parsedText;
    if (!ProjectFile::decode(bytes, &document, ProjectFile::Step(),
                             [&](const QString &text) { parsedText = text; }))
        return ErrorProcessingData;
    // Read as a load reads its file, so that both come to the same installation.
    const std::shared_ptr<EntityManager::PlainDocument> elements =
        parsedText.isNull() ? nullptr : EntityManager::readAhead(parsedText, true);
    return applyDocument(document, QtFuture::makeReadyFuture(ManeuverManager::readRuleNode(document)), nullptr,
                         elements.get());
}

EntityBuilder::Status EntityBuilder::checkVyrVersion()
{
    // The version the file was written with, as read from it; the facility's JSON always
    // carries the running version and would pass every file.
    const Facility *facility = EntityManager::instance()->getFacility();
    const QVersionNumber saved = QVersionNumber::fromString(facility ? facility->getVersion() : QString());
    const QVersionNumber current = QVersionNumber::fromString(Defines::SW_VERSION);
    const QVersionNumber oldest = QVersionNumber::fromString(Defines::SW_VERSION_CONSTRAIN);
    qDebug() << Q_FUNC_INFO << "saved with version" << saved.toString() << "current version" << current.toString()
             << "incompatible version:" << oldest.toString();
    if (QVersionNumber::compare(saved, oldest) <= 0)
        return ConstrainVersion;
    if (QVersionNumber::compare(saved, current) > 0)
        return GreaterVersion;
    if (QVersionNumber::compare(saved, current) < 0)
        return DifferentVersion;
    return Ok;
}
