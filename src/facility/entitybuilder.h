#pragma once

#include <QFuture>
#include <QJsonObject>
#include <QObject>
#include <QSharedPointer>
#include <QString>

#include "entities/entitymanager.h"
#include "maneuvers/rulerecords.h"

#include <memory>

class ProjectFileWorker;
struct LoadedDocument;

// Loads and saves the project file of one installation. The builder stays on the thread
// that starts it: only the file work (read, unscramble, parse / serialise, scramble, write)
// runs on a worker thread, so the store and the rule tables are only ever touched by the
// starting thread. One builder serves one operation and ends with exactly one finished.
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
    static Status applyDocument(const QJsonObject &document);
    // Decodes project-file bytes and applies them; bytes that are no project document give
    // ErrorProcessingData and leave the store and the rule tables as they were.
    static Status processBytes(const QByteArray &bytes);

signals:
    void progress(int value);
    void finished(EntityBuilder::Status status);

private slots:
    void onSaved(int status, const QString &error);
    void onTextToParse(const QString &text);
    void onRead(int status, const QSharedPointer<LoadedDocument> &loaded);
    void onProgress(int value);

private:
    // Runs job on one of the job threads; the worker's answer comes back queued.
    void startWorker(ProjectFileWorker *worker, void (ProjectFileWorker::*job)());
    // rules may still be being read: the elements are read meanwhile, and the rules are waited
    // for before anything returns to the event loop, so no one sees the one without the other.
    // readAhead, when given, is what EntityManager::readAhead read of the text that document
    // was parsed from: it is stored instead of reading the document's elements again.
    static Status applyDocument(const QJsonObject &document, const QFuture<RuleNodeRead> &rules,
                                EntityBuilder *reporter, EntityManager::PlainDocument *readAhead);

    bool compress = false;
    QString path;
    bool busy = false;
    QString error;
    // A load's elements, read from its text while the worker parses it.
    std::shared_ptr<EntityManager::PlainDocument> readAhead;
};
