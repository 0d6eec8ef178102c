#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// Runs the spreadsheet reader scripts of the test data with the system Python.
namespace workbookprobe {
// What a spreadsheet reader sees in the workbook (xlsx_inspect.py); an empty object on failure.
QJsonObject inspect(const QString &path);
// Runs a data script with arguments; false with the script's output in *output on failure.
bool runScript(const QString &script, const QStringList &arguments, QString *output = nullptr);
// The sheet of that name in an inspect result.
QJsonObject sheet(const QJsonObject &book, const QString &name);
} // namespace workbookprobe
