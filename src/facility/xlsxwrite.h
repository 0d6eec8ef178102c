#pragma once

#include <QString>

#include "facility/xlsxplan.h"

namespace xlsxwrite {

// Writes the workbook to path with the xlsx library; safe on any thread. False, with the
// reason in *error, when the library refuses anything (a sheet name, a text, the close).
// Given the only copy of a plan (moved in), it frees each part as soon as it is written.
bool toFile(xlsxplan::Workbook book, const QString &path, QString *error);

} // namespace xlsxwrite
