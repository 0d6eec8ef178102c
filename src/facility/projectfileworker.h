#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>

// The file half of one project-file job, run on the job's worker thread. It never touches
// the store or the rule tables: a save receives the finished document, a load hands the
// parsed document back.
class ProjectFileWorker : public QObject
{
    Q_OBJECT

public:
    // A save of document; compress scrambles the bytes.
    ProjectFileWorker(const QString &path, const QJsonObject &document, bool compress);
    // A load.
    explicit ProjectFileWorker(const QString &path);

public slots:
    void save();
    void load();

signals:
    void progress(int value);
    void saved(int status);
    void read(int status, const QJsonObject &document);

private:
    const QString path;
    const QJsonObject document;
    const bool compress = false;
};
