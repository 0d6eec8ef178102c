#pragma once

#include <QString>

#include "facility/xlsxplan.h"

namespace xlsxwrite {

// Writes the workbook to path with the xlsx library; safe on any thread. False, with the
// reason in *error, when the library refuses anything (a sheet name, a text, the close).
bool toFile(const xlsxplan::Workbook &book, const QString &path, QString *error);

} // namespace xlsxwrite
