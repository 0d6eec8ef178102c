// The program as a whole process, for the benchmarks that start it: where it is, how it is
// ended, and what the process table tells of it while it runs.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QProcess>
#include <QString>

#include <cstdio>
#include <unistd.h>

// The program next to this build (../src/app/vyr) or at $VYR_PROGRAM; empty, with the reason
// printed, when there is none.
inline QString programUnderTest()
{
    QString program = qEnvironmentVariable("VYR_PROGRAM");
    if (program.isEmpty())
        program = QCoreApplication::applicationDirPath() + QStringLiteral("/../src/app/vyr");
    if (QFileInfo(program).isExecutable())
        return program;
    std::fprintf(stderr, "no program at %s (set VYR_PROGRAM)\n", qPrintable(program));
    return QString();
}

// Makes the process run in folder, which is its temporary folder too (the single-instance
// guard keys on it, so runs in parallel do not meet), its two outputs merged.
inline void runIn(QProcess &process, const QString &folder)
{
    process.setWorkingDirectory(folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), folder);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
}

// Asks the process to end, and ends it when it does not within ten seconds.
inline void endProcess(QProcess &process)
{
    process.terminate();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
    }
}

// Processor milliseconds (user and system, all threads) the running process has used so far;
// -1 where the process table cannot be read.
inline double processorMs(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // The fields after the command name, which is in parentheses and may hold spaces.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    // utime and stime are the 14th and 15th fields of the line, the 12th and 13th here.
    if (fields.size() < 13)
        return -1;
    const double ticks = fields.at(11).toDouble() + fields.at(12).toDouble();
    return ticks * 1000.0 / sysconf(_SC_CLK_TCK);
}

// A size line of the process's status (such as "VmRSS:") in MB; -1 where it cannot be read.
inline double statusMb(qint64 pid, const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

// The running process's resident memory (VmRSS) in MB; -1 where it cannot be read.
inline double residentMb(qint64 pid)
{
    return statusMb(pid, "VmRSS:");
}

// The highest resident memory the process has had (VmHWM) in MB, which nothing resets.
inline double peakResidentMb(qint64 pid)
{
    return statusMb(pid, "VmHWM:");
}
