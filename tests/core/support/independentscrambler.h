#ifndef VYR_TESTS_CORE_INDEPENDENTSCRAMBLER_H
#define VYR_TESTS_CORE_INDEPENDENTSCRAMBLER_H

#include <QByteArray>
#include <QString>

// A second implementation of the scrambled file layout (Python's zlib and hashlib), run as
// a separate process, so files are checked against the layout rather than against our code.
bool independentUnscramble(const QString &dataDir, const QString &file, QByteArray *plain, QString *error);
bool independentScramble(const QString &dataDir, const QByteArray &plain, const QString &file, int index,
                         QString *error);

#endif
