#pragma once

#include <QFuture>
#include <QJsonObject>
#include <QObject>
#include <QSharedPointer>
#include <QString>

#include "facility/projectfile.h"

// What a load hands to the starting thread: the parsed document, and its rules as the worker
// reads them after the hand-over (ready and empty unless the document was read).
struct LoadedDocument
{
    QJsonObject document;
    QFuture<RuleNodeRead> rules;
    // Whether the document is the parse of the text handed over by textToParse.
    bool parsedFromHandedText = false;
    // Why the file could not be opened or read.
    QString error;
};

// The file half of one project-file job, run on the job's worker thread. It never touches
// the store or the rule tables: a save receives the store's text and a copy of the rule
// tables and writes the rule node into place. A load hands its text over before parsing it
// (the starting thread reads the elements from it meanwhile), then the parsed document, then
// reads its rules into records while the starting thread stores the elements.
class ProjectFileWorker : public QObject
{
    Q_OBJECT

public:
    // A save of contents; compress scrambles the bytes.
    ProjectFileWorker(const QString &path, const ProjectFile::Contents &contents, bool compress);
    // A load.
    explicit ProjectFileWorker(const QString &path);

public slots:
    void save();
    void load();

signals:
    void progress(int value);
    // error: the reason a save failed.
    void saved(int status, const QString &error);
    // A load's text, handed over before it is parsed so that the starting thread can read it
    // meanwhile; only text that may be a JSON object, at most once per load.
    void textToParse(const QString &text);
    // loaded holds the document for Ok, else nothing; the receiver may move its contents out.
    void read(int status, const QSharedPointer<LoadedDocument> &loaded);

private:
    const QString path;
    const ProjectFile::Contents contents;
    const bool compress = false;
};
