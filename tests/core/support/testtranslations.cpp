/*
 * Builds the test translations once per process. Each .ts file under dataDir/i18n is compiled by
 * lrelease into a temporary directory and listed in a generated .qrc file. rcc then packs that
 * list into a binary resource, which is registered under :/translations. A static flag makes later
 * calls return true without doing the work again, and the static temporary directory keeps the
 * files on disk until the process exits.
 */
#include "testtranslations.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QResource>
#include <QTemporaryDir>

namespace {

bool run(const QString &program, const QStringList &args, QString *error)
{
    QProcess p;
    p.start(program, args);
    // A program that cannot start also ends up here, because waitForFinished then returns false,
    // and errorString describes why.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error = program + QStringLiteral(": ") + p.errorString() + QLatin1Char(' ')
                 + QString::fromLocal8Bit(p.readAllStandardError());
        return false;
    }
    return true;
}

} // namespace

bool registerTestTranslations(const QString &dataDir, QString *error)
{
    static bool registered = false;
    if (registered)
        return true;
    // Static so the registered .rcc file stays on disk for the lifetime of the process.
    static QTemporaryDir work;
    if (!work.isValid()) {
        *error = QStringLiteral("no temporary directory");
        return false;
    }
    const QString lrelease = QLibraryInfo::path(QLibraryInfo::BinariesPath) + QStringLiteral("/lrelease");
    const QString rcc = QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + QStringLiteral("/rcc");

    QString qrc = QStringLiteral("<RCC><qresource prefix=\"/translations\">");
    const QDir sources(dataDir + QStringLiteral("/i18n"));
    const QStringList tsFiles = sources.entryList({QStringLiteral("*.ts")}, QDir::Files, QDir::Name);
    for (const QString &ts : tsFiles) {
        // completeBaseName drops only the last suffix, so app.pl.ts becomes app.pl.qm.
        const QString qm = QFileInfo(ts).completeBaseName() + QStringLiteral(".qm");
        if (!run(lrelease, {QStringLiteral("-silent"), sources.filePath(ts), QStringLiteral("-qm"), work.filePath(qm)}, error))
            return false;
        qrc += QStringLiteral("<file>%1</file>").arg(qm);
    }
    qrc += QStringLiteral("</qresource></RCC>");

    QFile qrcFile(work.filePath(QStringLiteral("translations.qrc")));
    if (!qrcFile.open(QIODevice::WriteOnly) || qrcFile.write(qrc.toUtf8()) < 0) {
        *error = QStringLiteral("cannot write the resource list");
        return false;
    }
    qrcFile.close();
    const QString rccFile = work.filePath(QStringLiteral("translations.rcc"));
    if (!run(rcc, {QStringLiteral("-binary"), qrcFile.fileName(), QStringLiteral("-o"), rccFile}, error))
        return false;
    if (!QResource::registerResource(rccFile)) {
        *error = QStringLiteral("cannot register ") + rccFile;
        return false;
    }
    // Set only after every step has succeeded, so a call that failed can be retried.
    registered = true;
    return true;
}
