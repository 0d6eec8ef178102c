#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// Everything an installation workbook holds, as plain values: taken from the store and the
// rule tables on the calling thread, written by a worker that touches nothing else.
namespace xlsxplan {

// Formats of the cause and effect blocks; every other cell has none.
enum BlockFormat : quint8 {
    NoFormat,
    CauseFirst,
    CauseMiddle,
    CauseLast,
    EffectFirst,
    EffectMiddle,
    EffectLast
};

struct Cell
{
    int row = 0; // 0-based
    int column = 0; // 0-based
    bool isNumber = false;
    double number = 0;
    QString text;
    BlockFormat format = NoFormat;
};

struct Validation
{
    enum Kind { List, WholeRange, TextLength };
    Kind kind = List;
    int row = 0;
    int column = 0;
    QStringList items; // List
    int minimum = 0; // WholeRange
    int maximum = 0; // WholeRange; TextLength: the longest text
    bool allowBlank = false;
    QString promptTitle;
    QString prompt;
    QString error;
};

struct Sheet
{
    int sheetId = 0;
    QString name;
    QStringList headers;
    QList<double> widths;
    QList<int> hiddenColumns; // 0-based, the headed ones first
    QList<int> hiddenRows; // 0-based
    bool unlockSecondRow = false;
    QList<Cell> cells;
    QList<Validation> validations;
};

struct Workbook
{
    QString title;
    QString subject;
    QString author;
    QString company;
    QString status;
    QList<Sheet> sheets;
};

} // namespace xlsxplan

// Moved as bytes when a list of a million of them grows.
Q_DECLARE_TYPEINFO(xlsxplan::Cell, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(xlsxplan::Validation, Q_RELOCATABLE_TYPE);

namespace xlsxplan {

// Reads the store, the rule tables, the settings and the translations: calling thread only.
Workbook fromInstallation();

// The same workbook taken a few rows at a time (see SlicedRead): the store and the rule
// tables must not change between the first step and the last. Calling thread only.
class Taking
{
public:
    Taking();
    ~Taking();
    // Takes some rows; false once the workbook is complete.
    bool step();
    Workbook take();

private:
    struct Sources;
    std::unique_ptr<Workbook> book;
    std::unique_ptr<Sources> sources;
};

} // namespace xlsxplan
