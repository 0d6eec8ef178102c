#include "facility/projectfileworker.h"

#include <QPromise>

#include "core/filesave.h"
#include "facility/entitybuilder.h"
#include "facility/projectfile.h"
#include "maneuvers/maneuvermanager.h"

ProjectFileWorker::ProjectFileWorker(const QString &path, const ProjectFile::Contents &contents, bool compress)
    : path(path)
    , contents(contents)
    , compress(compress)
{
}

ProjectFileWorker::ProjectFileWorker(const QString &path)
    : path(path)
{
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
    const bool written = ProjectFile::writeFile(filesave::withExtension(path, QStringLiteral(".ktc")), [&] {
        emit progress(50);
        return ProjectFile::encode(contents, compress, step);
    }, step, &error);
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
    const auto handOver = [&](const QString &text) {
        ++texts;
        if (handedText == 0 && !text.isNull()) {
            handedText = texts;
            emit textToParse(text);
        }
    };
    const EntityBuilder::Status status =
        ProjectFile::readFile(path, &parsed, [this](int value) { emit progress(value); }, handOver, &loaded->error);
    loaded->parsedFromHandedText = handedText != 0 && handedText == texts;
    if (status != EntityBuilder::ErrorReadingFile)
        emit progress(40);
    if (status != EntityBuilder::Ok) {
        loaded->rules = QtFuture::makeReadyFuture(RuleNodeRead());
        emit read(status, loaded);
        return;
    }
    // The rules are read into records here, once the document is handed over: the starting
    // thread reads its elements meanwhile and then only stores the rules.
    QPromise<RuleNodeRead> rules;
    rules.start();
    loaded->document = parsed;
    loaded->rules = rules.future();
    emit read(status, loaded);
    rules.addResult(ManeuverManager::readRuleNode(parsed));
    rules.finish();
}
