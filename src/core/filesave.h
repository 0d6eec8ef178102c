#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// The one way the program writes a file: the bytes go to a temporary file beside the target,
// unbuffered so that a short write (full disk, size limit) shows at once, and replace the
// target in one rename. On any failure the target stays as it was, byte for byte, and
// nothing is left beside it.
namespace filesave {

// False, with the reason in *error when given, when the target could not be opened, written
// or put in place. The reason is the system's (no space left, no permission).
bool replace(const QString &path, const QByteArray &bytes, QString *error = nullptr);
// The same with bytes that content makes only once the target is open (a large document is
// not built for a folder that cannot be written). Null bytes from content write nothing.
bool replace(const QString &path, const std::function<QByteArray()> &content, QString *error = nullptr);

// The name a save writes to: path itself when it contains extension anywhere (as ".ktc"),
// else path followed by extension.
QString withExtension(const QString &path, const QString &extension);

} // namespace filesave
