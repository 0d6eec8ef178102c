#pragma once

#include <QString>

namespace pdftext {
// The text of a PDF file as pdftotext lays it out; empty when it cannot be read.
QString read(const QString &path);
// The text in reading order, each block's lines one after another (a text wrapped in a table
// cell reads on); empty when it cannot be read within timeoutMs.
QString readFlowing(const QString &path, int timeoutMs);
} // namespace pdftext
