/*
 * Runs pdftotext on a PDF with "-" as the output file, so the text arrives on standard output and
 * is read as UTF-8.
 */
#include "pdftext.h"

#include <QProcess>
#include <QStringList>

namespace pdftext {

namespace {

QString run(const QStringList &arguments, int timeoutMs)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), arguments);
    // False also when pdftotext cannot start, and both cases give empty text.
    if (!p.waitForFinished(timeoutMs))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

QString read(const QString &path)
{
    return run({QStringLiteral("-layout"), path, QStringLiteral("-")}, 60000);
}

QString readFlowing(const QString &path, int timeoutMs)
{
    return run({path, QStringLiteral("-")}, timeoutMs);
}

} // namespace pdftext
