#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "facility/pdfreport.h"

class QImage;
class QThread;

// Prints the installation as a PDF report. One object per report: the caller connects
// finished to deleteLater. The report's content is read from the installation on the calling
// thread, a piece at a time between turns of its event loop; with a file name a thread of its
// own then draws the pieces and writes the PDF, which replaces the file only when complete.
// Without a file name nothing is printed: the HTML made from the content goes to
// dataAvailable and everything has happened when generate returns.
class PdfMgr : public QObject
{
    Q_OBJECT

public:
    enum Status { Ok = 0, ErrorWritingFile = 2 };
    Q_ENUM(Status)

    explicit PdfMgr(QObject *parent = nullptr);
    ~PdfMgr() override;

    // False while a report is being made.
    bool generate(const QString &fileName, bool withLogo);
    bool isBusy() const { return busy; }

signals:
    void progress(int value);
    void finished(PdfMgr::Status status);
    void dataAvailable(QByteArray ba);

private:
    void showProgress(const pdfreport::Piece &piece);
    void print(QList<pdfreport::Content> contents, const QImage &logo, const QString &name);
    void complete(Status status);

    int shownProgress = 0;

    bool busy = false;
    QString fileName;
    QByteArray data;
    QPointer<QThread> thread;
};

Q_DECLARE_METATYPE(PdfMgr::Status)
