#include "facility/entitybuilder.h"

#include <QDateTime>
#include <QDebug>
#include <QThread>
#include <QThreadPool>
#include <QVersionNumber>

#include "core/defines.h"
#include "core/tools.h"
#include "entities/entitymanager.h"
#include "entities/facility.h"
#include "facility/documentparse.h"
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

void EntityBuilder::startWorker(ProjectFileWorker *worker, void (ProjectFileWorker::*job)())
{
    connect(worker, &ProjectFileWorker::progress, this, &EntityBuilder::onProgress, Qt::QueuedConnection);
    connect(worker, &ProjectFileWorker::saved, this, &EntityBuilder::onSaved, Qt::QueuedConnection);
    connect(worker, &ProjectFileWorker::read, this, &EntityBuilder::onRead, Qt::QueuedConnection);
    // The worker handles no events: it is only called and deleted on the job's thread.
    worker->moveToThread(nullptr);
    projectFileThreads()->start([worker, job] {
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
    startWorker(new ProjectFileWorker(path, thread()), &ProjectFileWorker::load);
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

void EntityBuilder::onRead(int status, const QSharedPointer<LoadedDocument> &loaded)
{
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
    const std::unique_ptr<StagedInstallation> staged = std::move(loaded->installation);
    emit finished(replaceWith(staged.get(), this));
}

EntityBuilder::Status EntityBuilder::applyDocument(const QJsonObject &document, QString *told)
{
    const std::unique_ptr<StagedInstallation> staged = stage(document, nullptr, QThread::currentThread(), told);
    return replaceWith(staged.get(), nullptr);
}

std::unique_ptr<StagedInstallation> EntityBuilder::stage(const QJsonObject &document,
                                                         EntityManager::PlainDocument *readAhead, QThread *owner,
                                                         QString *told, const RuleMembersRead &rulesAhead)
{
    // A document that would be read only in part is refused before anything is read: a
    // refused file leaves the installation as it was. Whether the rules are whole is asked of
    // the document itself, as their reader will answer it.
    // A node of another type is named first: null panels, say, would be told as no rule list.
    const QString nodesFault = EntityManager::nodesFault(document);
    const bool holdsElements = EntityManager::holdsInstallation(document);
    if (!nodesFault.isEmpty() || !holdsElements || !ManeuverManager::holdsRules(document)) {
        qWarning() << Q_FUNC_INFO << "refused: the document does not hold a whole installation";
        // The installer sees why, not only the log.
        if (told)
            *told = !nodesFault.isEmpty() ? nodesFault
                  : holdsElements         ? tr("The file holds no rule list.")
                                          : tr("The file holds no element list.");
        return nullptr;
    }
    using StagedRules = std::unique_ptr<ManeuverManager::Staged>;
    const auto rules = SharedWork<StagedRules>::start([document, owner, rulesAhead] {
        return ManeuverManager::stage(ManeuverManager::readRuleNode(document, &rulesAhead), document.size(), owner);
    });
    auto staged = std::make_unique<StagedInstallation>();
    staged->elements = EntityManager::stage(document, readAhead, owner);
    staged->rules = std::move(rules->result());
    // Records that name another panel are refused whole: a panel would take them as its own.
    // So is a file with an element or a rule the installation cannot keep.
    staged->refusal = staged->elements->refusal();
    staged->leftOut = staged->elements->leftOut().join(QLatin1Char('\n'));
    if (staged->refusal.isEmpty() && staged->rules)
        staged->refusal = staged->rules->refusal();
    if (!staged->refusal.isEmpty())
        qWarning().noquote() << Q_FUNC_INFO << "refused:" << staged->refusal;
    // An open file tells what it left out through the same text a refused one tells why.
    if (told)
        *told = staged->told();
    return staged;
}

EntityBuilder::Status EntityBuilder::replaceWith(StagedInstallation *staged, EntityBuilder *reporter)
{
    const auto report = [reporter](int value) {
        if (reporter)
            emit reporter->progress(value);
    };
    if (!staged || !staged->refusal.isEmpty()) {
        report(70);
        report(99);
        return ErrorProcessingData;
    }
    // Both in place before any listener hears of either: no one sees the new elements with
    // the old rules.
    EntityManager *store = EntityManager::instance();
    ManeuverManager *rules = ManeuverManager::instance();
    store->takeStaged(*staged->elements);
    rules->takeStaged(*staged->rules);
    store->announceTaken(*staged->elements);
    report(70);
    rules->announceTaken(*staged->rules);
    report(99);
    // What was replaced goes a slice at a time: at once it would hold up this thread again.
    // The allocator gives its pages back after that, not meanwhile: its trim holds the lock
    // every delete here waits for.
    Tools::deleteInSlices(staged->elements->release() + staged->rules->release(), &Tools::releaseFreedMemory);
    return checkVyrVersion();
}

EntityBuilder::Status EntityBuilder::processBytes(const QByteArray &bytes, QString *told)
{
    QJsonObject document;
    QByteArray parsedBytes;
    QString refusal;
    if (!ProjectFile::decode(bytes, &document, ProjectFile::Step(), [&](const QByteArray &text) { parsedBytes = text; },
                             ProjectFile::PartHook(), &refusal)) {
        if (told)
            *told = refusal;
        return ErrorProcessingData;
    }
    // Read as a load reads its file, so that both come to the same installation.
    const QString parsedText = DocumentParse::objectText(parsedBytes);
    const std::shared_ptr<EntityManager::PlainDocument> elements =
        parsedText.isNull() ? nullptr : EntityManager::readAhead(parsedText, true);
    const std::unique_ptr<StagedInstallation> staged =
        stage(document, elements.get(), QThread::currentThread(), told);
    return replaceWith(staged.get(), nullptr);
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
