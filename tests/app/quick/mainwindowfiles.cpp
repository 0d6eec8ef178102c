/*
 * Backs a scratch folder for QML tests, held in a QTemporaryDir that lives as long as the object.
 * path() resolves every name against that folder, and the other helpers read, write, list, size
 * and remove files there. makeWorkbook() and storedFixture() bring in fixtures from the test
 * source tree. One instance is made per QML engine, owned by it, and set as the context property
 * mainFiles.
 */
#include "mainwindowfiles.h"
#include "quicktestsetup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QQmlContext>
#include <QQmlEngine>

MainWindowFiles::MainWindowFiles(QObject *parent) : QObject(parent) {}

QString MainWindowFiles::path(const QString &name) const
{
    return QDir(dir.path()).filePath(name);
}

QUrl MainWindowFiles::url(const QString &name) const
{
    return QUrl::fromLocalFile(path(name));
}

QUrl MainWindowFiles::folderUrl() const
{
    return QUrl::fromLocalFile(dir.path());
}

bool MainWindowFiles::exists(const QString &name) const
{
    return QFileInfo::exists(path(name));
}

QString MainWindowFiles::read(const QString &name) const
{
    QFile file(path(name));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

bool MainWindowFiles::write(const QString &name, const QString &text) const
{
    QFile file(path(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Any non-negative byte count counts as success, so only a failed write returns false.
    return file.write(text.toUtf8()) >= 0;
}

bool MainWindowFiles::makeWorkbook(const QString &scenario, const QString &name) const
{
    // Debian's interpreter: it is the one that sees the packaged spreadsheet module.
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(QUICK_TEST_SOURCE_DIR "/../facility/data/xlsx_make.py"), scenario, path(name)});
    // Success needs the script to finish within 60 seconds, end normally and exit with 0; an
    // interpreter that does not start makes waitForFinished return false.
    return python.waitForFinished(60000) && python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0;
}

QString MainWindowFiles::storedFixture(const QString &name) const
{
    QFile file(QStringLiteral(QUICK_TEST_SOURCE_DIR "/../facility/data/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

qint64 MainWindowFiles::size(const QString &name) const
{
    return QFileInfo(path(name)).size();
}

QStringList MainWindowFiles::list() const
{
    return QDir(dir.path()).entryList(QDir::Files, QDir::Name);
}

bool MainWindowFiles::makeFolder(const QString &name, int count) const
{
    if (!QDir(dir.path()).mkpath(name))
        return false;
    for (int i = 1; i <= count; ++i) {
        // For name "sub" and count 3 this makes empty files sub/file01.ktc to sub/file03.ktc,
        // zero-padded to two digits; a count of 0 or less makes only the folder.
        QFile file(path(QStringLiteral("%1/file%2.ktc").arg(name).arg(i, 2, 10, QLatin1Char('0'))));
        if (!file.open(QIODevice::WriteOnly))
            return false;
    }
    return true;
}

void MainWindowFiles::clear()
{
    // Files go first, then each subfolder with its contents; the scratch folder itself stays.
    for (const QString &name : list())
        QFile::remove(path(name));
    for (const QString &name : QDir(dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        QDir(path(name)).removeRecursively();
}

static QuickTestSetup mainWindowFilesSetup([](QQmlEngine *engine) {
    engine->rootContext()->setContextProperty(QStringLiteral("mainFiles"), new MainWindowFiles(engine));
});
