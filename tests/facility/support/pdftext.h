#pragma once

#include <QString>

namespace pdftext {
// The text of a PDF file as pdftotext lays it out; empty when it cannot be read.
QString read(const QString &path);
} // namespace pdftext
