#include "facility/projectfileworker.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>

#include "facility/documentparse.h"
#include "facility/entitybuilder.h"
#include "facility/projectfile.h"
#include "maneuvers/maneuvermanager.h"

ProjectFileWorker::ProjectFileWorker(const QString &path, const ProjectFile::Contents &contents, bool compress)
    : path(path)
    , contents(contents)
    , compress(compress)
{
}

ProjectFileWorker::ProjectFileWorker(const QString &path, QThread *owner)
    : path(path)
    , owner(owner)
{
}

QThreadPool *projectFileThreads()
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

void ProjectFileWorker::save()
{
    bool opened = false;
    const auto step = [this, &opened](int value) {
        opened = opened || value == 10;
        emit progress(value);
    };
    // Written once, under its final name: a file that lacks the extension is never written
    // under the bare name first.
    QString error;
    const bool written = ProjectFile::save(path, contents, compress, step, &error);
    // A target that could not even be opened reports no progress at all.
    if (written || opened)
        emit progress(99);
    emit saved(written ? EntityBuilder::Ok : EntityBuilder::ErrorWritingFile, error);
}

void ProjectFileWorker::load()
{
    auto loaded = QSharedPointer<LoadedDocument>::create();
    QJsonObject parsed;
    int texts = 0;
    int handedText = 0;
    using ReadAhead = std::shared_ptr<EntityManager::PlainDocument>;
    std::shared_ptr<SharedWork<ReadAhead>> elements;
    // The members of the rule node read into records on the threads that parse them, while the
    // rest of the document is parsed: each is read once its own part is, off the way to the
    // installation. Only the last parse's count: the document is that parse's.
    RuleMembersRead rulesAhead;
    const auto readRuleMember = [&rulesAhead](const QStringList &path, const QJsonObject &value) {
        static const QStringList ruleNode{QStringLiteral("panels"), QStringLiteral("0"), QStringLiteral("maneuvers")};
        if (path.size() == ruleNode.size() + 1 && std::equal(ruleNode.cbegin(), ruleNode.cend(), path.cbegin()))
            ManeuverManager::readRuleMember(path.last(), value, &rulesAhead);
    };
    const auto handOver = [&](const QByteArray &bytes) {
        rulesAhead = RuleMembersRead();
        ++texts;
        if (handedText == 0 && DocumentParse::isObjectText(bytes)) {
            handedText = texts;
            // The elements are read from the text on another job thread while this one parses
            // it, and handed to the starting thread there; whether they are kept is decided by
            // the parse, once the same text is parsed. The text is decoded there too: its
            // pages are filled off the parse's way.
            elements = SharedWork<ReadAhead>::start([bytes, owner = owner]() -> ReadAhead {
                const QString text = DocumentParse::objectText(bytes);
                return text.isNull() ? nullptr : EntityManager::readAhead(text, true, owner);
            });
        }
    };
    const EntityBuilder::Status status = ProjectFile::readFile(
        path, &parsed, [this](int value) { emit progress(value); }, handOver, &loaded->error, readRuleMember);
    const bool parsedFromHandedText = handedText != 0 && handedText == texts;
    if (status != EntityBuilder::ErrorReadingFile)
        emit progress(40);
    if (status == EntityBuilder::Ok) {
        // Everything is read and made on job threads, off the starting thread, which then only
        // puts the installation in place.
        EntityManager::PlainDocument *readAhead = parsedFromHandedText ? elements->result().get() : nullptr;
        loaded->installation = EntityBuilder::stage(parsed, readAhead, owner, &loaded->error, rulesAhead);
    }
    emit read(status, loaded);
    // The document, the records and what was read ahead are thousands of small parts: they go
    // here, not on the starting thread (elements read ahead that were not taken, seen by no
    // one, too). The allocator's pages are given back once the starting thread has deleted
    // what the load replaced.
    parsed = QJsonObject();
    if (elements)
        elements->result().reset();
}
