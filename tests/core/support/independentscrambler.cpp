/*
 * Runs scrambled_file.py from the test data directory under /usr/bin/python3, writes the input to
 * its stdin and collects its stdout. Both public functions go through runScript: the read mode
 * returns the plain bytes, and the write mode passes the plain bytes, a file and an index. A
 * failure to start, a crash or a non-zero exit returns false, with the script's stderr or the
 * start error in *error.
 */
#include "independentscrambler.h"

#include <QProcess>
#include <QStringList>

namespace {

bool runScript(const QString &dataDir, const QStringList &args, const QByteArray &input, QByteArray *output,
               QString *error)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            QStringList{dataDir + QStringLiteral("/scrambled_file.py")} + args);
    if (!p.waitForStarted(10000)) {
        *error = p.errorString();
        return false;
    }
    p.write(input);
    // Closing stdin signals end of input, so a script that reads to the end of stdin finishes
    // instead of waiting until the 30 s limit.
    p.closeWriteChannel();
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error = QString::fromLocal8Bit(p.readAllStandardError());
        return false;
    }
    if (output)
        *output = p.readAllStandardOutput();
    return true;
}

} // namespace

bool independentUnscramble(const QString &dataDir, const QString &file, QByteArray *plain, QString *error)
{
    return runScript(dataDir, {QStringLiteral("read"), file}, QByteArray(), plain, error);
}

bool independentScramble(const QString &dataDir, const QByteArray &plain, const QString &file, int index,
                         QString *error)
{
    return runScript(dataDir, {QStringLiteral("write"), file, QString::number(index)}, plain, nullptr, error);
}
