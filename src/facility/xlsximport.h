#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include "facility/xlsxread.h"

// Replaces the installation with what a workbook's cell tables hold. Works on the store, the
// rule tables, the incident list and the translator: calling thread only.
class XlsxImport
{
public:
    // Values of XlsxMgr::Status.
    enum Check { Ok = 0, ErrorProcessingData = 3, InvalidFile = 4 };

    explicit XlsxImport(const xlsxread::Workbook &book) : book(book) {}

    // Reads the column map rows; nothing is changed. InvalidFile for a malformed map cell,
    // ErrorProcessingData when the Maneuvers sheet has no map row.
    Check readColumnMap();

    // Clears the installation and fills it from the workbook, reading its texts in the
    // language it was written in. Only after readColumnMap gave Ok.
    void replaceInstallation();

    // The language the workbook names in its "status" property.
    QString language() const;

private:
    struct SheetColumns
    {
        const xlsxread::Sheet *sheet = nullptr;
        QList<int> columnIds; // by 0-based column
    };

    // Row reading within one sheet: cells by column id.
    class Rows;

    void readDevices();
    void readZones();
    void readAreas();
    void readVModules();
    void readGroups();
    void readManeuvers();
    void groupsFromMember(const QString &text, int type, const QString &source, int row);
    Rows rows(int sheetId) const;

    const xlsxread::Workbook &book;
    QHash<int, SheetColumns> sheets;
    QString yes;
};
