#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>

class QThread;

// Takes the installation to an xlsx workbook and back. One object per operation: the caller
// connects finished to deleteLater. With a file name the file work runs on a thread of its
// own; the installation, settings and translator are only touched on the calling thread
// (the export's values are taken before the thread starts, the import's cell tables are
// applied after it ends). An empty file name runs everything at once: the export hands its
// bytes to dataAvailable, the import reads the bytes given to setBuffer.
class XlsxMgr : public QObject
{
    Q_OBJECT

public:
    enum Status { Ok = 0, ErrorReadingFile = 1, ErrorWritingFile = 2, ErrorProcessingData = 3, InvalidFile = 4 };
    Q_ENUM(Status)

    explicit XlsxMgr(QObject *parent = nullptr);
    ~XlsxMgr() override;

    // False while an operation runs. With a file name true once started; without, whether
    // the operation ended Ok.
    bool toFile(const QString &fileName);
    bool fromFile(const QString &fileName);
    void setBuffer(const QByteArray &ba) { data = ba; }
    bool isBusy() const { return busy; }
    // Why the finished operation could not read, write or take its file; empty otherwise.
    QString errorString() const { return reason; }

signals:
    void progress(int value);
    void finished(XlsxMgr::Status status);
    void dataAvailable(QByteArray ba);
    // Before finished of an import that ended Ok but left something out (each is in the log
    // too): counts, by kind, as XlsxImport::Result::countsByName names them, and entries
    // naming every one by sheet, row and reason, in the interface's language.
    void rowsLeftOut(const QVariantMap &counts, const QStringList &entries);
    // Before finished of an import that ended Ok, whatever it left out: what else the installer
    // is told of it, a sentence each, in the interface's language: the settings kept from the
    // open installation (XlsxImport::Result::keptNote), and the rules of a maneuver the
    // installation does not hold, which no maneuver screen shows (the workbook's hidden rows of
    // them; ManeuverManager::rulesNotShownNote, as an open and a download tell them).
    void importNotes(const QStringList &notes);

private:
    struct Job;
    bool start(const std::shared_ptr<Job> &job);
    void complete(const std::shared_ptr<Job> &job);
    Status applyImport(Job &job);

    QByteArray data;
    QString fileName;
    QString reason;
    bool busy = false;
    QPointer<QThread> thread;
};

Q_DECLARE_METATYPE(XlsxMgr::Status)
