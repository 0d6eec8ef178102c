/*
 * Writes an xlsxplan::Workbook to a file through libxlsxwriter. toFile creates the library
 * workbook and one Writer, whose constructor registers every cell format once. It then sets the
 * document properties, writes the sheets in plan order until the first failure, and always closes,
 * which is when the file is written. For each sheet, the header row, the column and row options,
 * the hidden column-map row and the validations come before the cells. Writer::error keeps the
 * first failure reported through check or fail.
 */
#include "facility/xlsxwrite.h"

#include <QDebug>
#include <QFile>

#include <xlsxwriter.h>

#include <utility>
#include <vector>

#include "facility/xlsxlayout.h"
#include "facility/xlsxtext.h"

namespace xlsxwrite {

namespace {

constexpr lxw_color_t Blue = 0x0000FF;
constexpr lxw_color_t Red = 0xFF0000;
constexpr lxw_color_t DarkGreen = 0x008000;

// The library takes C strings; these keep the bytes alive for one call.
class CString
{
public:
    explicit CString(const QString &text) : bytes(text.toUtf8()) {}
    // A null QString gives null bytes and therefore nullptr, not an empty C string; the pointer
    // stays valid only while this object lives.
    char *get() { return bytes.isNull() ? nullptr : bytes.data(); }

private:
    QByteArray bytes;
};

// A cell's text in the form the reader decodes: the library would end it at a NUL and
// leave a literal "_xHHHH_" to be read back as the character it names.
class CellText : public CString
{
public:
    // Header, marker and cell texts are escaped here; sheet names, properties and validation texts
    // pass through plain CString unescaped.
    explicit CellText(const QString &text) : CString(xlsxtext::escaped(text)) {}
};

class Writer
{
public:
    explicit Writer(lxw_workbook *book) : book(book)
    {
        // Formats belong to the library workbook, and the Writer keeps only pointers. The header
        // takes horizontal and vertical centring through two separate alignment calls.
        header = workbook_add_format(book);
        format_set_bold(header);
        format_set_font_color(header, Blue);
        format_set_font_size(header, 12);
        format_set_align(header, LXW_ALIGN_CENTER);
        format_set_align(header, LXW_ALIGN_VERTICAL_CENTER);
        format_set_border_color(header, Red);

        hidden = workbook_add_format(book);
        format_set_hidden(hidden);

        unlocked = workbook_add_format(book);
        format_set_unlocked(unlocked);

        // Each block reads as one framed box: thick outer borders, none between its cells.
        const struct { xlsxplan::BlockFormat kind; lxw_color_t colour; int part; } blocks[] = {
            {xlsxplan::CauseFirst, DarkGreen, 0}, {xlsxplan::CauseMiddle, DarkGreen, 1},
            {xlsxplan::CauseLast, DarkGreen, 2}, {xlsxplan::EffectFirst, Red, 0},
            {xlsxplan::EffectMiddle, Red, 1}, {xlsxplan::EffectLast, Red, 2}};
        // Part 0 adds the left border and part 2 the right one, so a first, middle and last cell
        // read as one box. blockFormats is indexed by the BlockFormat value.
        for (const auto &b : blocks) {
            lxw_format *f = workbook_add_format(book);
            format_set_unlocked(f);
            format_set_top(f, LXW_BORDER_THICK);
            format_set_bottom(f, LXW_BORDER_THICK);
            if (b.part == 0)
                format_set_left(f, LXW_BORDER_THICK);
            if (b.part == 2)
                format_set_right(f, LXW_BORDER_THICK);
            format_set_border_color(f, b.colour);
            blockFormats[b.kind] = f;
        }
    }

    bool properties(const xlsxplan::Workbook &plan)
    {
        CString title(plan.title), subject(plan.subject), author(plan.author), company(plan.company),
            status(plan.status);
        lxw_doc_properties props = {};
        props.title = title.get();
        props.subject = subject.get();
        props.author = author.get();
        props.company = company.get();
        props.status = status.get();
        return check(workbook_set_properties(book, &props), "document properties");
    }

    // Each part of the plan is released once the library holds its copy: the two would not
    // fit in memory together with the largest installation.
    bool sheet(xlsxplan::Sheet &plan)
    {
        CString name(plan.name);
        // A null worksheet means the library refused the name, and the reason recorded is the name
        // itself.
        lxw_worksheet *ws = workbook_add_worksheet(book, name.get());
        if (!ws) {
            fail(QStringLiteral("sheet name refused: ") + plan.name);
            return false;
        }
        for (int c = 0; c < plan.headers.size(); ++c) {
            CellText text(plan.headers.at(c));
            if (!check(worksheet_write_string(ws, 0, lxw_col_t(c), text.get(), nullptr), "header"))
                return false;
        }
        // Row 0 gets height 24 and the header format as the format of its whole row.
        if (!check(worksheet_set_row(ws, 0, 24, header), "header row"))
            return false;
        for (int c = 0; c < plan.widths.size(); ++c) {
            lxw_row_col_options options = {};
            // Each column with a width gets its hidden flag here as well; hidden columns without a
            // width are handled by the next loop.
            options.hidden = plan.hiddenColumns.contains(c) ? 1 : 0;
            if (!check(worksheet_set_column_opt(ws, lxw_col_t(c), lxw_col_t(c), plan.widths.at(c), nullptr, &options),
                       "column width"))
                return false;
        }
        // Hidden columns past the headed ones (the rule blocks' hidden cells).
        for (int c : std::as_const(plan.hiddenColumns)) {
            lxw_row_col_options options = {};
            options.hidden = 1;
            if (c >= plan.widths.size()
                && !check(worksheet_set_column_opt(ws, lxw_col_t(c), lxw_col_t(c), LXW_DEF_COL_WIDTH, nullptr, &options),
                          "hidden column"))
                return false;
        }
        // Row 1 takes the unlocked format as its row format only when the plan asks; other rows
        // keep the library's default.
        if (plan.unlockSecondRow && !check(worksheet_set_row(ws, 1, LXW_DEF_ROW_HEIGHT, unlocked), "row format"))
            return false;
        for (int r : std::as_const(plan.hiddenRows)) {
            lxw_row_col_options options = {};
            options.hidden = 1;
            if (!check(worksheet_set_row_opt(ws, lxw_row_t(r), LXW_DEF_ROW_HEIGHT, nullptr, &options), "hidden row"))
                return false;
        }

        // The column map: the import finds every column by it, in whatever order they stand.
        for (int c = 0; c < plan.headers.size(); ++c) {
            CellText text(xlsxlayout::markerText(plan.sheetId, c));
            if (!check(worksheet_write_string(ws, xlsxlayout::MarkerRowIndex, lxw_col_t(c), text.get(), nullptr),
                       "column map"))
                return false;
        }
        lxw_row_col_options hiddenRow = {};
        hiddenRow.hidden = 1;
        // Set after the marker texts are written: the row is hidden and takes the hidden format as
        // its row format.
        if (!check(worksheet_set_row_opt(ws, xlsxlayout::MarkerRowIndex, LXW_DEF_ROW_HEIGHT, hidden, &hiddenRow),
                   "column map row"))
            return false;

        for (const xlsxplan::Validation &v : std::as_const(plan.validations)) {
            if (!validation(ws, v))
                return false;
        }
        // Only toFile's by-value copy of the plan is emptied here; the caller's plan is left as it
        // was unless it was moved in.
        plan.validations = QList<xlsxplan::Validation>();
        for (const xlsxplan::Cell &cell : std::as_const(plan.cells)) {
            if (!write(ws, cell))
                return false;
        }
        plan.cells = QList<xlsxplan::Cell>();
        return true;
    }

    bool close()
    {
        // book is cleared whatever the result, so the destructor never closes a second time.
        const lxw_error result = workbook_close(book);
        book = nullptr;
        return check(result, "closing");
    }

    ~Writer()
    {
        // A workbook that was never closed still owns its memory and temporary files.
        if (book)
            workbook_close(book);
    }

    QString error;

private:
    bool write(lxw_worksheet *ws, const xlsxplan::Cell &cell)
    {
        // NoFormat writes without a format; any other value indexes blockFormats as filled in the
        // constructor.
        lxw_format *format = cell.format == xlsxplan::NoFormat ? nullptr : blockFormats[cell.format];
        if (cell.isNumber)
            return check(worksheet_write_number(ws, lxw_row_t(cell.row), lxw_col_t(cell.column), cell.number, format),
                         "number");
        // An empty text without a format writes nothing, which keeps the sheet sparse; with a
        // format it writes a blank, so the block's border still shows.
        if (cell.text.isEmpty()) {
            if (!format)
                return true;
            return check(worksheet_write_blank(ws, lxw_row_t(cell.row), lxw_col_t(cell.column), format), "blank");
        }
        CellText text(cell.text);
        return check(worksheet_write_string(ws, lxw_row_t(cell.row), lxw_col_t(cell.column), text.get(), format),
                     "text");
    }

    bool validation(lxw_worksheet *ws, const xlsxplan::Validation &v)
    {
        lxw_data_validation dv = {};
        dv.error_type = LXW_VALIDATION_ERROR_TYPE_STOP;
        dv.ignore_blank = v.allowBlank ? LXW_VALIDATION_ON : LXW_VALIDATION_OFF;
        dv.show_input = LXW_VALIDATION_ON;
        dv.show_error = LXW_VALIDATION_ON;
        // items owns the UTF-8 bytes, and list holds pointers into them followed by nullptr; both
        // live until the library call at the end of this function.
        std::vector<CString> items;
        std::vector<char *> list;
        switch (v.kind) {
        case xlsxplan::Validation::List: {
            // One quoted text with the items separated by commas; the format allows 255
            // characters, and the library refuses a longer list.
            if (v.items.join(QLatin1Char(',')).toUtf8().size() > 255) {
                // Logged with a 1-based row and column. The measure is the UTF-8 bytes of the
                // items joined by commas, so "yes" and "no" give "yes,no", 6 bytes, and the sheet
                // is still written without this list.
                qInfo() << "xlsx: list validation left out, its items pass 255 characters, at row" << v.row + 1
                        << "column" << v.column + 1;
                return true;
            }
            dv.validate = LXW_VALIDATION_TYPE_LIST;
            items.reserve(size_t(v.items.size()));
            for (const QString &item : v.items)
                items.emplace_back(item);
            for (CString &item : items)
                list.push_back(item.get());
            list.push_back(nullptr);
            dv.value_list = list.data();
            break;
        }
        case xlsxplan::Validation::WholeRange:
            dv.validate = LXW_VALIDATION_TYPE_INTEGER;
            dv.criteria = LXW_VALIDATION_CRITERIA_BETWEEN;
            dv.minimum_number = v.minimum;
            dv.maximum_number = v.maximum;
            break;
        case xlsxplan::Validation::TextLength:
            // The library writes "between" only with two numbers: at most n is the same rule.
            dv.validate = LXW_VALIDATION_TYPE_LENGTH;
            dv.criteria = LXW_VALIDATION_CRITERIA_LESS_THAN_OR_EQUAL_TO;
            dv.value_number = v.maximum;
            break;
        }
        // Declared outside the ifs so their bytes live until the validation call; an empty text
        // leaves the field unset.
        CString title(v.promptTitle), prompt(v.prompt), error(v.error);
        if (!v.promptTitle.isEmpty())
            dv.input_title = title.get();
        if (!v.prompt.isEmpty())
            dv.input_message = prompt.get();
        if (!v.error.isEmpty())
            dv.error_message = error.get();
        return check(worksheet_data_validation_cell(ws, lxw_row_t(v.row), lxw_col_t(v.column), &dv), "validation");
    }

    bool check(lxw_error result, const char *what)
    {
        if (result == LXW_NO_ERROR)
            return true;
        // The reason joins the step's name and the library's message, as in "header: " followed by
        // that message.
        fail(QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromUtf8(lxw_strerror(result))));
        return false;
    }

    void fail(const QString &reason)
    {
        // Only the first failure is kept, so a later one, such as a failing close after a refused
        // sheet, doesn't replace it.
        if (error.isEmpty())
            error = reason;
    }

    lxw_workbook *book;
    lxw_format *header = nullptr;
    lxw_format *hidden = nullptr;
    lxw_format *unlocked = nullptr;
    // Indexed by BlockFormat value; entries the constructor doesn't set stay null.
    lxw_format *blockFormats[xlsxplan::EffectLast + 1] = {};
};

} // namespace

bool toFile(xlsxplan::Workbook plan, const QString &path, QString *error)
{
    // The path is encoded as the file system expects before the library opens it.
    const QByteArray name = QFile::encodeName(path);
    lxw_workbook *book = workbook_new(name.constData());
    if (!book) {
        *error = QStringLiteral("the workbook cannot be created");
        return false;
    }
    Writer writer(book);
    bool ok = writer.properties(plan);
    for (xlsxplan::Sheet &sheet : plan.sheets) {
        // A failed step skips the remaining sheets, but close still runs after the loop.
        if (!ok)
            break;
        ok = writer.sheet(sheet);
    }
    // Closing writes the file: it runs even after a failure, to free the library's state.
    const bool closed = writer.close();
    *error = writer.error;
    // error takes the Writer's first reason, which is empty when nothing failed; true needs both
    // the writing and the close to succeed.
    return ok && closed;
}

} // namespace xlsxwrite
