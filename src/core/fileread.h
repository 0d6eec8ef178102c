#pragma once

#include <QByteArray>
#include <QString>

// The one way the program reads a file it is pointed at. Only a regular file is read: a
// device such as /dev/zero never ends and a named pipe waits for a writer, and both report a
// size of 0. No more than limit + 1 bytes are ever read, so a file that grows while it is
// read is refused too.
namespace fileread {

enum class Result { Ok, NotOpened, NotRegular, TooLarge, NotRead };

// Reads the whole file at path into *bytes (left empty on any failure); the reason of a
// failure, translated, goes to *error when given.
Result read(const QString &path, qint64 limit, QByteArray *bytes, QString *error = nullptr);

} // namespace fileread
