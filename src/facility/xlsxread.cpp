/*
 * Reads an xlsx workbook held in memory into plain text tables, one per sheet, and checks a
 * freshly written workbook against the same bounds. Archive wraps a minizip handle over the byte
 * array through the memory callbacks. It refuses duplicate part names, and it inflates each part
 * while counting the bytes against a limit for that part and against one running total for the
 * whole archive. readWorkbook reads the parts in a fixed order: workbook.xml, its relationships,
 * the shared strings, each sheet through one SheetParser whose cell budget spans all sheets, and
 * last the core properties. fromBytes empties the result on any failure, while withinBounds judges
 * sizes from the zip directory alone, without inflating anything.
 */
#include "facility/xlsxread.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QSet>
#include <QXmlStreamReader>

#include <unzip.h>

#include <cmath>
#include <cstring>

#include "core/filelimits.h"
#include "facility/xlsxtext.h"

namespace xlsxread {

namespace {

// Looks the text up under the "XlsxRead" context, the same context every QT_TRANSLATE_NOOP in this
// file marks its string with, so each marked text finds its translation.
QString translated(const char *source)
{
    return QCoreApplication::translate("XlsxRead", source);
}

// Kept as a marked constant because both stringItem and withinBounds report it.
const char *const CellTextTooLong =
    QT_TRANSLATE_NOOP("XlsxRead", "A cell holds a text longer than any workbook of an installation.");

QString tooLarge()
{
    // The bound appears as a locale-formatted data size rather than as a raw byte count.
    return translated(QT_TRANSLATE_NOOP("XlsxRead", "It is larger than any workbook of an installation (%1 at most)."))
        .arg(QLocale().formattedDataSize(filelimits::workbook::MaxFileBytes));
}

QString unpacksTooLarge(const QString &part)
{
    return translated(QT_TRANSLATE_NOOP("XlsxRead", "Its part %1 unpacks to more than any workbook of an installation holds."))
        .arg(part);
}

// The rows and columns of the format's sheet grid; cellReference and the row numbers in
// SheetParser are checked against them, and MaxColumns fits the 16 bits that Sheet::key gives a
// column.
constexpr int MaxRows = 1048576;
constexpr int MaxColumns = 16384;
// The workbook's list of sheets, their relations and its properties.
constexpr qint64 SmallPart = filelimits::workbook::MaxSmallPartBytes;
// Qualifies the id attribute on each sheet element of workbook.xml; workbookSheets reads the id
// only under this namespace.
const QString RelationshipsNs = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

// minizip reads the archive straight from memory through these callbacks.
struct MemoryStream
{
    // Points at the caller's array, so those bytes must outlive the Archive that reads them.
    const QByteArray *bytes = nullptr;
    ZPOS64_T position = 0;
};

// The opaque pointer is the stream itself, returned as the file handle that the other callbacks
// receive as s; the file name is ignored.
voidpf ZCALLBACK memOpen(voidpf opaque, const void *, int)
{
    auto *stream = static_cast<MemoryStream *>(opaque);
    stream->position = 0;
    return stream;
}

uLong ZCALLBACK memRead(voidpf, voidpf s, void *buf, uLong size)
{
    auto *stream = static_cast<MemoryStream *>(s);
    const ZPOS64_T total = ZPOS64_T(stream->bytes->size());
    if (stream->position >= total)
        return 0;
    // Clamps the read to what remains: with 100 bytes and position 90, a read of 64 copies 10, and
    // the next read returns 0.
    const uLong n = uLong(qMin<ZPOS64_T>(size, total - stream->position));
    std::memcpy(buf, stream->bytes->constData() + stream->position, n);
    stream->position += n;
    return n;
}

uLong ZCALLBACK memWrite(voidpf, voidpf, const void *, uLong)
{
    return 0;
}

ZPOS64_T ZCALLBACK memTell(voidpf, voidpf s)
{
    return static_cast<MemoryStream *>(s)->position;
}

long ZCALLBACK memSeek(voidpf, voidpf s, ZPOS64_T offset, int origin)
{
    auto *stream = static_cast<MemoryStream *>(s);
    const ZPOS64_T total = ZPOS64_T(stream->bytes->size());
    ZPOS64_T base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        base = stream->position;
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        base = total;
    else if (origin != ZLIB_FILEFUNC_SEEK_SET)
        return -1;
    // Positions beyond the array are refused, not clamped: with 100 bytes at position 90, a
    // SEEK_CUR of 20 returns -1 and leaves the position at 90. Testing offset alone first keeps
    // base + offset from wrapping for a huge unsigned offset.
    if (offset > total || base + offset > total)
        return -1;
    stream->position = base + offset;
    return 0;
}

int ZCALLBACK memClose(voidpf, voidpf)
{
    return 0;
}

int ZCALLBACK memError(voidpf, voidpf)
{
    return 0;
}

// Whether no stretch of bytes, carried on from the chunk before in *sinceMarkup, runs past
// the longest text between two tags that a workbook of an installation holds.
bool markupWithin(const char *bytes, qsizetype size, qint64 *sinceMarkup)
{
    const char *end = bytes + size;
    for (const char *p = bytes; p < end;) {
        // The run counts every byte since the one after the previous '<', tag contents included,
        // and it carries across chunks. A chunk ending 10 bytes after its last '<', followed by a
        // chunk whose first '<' is at offset 5, gives a run of 15 before the reset.
        const auto *tag = static_cast<const char *>(std::memchr(p, '<', size_t(end - p)));
        *sinceMarkup += (tag ? tag : end) - p;
        if (*sinceMarkup > filelimits::workbook::MaxTextRunBytes)
            return false;
        if (!tag)
            break;
        *sinceMarkup = 0;
        p = tag + 1;
    }
    return true;
}

class Archive
{
public:
    // minizip's opaque pointer refers to the member stream, so a copied Archive would point into
    // the old object; the deleted copy operations also suppress moves. A failed open leaves file
    // null, which isOpen reports.
    explicit Archive(const QByteArray &bytes)
    {
        stream.bytes = &bytes;
        zlib_filefunc64_def functions = {};
        functions.zopen64_file = memOpen;
        functions.zread_file = memRead;
        functions.zwrite_file = memWrite;
        functions.ztell64_file = memTell;
        functions.zseek64_file = memSeek;
        functions.zclose_file = memClose;
        functions.zerror_file = memError;
        functions.opaque = &stream;
        file = unzOpen2_64("memory", &functions);
    }
    ~Archive()
    {
        if (file)
            unzClose(file);
    }
    Archive(const Archive &) = delete;
    Archive &operator=(const Archive &) = delete;

    // Open, within the entry bound, and no two entries of one name: a reader that took the
    // other copy would see another workbook. Part names compare as the package format
    // compares them, ignoring case.
    bool isOpen(QString *error) const
    {
        if (!file) {
            *error = translated(QT_TRANSLATE_NOOP("XlsxRead", "It is not a workbook: it is no zip archive."));
            return false;
        }
        unz_global_info64 info = {};
        // The entry count comes from the directory's header and is checked before the walk, so a
        // directory that claims too many entries is refused without being iterated.
        if (unzGetGlobalInfo64(file, &info) != UNZ_OK || info.number_entry > ZPOS64_T(filelimits::workbook::MaxEntries)) {
            *error = translated(QT_TRANSLATE_NOOP(
                "XlsxRead", "It has more parts than any workbook of an installation, or its list of parts is broken."));
            return false;
        }
        return entrySizes(nullptr, error);
    }

    // Each entry's unpacked size as the directory gives it, by name; false for a broken
    // directory or two entries of one name.
    bool entrySizes(QHash<QString, qint64> *sizes, QString *error) const
    {
        QSet<QString> names;
        // Walking moves minizip's current entry, so every later read or lookup must locate its
        // entry again, as read and has do.
        for (int status = unzGoToFirstFile(file); status != UNZ_END_OF_LIST_OF_FILE; status = unzGoToNextFile(file)) {
            char name[1024];
            unz_file_info64 entry = {};
            // A name of 1024 bytes or more leaves no room for its terminator; it counts as a
            // broken directory rather than being compared truncated.
            if (status != UNZ_OK
                || unzGetCurrentFileInfo64(file, &entry, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK
                || entry.size_filename >= sizeof name) {
                *error = translated(QT_TRANSLATE_NOOP("XlsxRead", "Its list of parts is broken."));
                return false;
            }
            // Folding makes "XL/Workbook.xml" and "xl/workbook.xml" duplicates; the sizes map
            // still keys each entry by its stored name.
            const QString folded = QString::fromUtf8(name).toCaseFolded();
            if (names.contains(folded)) {
                *error = translated(QT_TRANSLATE_NOOP("XlsxRead", "It holds two parts named %1: other programs may read the other one."))
                             .arg(QString::fromUtf8(name));
                return false;
            }
            names.insert(folded);
            if (sizes)
                sizes->insert(QString::fromUtf8(name), qint64(entry.uncompressed_size));
        }
        return true;
    }

    bool has(const QString &name) const
    {
        return unzLocateFile(file, name.toUtf8().constData(), 1) == UNZ_OK;
    }

    // The entry's bytes, inflated and counted as they come: the header's sizes are not
    // trusted. The entry stays within limit and the whole workbook within its bound, and no
    // stretch of the text runs longer without markup than any the program writes: a bloated
    // part stops as soon as it passes, before it is parsed.
    bool read(const QString &name, qint64 limit, QByteArray *out, QString *error)
    {
        out->clear();
        if (unzLocateFile(file, name.toUtf8().constData(), 1) != UNZ_OK) {
            *error = translated(QT_TRANSLATE_NOOP("XlsxRead", "It lacks its part %1.")).arg(name);
            return false;
        }
        if (unzOpenCurrentFile(file) != UNZ_OK) {
            *error = translated(QT_TRANSLATE_NOOP("XlsxRead", "Its part %1 cannot be opened.")).arg(name);
            return false;
        }
        // Inflates in 64 KiB chunks; markupWithin carries its count from one chunk to the next
        // through sinceMarkup.
        char chunk[65536];
        qint64 sinceMarkup = 0;
        bool ok = true;
        for (;;) {
            const int n = unzReadCurrentFile(file, chunk, sizeof chunk);
            if (n < 0) {
                *error = translated(QT_TRANSLATE_NOOP("XlsxRead", "Its part %1 is damaged.")).arg(name);
                ok = false;
                break;
            }
            if (n == 0)
                break;
            // inflated sums over every part read through this Archive. Several parts, each within
            // its own limit, still stop once their total passes MaxUnpackedBytes.
            inflated += n;
            if (inflated > filelimits::workbook::MaxUnpackedBytes || out->size() + n > limit) {
                *error = unpacksTooLarge(name);
                ok = false;
                break;
            }
            if (!markupWithin(chunk, n, &sinceMarkup)) {
                *error = translated(QT_TRANSLATE_NOOP("XlsxRead", "Its part %1 holds a text longer than any workbook of an installation."))
                             .arg(name);
                ok = false;
                break;
            }
            out->append(chunk, n);
        }
        // Closing reports a checksum mismatch after a full read. Its error is taken only when no
        // earlier reason was set, so the first reason stays.
        if (unzCloseCurrentFile(file) != UNZ_OK && ok) {
            *error = translated(QT_TRANSLATE_NOOP("XlsxRead", "Its part %1 fails its checksum.")).arg(name);
            ok = false;
        }
        return ok;
    }

private:
    MemoryStream stream;
    unzFile file = nullptr;
    qint64 inflated = 0;
};

QString xmlError(const QString &entry, const QXmlStreamReader &xml)
{
    return translated(QT_TRANSLATE_NOOP("XlsxRead", "Its part %1 is not well-formed: %2 (line %3)."))
        .arg(entry, xml.errorString())
        .arg(xml.lineNumber());
}

// Text of a string item (<si> or <is>): plain text or rich-text runs joined; phonetic
// hints are not part of the text. False for a text longer than any cell of an installation's
// workbook holds.
bool stringItem(QXmlStreamReader &xml, QString *out, QString *error)
{
    QString &text = *out;
    text.clear();
    // depth counts open elements from the already-read <si> or <is>, starting at 1, and the loop
    // ends at its matching end element. phonetic counts the enclosing <rPh> elements, whose <t>
    // texts are dropped.
    int depth = 1;
    int phonetic = 0;
    while (depth > 0 && !xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("t")) {
                // readElementText consumes the end of the <t> too, so depth stays as it is. For
                // example, <si><r><t>ab</t></r><r><t>c</t></r></si> gives "abc".
                const QString part = xml.readElementText(QXmlStreamReader::SkipChildElements);
                if (phonetic == 0)
                    text += xlsxtext::unescaped(part);
                // Checked after each part, so a long text stops as soon as the joined runs pass
                // the bound, not after the whole item.
                if (text.size() > filelimits::workbook::MaxCellTextLength) {
                    *error = translated(CellTextTooLong);
                    return false;
                }
                continue;
            }
            ++depth;
            if (xml.name() == QLatin1String("rPh"))
                ++phonetic;
        } else if (xml.isEndElement()) {
            --depth;
            if (xml.name() == QLatin1String("rPh"))
                --phonetic;
        }
    }
    return true;
}

bool sharedStrings(const QByteArray &bytes, QStringList *out, QString *error)
{
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("si")) {
            // The position in out is the index that s cells name: the first <si> is text 0. The
            // item that would pass MaxSharedStrings is refused before it is read.
            if (out->size() >= filelimits::workbook::MaxSharedStrings) {
                *error = translated(QT_TRANSLATE_NOOP("XlsxRead", "It has more texts than any workbook of an installation."));
                return false;
            }
            QString text;
            if (!stringItem(xml, &text, error))
                return false;
            out->append(text);
        }
    }
    if (xml.hasError()) {
        *error = xmlError(QStringLiteral("xl/sharedStrings.xml"), xml);
        return false;
    }
    return true;
}

// "AB12" to 0-based column and row; false for anything else or outside the sheet's grid.
bool cellReference(QStringView ref, int *row, int *column)
{
    int i = 0;
    int c = 0;
    // "AB12" gives c = 1, then 1*26+2 = 28, so column 27 and row 11. "XFD1" gives 24*676+6*26+4 =
    // 16384, the last column, while "XFE1" passes MaxColumns. A fourth letter, or a letter that is
    // outside A to Z after upper-casing, fails.
    while (i < ref.size() && ref.at(i).isLetter()) {
        const char16_t ch = ref.at(i).toUpper().unicode();
        if (ch < u'A' || ch > u'Z' || i >= 3)
            return false;
        c = c * 26 + (ch - u'A' + 1);
        ++i;
    }
    bool ok = false;
    // The rest must be a whole number, so "AB" with nothing after it and "A1B" both fail, as does
    // a reference that starts with a non-letter.
    const int r = ref.mid(i).toInt(&ok);
    if (i == 0 || !ok || r < 1 || r > MaxRows || c > MaxColumns)
        return false;
    *row = r - 1;
    *column = c - 1;
    return true;
}

// Numbers as a person reads them: 3 and not 3.0, so whole numbers and texts compare alike.
QString numberText(const QString &raw)
{
    bool ok = false;
    // Texts that don't parse, and non-finite values, come back unchanged. "3.0" gives "3", "2.5"
    // stays "2.5", and "1e20" passes the 1e15 bound and is printed with 15 significant digits as
    // "1e+20". The bound keeps the cast to qint64 exact.
    const double value = raw.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return raw;
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

class SheetParser
{
public:
    // Holds references to the shared strings and to one cell budget; both must outlive the parser,
    // and the budget runs down across every sheet it parses.
    SheetParser(const QStringList &strings, qint64 *cellBudget) : strings(strings), cellBudget(cellBudget) {}

    bool parse(const QByteArray &bytes, Sheet *sheet, QString *error)
    {
        QXmlStreamReader xml(bytes);
        // Carried from cell to cell, so that rows and cells without references continue from the
        // one before.
        int row = -1;
        int column = -1;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("row")) {
                const QStringView r = xml.attributes().value(QLatin1String("r"));
                // Checked as read: the grid's bounds before any arithmetic on the number.
                bool ok = true;
                // A <row> without r comes right after the previous one: after row index 4 it is
                // number 6, and the first such row of a sheet is number 1.
                const int number = r.isEmpty() ? row + 2 : r.toInt(&ok);
                if (!ok || number < 1 || number > MaxRows) {
                    *error = translated(QT_TRANSLATE_NOOP("XlsxRead", "A sheet has a bad row number: %1.")).arg(r.isEmpty() ? QString::number(number) : r.toString());
                    return false;
                }
                row = number - 1;
                // A new row restarts the column, so its first cell without a reference lands in
                // column 0.
                column = -1;
            } else if (xml.name() == QLatin1String("c")) {
                const QStringView ref = xml.attributes().value(QLatin1String("r"));
                const QString type = xml.attributes().value(QLatin1String("t")).toString();
                if (ref.isEmpty()) {
                    // A cell without reference follows the one before it.
                    if (row < 0)
                        row = 0;
                    ++column;
                } else if (!cellReference(ref, &row, &column)) {
                    *error = translated(QT_TRANSLATE_NOOP("XlsxRead", "A sheet has a bad cell reference: %1.")).arg(ref.toString());
                    return false;
                }
                // Only a cell without a reference can get here, because cellReference already
                // bounds referenced columns.
                if (column >= MaxColumns) {
                    *error = translated(QT_TRANSLATE_NOOP("XlsxRead", "A sheet has a cell beyond the last column."));
                    return false;
                }
                // The budget starts at MaxCells: that many cells across the workbook leave it at 0
                // and pass, and one more takes it to -1.
                if (--*cellBudget < 0) {
                    *error = translated(QT_TRANSLATE_NOOP("XlsxRead", "It has more cells than any workbook of an installation."));
                    return false;
                }
                QString text;
                if (!cellValue(xml, type, &text, error)) {
                    // cellValue returns false without a reason for malformed XML; the reader's own
                    // error then names the sheet.
                    if (error->isEmpty())
                        *error = xmlError(sheet->name, xml);
                    return false;
                }
                // Every cell is stored, empty ones included, and a later cell at the same
                // reference replaces the earlier one; lastRow moves only for non-empty text.
                sheet->cells.insert(Sheet::key(row, column), text);
                if (!text.isEmpty())
                    sheet->lastRow = qMax(sheet->lastRow, row);
            }
        }
        if (xml.hasError()) {
            *error = xmlError(sheet->name, xml);
            return false;
        }
        return true;
    }

private:
    // Reads the children of one <c> up to its end element, which readNextStartElement consumes,
    // and skips unknown children whole. The type attribute decides how a <v> becomes text, and a
    // cell without <v> or <is> stays empty.
    bool cellValue(QXmlStreamReader &xml, const QString &type, QString *text, QString *error)
    {
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("v")) {
                const QString raw = xml.readElementText();
                if (type == QLatin1String("s")) {
                    bool ok = false;
                    // An s value is a zero-based index into the shared strings: with three
                    // strings, "2" gives the third and "3" fails.
                    const int index = raw.trimmed().toInt(&ok);
                    if (!ok || index < 0 || index >= strings.size()) {
                        *error = translated(QT_TRANSLATE_NOOP("XlsxRead", "A cell names a text the workbook does not hold: %1.")).arg(raw);
                        return false;
                    }
                    *text = strings.at(index);
                } else if (type == QLatin1String("b")) {
                    *text = raw.trimmed() == QLatin1String("1") ? QStringLiteral("true") : QStringLiteral("false");
                } else if (type.isEmpty() || type == QLatin1String("n")) {
                    *text = numberText(raw);
                } else {
                    *text = raw; // str, e, d
                }
            } else if (xml.name() == QLatin1String("is")) {
                if (!stringItem(xml, text, error))
                    return false;
            } else {
                xml.skipCurrentElement();
            }
        }
        return !xml.hasError();
    }

    const QStringList &strings;
    qint64 *cellBudget;
};

struct SheetEntry
{
    QString name;
    QString relation;
};

bool workbookSheets(const QByteArray &bytes, QList<SheetEntry> *out, QString *error)
{
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("sheet")) {
            const QXmlStreamAttributes a = xml.attributes();
            // A missing attribute gives an empty text; the relation is resolved only later,
            // against the relationships.
            out->append({a.value(QLatin1String("name")).toString(), a.value(RelationshipsNs, QLatin1String("id")).toString()});
        }
    }
    if (xml.hasError()) {
        *error = xmlError(QStringLiteral("xl/workbook.xml"), xml);
        return false;
    }
    return true;
}

// Relationship id to archive path; a target is relative to the "xl" folder unless absolute.
bool relationships(const QByteArray &bytes, QHash<QString, QString> *targets, QString *sharedStringsPath,
                   QString *error)
{
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("Relationship"))
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        const QString target = a.value(QLatin1String("Target")).toString();
        // "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml", "/xl/worksheets/sheet2.xml"
        // loses its slash, and "../docProps/x.xml" cleans to "docProps/x.xml". A repeated Id keeps
        // its last target.
        const QString path = target.startsWith(QLatin1Char('/')) ? QDir::cleanPath(target.mid(1))
                                                                  : QDir::cleanPath(QStringLiteral("xl/") + target);
        targets->insert(a.value(QLatin1String("Id")).toString(), path);
        // The shared strings' path comes from the relationship's type; with several such
        // relationships the last wins, and with none the caller keeps its default path.
        if (a.value(QLatin1String("Type")).endsWith(QLatin1String("/sharedStrings")))
            *sharedStringsPath = path;
    }
    if (xml.hasError()) {
        *error = xmlError(QStringLiteral("xl/_rels/workbook.xml.rels"), xml);
        return false;
    }
    return true;
}

QString contentStatus(const QByteArray &bytes)
{
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        // Only the first contentStatus counts. With none, or with a parse that fails before one,
        // the status is empty rather than an error.
        if (xml.isStartElement() && xml.name() == QLatin1String("contentStatus"))
            return xml.readElementText(QXmlStreamReader::SkipChildElements);
    }
    return QString();
}

bool readWorkbook(const QByteArray &zip, Workbook *out, QString *error)
{
    // Checked before anything is opened, so an oversized file is never walked.
    if (zip.size() > filelimits::workbook::MaxFileBytes) {
        *error = tooLarge();
        return false;
    }
    Archive archive(zip);
    if (!archive.isOpen(error))
        return false;

    // One buffer serves every part in turn: read clears it, and each part is parsed before the
    // next read replaces it.
    QByteArray bytes;
    QList<SheetEntry> entries;
    if (!archive.read(QStringLiteral("xl/workbook.xml"), SmallPart, &bytes, error) || !workbookSheets(bytes, &entries, error))
        return false;
    QHash<QString, QString> targets;
    QString sharedPath = QStringLiteral("xl/sharedStrings.xml");
    if (!archive.read(QStringLiteral("xl/_rels/workbook.xml.rels"), SmallPart, &bytes, error)
        || !relationships(bytes, &targets, &sharedPath, error))
        return false;

    QStringList strings;
    // A workbook without shared strings is accepted; any s cell then fails in cellValue, because
    // it names a text the list does not hold.
    if (archive.has(sharedPath)) {
        if (!archive.read(sharedPath, filelimits::workbook::MaxSharedStringsBytes, &bytes, error) || !sharedStrings(bytes, &strings, error))
            return false;
    }

    qint64 cellBudget = filelimits::workbook::MaxCells;
    SheetParser parser(strings, &cellBudget);
    for (const SheetEntry &entry : std::as_const(entries)) {
        Sheet sheet;
        sheet.name = entry.name;
        // A relation that maps to no path, an empty relation included, fails the whole workbook.
        const QString path = targets.value(entry.relation);
        if (path.isEmpty()) {
            *error = translated(QT_TRANSLATE_NOOP("XlsxRead", "Its sheet %1 has no part.")).arg(entry.name);
            return false;
        }
        if (!archive.read(path, filelimits::workbook::MaxSheetBytes, &bytes, error) || !parser.parse(bytes, &sheet, error))
            return false;
        // Appended only after a full parse, in workbook.xml order.
        out->sheets.append(sheet);
    }

    const QString core = QStringLiteral("docProps/core.xml");
    if (archive.has(core)) {
        if (!archive.read(core, SmallPart, &bytes, error))
            return false;
        // The core properties are optional, but a present part must still unpack within SmallPart.
        out->status = contentStatus(bytes);
    }
    return true;
}

} // namespace

bool fromBytes(const QByteArray &zip, Workbook *out, QString *error)
{
    *out = Workbook();
    error->clear();
    if (readWorkbook(zip, out, error))
        return true;
    // A workbook is taken whole or not at all.
    *out = Workbook();
    // A failure that comes without a reason still gets one, so every false return has error set.
    if (error->isEmpty())
        *error = translated(QT_TRANSLATE_NOOP("XlsxRead", "It is not a workbook the program can read."));
    return false;
}

namespace {

// The parts as this program writes them, each within the bound the reader reads it with.
void partsWithinBounds(const QHash<QString, qint64> &sizes, QString *error)
{
    // The limits follow readWorkbook's: shared strings at their default path, sheets under
    // xl/worksheets/, and every other part at SmallPart. The total sums every entry, whether or
    // not the reader would open it.
    qint64 total = 0;
    for (auto it = sizes.cbegin(); it != sizes.cend(); ++it) {
        const qint64 limit = it.key() == QLatin1String("xl/sharedStrings.xml") ? filelimits::workbook::MaxSharedStringsBytes
            : it.key().startsWith(QLatin1String("xl/worksheets/"))             ? filelimits::workbook::MaxSheetBytes
                                                                                : SmallPart;
        total += it.value();
        // Stops at the first part that fails, in hash order, which need not match the archive's
        // order.
        if (it.value() > limit || total > filelimits::workbook::MaxUnpackedBytes) {
            *error = unpacksTooLarge(it.key());
            return;
        }
    }
}

} // namespace

bool withinBounds(const QByteArray &zip, qint64 cells, qsizetype longestText, QString *error)
{
    // Cleared first because the result is whether error is still empty at the end.
    error->clear();
    Archive archive(zip);
    QHash<QString, qint64> sizes;
    // The checks run in order and stop at the first reason: text length, then file size or cell
    // count, then the directory, and last the unpacked size of each part.
    if (longestText > filelimits::workbook::MaxCellTextLength)
        *error = translated(CellTextTooLong);
    else if (zip.size() > filelimits::workbook::MaxFileBytes || cells > filelimits::workbook::MaxCells)
        *error = tooLarge();
    else if (archive.isOpen(error) && archive.entrySizes(&sizes, error))
        partsWithinBounds(sizes, error);
    return error->isEmpty();
}

} // namespace xlsxread
