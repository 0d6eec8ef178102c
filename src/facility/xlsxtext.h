#pragma once

#include <QString>
#include <QStringView>

// Texts of workbook cells as the xlsx format stores them: "_xHHHH_" stands for the UTF-16
// code unit HHHH, so characters XML cannot carry (control characters, NUL, lone surrogates)
// travel as such escapes, and a literal "_xHHHH_" has its "_" written as "_x005F_". The
// writer and the reader both go through here, so every text comes back as it was written.
namespace xlsxtext {

QString escaped(QStringView text);
QString unescaped(QStringView text);

} // namespace xlsxtext
