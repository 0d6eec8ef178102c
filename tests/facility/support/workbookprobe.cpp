/*
 * Runs Python scripts from the test data directory with /usr/bin/python3 and hands back what they
 * print. inspect parses the output as a JSON object, runScript hands it back as text, and sheet
 * picks one sheet out of an inspect result by its name. Failures are also written as warnings.
 */
#include "workbookprobe.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTest>

namespace workbookprobe {

namespace {
const QString Python = QStringLiteral("/usr/bin/python3");

bool run(const QString &script, const QStringList &arguments, QByteArray *out, QString *failure)
{
    QProcess p;
    // The script path is the test data directory joined with the script name, and the caller's
    // arguments follow it.
    p.start(Python, QStringList{QStringLiteral(VYR_FACILITY_TEST_DATA) + QLatin1Char('/') + script} + arguments);
    // Three things count as failure: not finishing within two minutes, crashing, or a nonzero exit
    // code. The reason joins standard error with the process's error string.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *failure = QString::fromUtf8(p.readAllStandardError()) + p.errorString();
        return false;
    }
    *out = p.readAllStandardOutput();
    return true;
}
} // namespace

QJsonObject inspect(const QString &path)
{
    QByteArray out;
    QString failure;
    if (!run(QStringLiteral("xlsx_inspect.py"), {path}, &out, &failure)) {
        qWarning().noquote() << "xlsx_inspect.py failed:" << failure;
        return QJsonObject();
    }
    // Output that is not a JSON object also gives an empty object.
    return QJsonDocument::fromJson(out).object();
}

bool runScript(const QString &script, const QStringList &arguments, QString *output)
{
    QByteArray out;
    QString failure;
    const bool ok = run(script, arguments, &out, &failure);
    if (output)
        *output = ok ? QString::fromUtf8(out) : failure;
    if (!ok)
        qWarning().noquote() << script << "failed:" << failure;
    return ok;
}

QJsonObject sheet(const QJsonObject &book, const QString &name)
{
    // A missing "sheets" member, or one that is not a list, finds nothing and gives an empty
    // object.
    for (const QJsonValue &s : book.value(QStringLiteral("sheets")).toArray()) {
        if (s.toObject().value(QStringLiteral("name")).toString() == name)
            return s.toObject();
    }
    return QJsonObject();
}

} // namespace workbookprobe
