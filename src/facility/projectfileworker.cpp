#include "facility/projectfileworker.h"

#include <QFile>
#include <QPromise>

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
    const bool written = ProjectFile::writeFile(path, [&] {
        emit progress(50);
        return ProjectFile::encode(contents, compress, step);
    }, step);
    if (!written) {
        // A target that could not even be opened reports no progress at all.
        if (opened)
            emit progress(99);
        emit saved(EntityBuilder::ErrorWritingFile);
        return;
    }
    EntityBuilder::Status status = EntityBuilder::Ok;
    // The name gets its extension unless ".ktc" appears anywhere in it already.
    if (!path.contains(QLatin1String(".ktc")) && !QFile::rename(path, path + QLatin1String(".ktc")))
        status = EntityBuilder::ErrorWritingFile;
    emit progress(99);
    emit saved(status);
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
        ProjectFile::readFile(path, &parsed, [this](int value) { emit progress(value); }, handOver);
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
