#include "facility/projectfileworker.h"

#include <QFile>

#include "facility/entitybuilder.h"
#include "facility/projectfile.h"

ProjectFileWorker::ProjectFileWorker(const QString &path, const QJsonObject &document, bool compress)
    : path(path)
    , document(document)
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
    // The document was built before the job started; its steps are reported in their place.
    const bool written = ProjectFile::writeFile(path, [&] {
        emit progress(50);
        emit progress(80);
        return ProjectFile::encode(document, compress, step);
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
    QJsonObject parsed;
    const EntityBuilder::Status status = ProjectFile::readFile(path, &parsed, [this](int value) { emit progress(value); });
    if (status != EntityBuilder::ErrorReadingFile)
        emit progress(40);
    emit read(status, parsed);
}
