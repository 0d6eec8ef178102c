#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <mutex>
#include <utility>

#include "facility/entitybuilder.h"
#include "facility/projectfile.h"

class QThread;

// What a load hands to the starting thread: the installation read in full, ready to take the
// place of the store and the rule tables (null unless the document was read and whole), and
// why the file could not be opened or read.
struct LoadedDocument
{
    std::unique_ptr<StagedInstallation> installation;
    QString error;
};

// The threads that run the file half of the jobs. They are kept once started: a new thread
// costs its start and, worse, grows its memory from nothing for every document it parses.
QThreadPool *projectFileThreads();

// Work given to another job thread whose result its taker runs itself when no thread has
// started it yet: a wait for it never stalls a pool whose threads all wait.
template <typename T>
class SharedWork
{
public:
    static std::shared_ptr<SharedWork> start(std::function<T()> work)
    {
        auto shared = std::make_shared<SharedWork>(std::move(work));
        projectFileThreads()->start([shared] { shared->result(); });
        return shared;
    }

    explicit SharedWork(std::function<T()> work)
        : work(std::move(work))
    {
    }

    // Runs the work unless it has run or is running, then waits for it.
    T &result()
    {
        std::call_once(once, [this] {
            value = work();
            work = nullptr;
        });
        return value;
    }

private:
    std::once_flag once;
    std::function<T()> work;
    T value;
};

// The file half of one project-file job, run on one of the job threads. It never touches the
// store or the rule tables: a save receives the store's text and a copy of the rule tables and
// writes the rule node into place. A load reads the elements from the file's text on another
// job thread while this one parses it, reads the rules into records, and reads both into an
// installation of its own whose objects it hands to the starting thread.
class ProjectFileWorker : public QObject
{
    Q_OBJECT

public:
    // A save of contents; compress scrambles the bytes.
    ProjectFileWorker(const QString &path, const ProjectFile::Contents &contents, bool compress);
    // A load; owner is the thread the read installation is handed to, the store's.
    ProjectFileWorker(const QString &path, QThread *owner);

public slots:
    void save();
    void load();

signals:
    void progress(int value);
    // error: the reason a save failed.
    void saved(int status, const QString &error);
    // loaded holds the installation for a document read whole; the receiver may move it out.
    void read(int status, const QSharedPointer<LoadedDocument> &loaded);

private:
    const QString path;
    const ProjectFile::Contents contents;
    const bool compress = false;
    QThread *const owner = nullptr;
};
