// What every harness shares, whatever it links: how a violated property ends the run, and
// the seeds a harness reads or writes itself.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace fuzzsupport {

[[noreturn]] inline void violated(const char *what, const QByteArray &detail = QByteArray())
{
    std::fprintf(stderr, "property violated: %s\n%s\n", what, detail.left(4000).constData());
    std::abort();
}

// A named seed of fuzz/seeds (harness/name), read from the source tree: the harnesses hold
// these to fixed answers on every run, so a missing one is a fault, not a skip.
inline QByteArray namedSeed(const char *harnessAndName)
{
    QFile file(QStringLiteral(VYR_FUZZ_SEEDS "/") + QLatin1String(harnessAndName));
    if (!file.open(QIODevice::ReadOnly))
        violated("a named seed cannot be read", harnessAndName);
    return file.readAll();
}

// Writes bytes to the file VYR_FUZZ_WRITE_SAMPLE names and ends the process; nothing
// when it is not set.
inline void writeSampleIfAsked(const QByteArray &bytes)
{
    const QByteArray path = qgetenv("VYR_FUZZ_WRITE_SAMPLE");
    if (path.isEmpty())
        return;
    QFile file(QString::fromLocal8Bit(path));
    const bool ok = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
    file.close();
    // Past the fuzzer's exit handlers: this run writes a seed, it tests nothing.
    std::_Exit(ok ? 0 : 1);
}

} // namespace fuzzsupport
