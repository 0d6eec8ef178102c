#pragma once

#include <QJsonObject>
#include <QObject>
#include <QSharedPointer>
#include <QString>

#include "entities/entitymanager.h"
#include "maneuvers/maneuvermanager.h"
#include "maneuvers/rulerecords.h"

#include <memory>

class ProjectFileWorker;
class QThread;
struct LoadedDocument;

// An installation read in full into stores of its own, to take the place of the store and the
// rule tables in one step. Once in place, it holds what it replaced.
struct StagedInstallation
{
    std::unique_ptr<EntityManager::Staged> elements;
    std::unique_ptr<ManeuverManager::Staged> rules;
    // Why the installation read may not take the place of the open one, naming the entry of
    // the document; empty when it may. Kept to be deleted on the thread its objects belong to.
    QString refusal;
    // What the read left out, told to the installer once the installation is open.
    QString leftOut;

    // What the installer is told of this read: why it was refused, else what it left out.
    QString told() const { return refusal.isEmpty() ? leftOut : refusal; }
};

// Loads and saves the project file of one installation. The builder stays on the thread
// that starts it, the store's: the file work (read, unscramble, parse / serialise, scramble,
// write) runs on worker threads, and a load's installation is read there into stores of its
// own, so the store and the rule tables are only ever touched by the starting thread, which
// puts a loaded installation in their place in one step. One builder serves one operation
// and ends with exactly one finished.
class EntityBuilder : public QObject
{
    Q_OBJECT

public:
    enum Status {
        Ok = 0,
        ErrorReadingFile = 1,
        ErrorWritingFile = 2,
        ErrorProcessingData = 3,
        ConstrainVersion = 4,
        DifferentVersion = 5,
        GreaterVersion = 6,
        PendingOperation = 7
    };
    Q_ENUM(Status)

    explicit EntityBuilder(QObject *parent = nullptr);
    ~EntityBuilder() override;

    // Starts a load: Ok when started, PendingOperation (and nothing else) when this builder
    // already has an operation. The outcome arrives with finished.
    Status fromFile(const QString &path);
    // Starts a save: the store and the rule tables are taken at once on the calling thread;
    // false when this builder already has an operation. A path without ".ktc" anywhere is written
    // as path + ".ktc".
    bool toFile(const QString &path, bool compress);
    // Why the finished operation could not open, read or write its file; empty otherwise.
    QString errorString() const { return error; }

    bool isBusy() const { return busy; }

    // Compares the version the loaded facility was saved with against the running one.
    static Status checkVyrVersion();
    // Replaces the store and the rule tables by a parsed project document and judges its
    // version: the version fault when there is one, else Ok when both readers accepted the
    // document, else ErrorProcessingData.
    // *told, when given, gets what stage tells of the document.
    static Status applyDocument(const QJsonObject &document, QString *told = nullptr);
    // Decodes project-file bytes and applies them; bytes that are no project document give
    // ErrorProcessingData and leave the store and the rule tables as they were.
    static Status processBytes(const QByteArray &bytes, QString *told = nullptr);
    // Reads a parsed project document (its elements from readAhead when given, what
    // EntityManager::readAhead read of the text it was parsed from; the members of its rule node
    // rulesAhead holds from there, read as the document was parsed) into an installation whose
    // objects then belong to owner; its rules are read on a job thread meanwhile. Null when the
    // document does not hold a whole installation (*told, when given, then says which part it
    // lacks); refused when it names what it cannot hold. *told, when given, gets
    // StagedInstallation::told of a document read. Any thread.
    static std::unique_ptr<StagedInstallation> stage(const QJsonObject &document,
                                                     EntityManager::PlainDocument *readAhead, QThread *owner,
                                                     QString *told = nullptr,
                                                     const RuleMembersRead &rulesAhead = RuleMembersRead());

signals:
    void progress(int value);
    void finished(EntityBuilder::Status status);

private slots:
    void onSaved(int status, const QString &error);
    void onRead(int status, const QSharedPointer<LoadedDocument> &loaded);
    void onProgress(int value);

private:
    // Runs job on one of the job threads; the worker's answer comes back queued.
    void startWorker(ProjectFileWorker *worker, void (ProjectFileWorker::*job)());
    // Puts staged in place of the store and the rule tables, both in one go with nothing run
    // between, and judges the loaded version; null or refused staged: ErrorProcessingData,
    // nothing replaced. Afterwards staged holds what it replaced.
    static Status replaceWith(StagedInstallation *staged, EntityBuilder *reporter);

    bool compress = false;
    QString path;
    bool busy = false;
    QString error;
};
