/*
 * Tests the workbook export from start to finish. Each case prepares an installation through
 * docfixture, has XlsxMgr write a workbook, and reads it back with workbookprobe::inspect as JSON
 * covering properties, sheets, rows, hidden columns, column-map markers and validations. ExportRun
 * wraps a single export with signal spies and blocks until it ends. exportAndInspect chains
 * ExportRun with the probe and returns an empty object on any failure, so most tests check for
 * emptiness first. init calls docfixture::smallInstallation before every test function. The final
 * tests skip the manager and drive xlsxplan and xlsxwrite directly with hand-built plans.
 */
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

#include "core/defines.h"
#include "core/filelimits.h"
#include "docfixture.h"
#include "entities/area.h"
#include "entities/entitymanager.h"
#include "facility/xlsxmgr.h"
#include "facility/xlsxplan.h"
#include "facility/xlsxwrite.h"
#include "maneuvers/cause.h"
#include "maneuvers/maneuver.h"
#include "maneuvers/maneuvermanager.h"
#include "workbookprobe.h"

namespace {

// Runs one export and waits for its end; the file name may be empty.
struct ExportRun
{
    // Members are built in declaration order, so mgr exists before the three spies connect to it.
    // All spies are attached before toFile runs, so signals emitted inside that call are also
    // recorded.
    explicit ExportRun(const QString &path)
        : mgr(new XlsxMgr), progress(mgr, &XlsxMgr::progress), finished(mgr, &XlsxMgr::finished),
          data(mgr, &XlsxMgr::dataAvailable)
    {
        // toFile reports whether an export began. With an empty path the whole export runs inside
        // this call, as exportWithoutFileHandsOutTheBytesAtOnce shows, so there is nothing to wait
        // for.
        started = mgr->toFile(path);
        // Waits at most 60 seconds, and only for a file export that actually started; a refused
        // start returns at once with no finished signal.
        if (!path.isEmpty() && started)
            finished.wait(60000);
    }
    ~ExportRun() { delete mgr; }
    // Returns the Status of the single finished signal, or -1 when there was none or more than
    // one. A test comparing against a Status therefore fails on both a missing and a repeated
    // finish.
    int status() const { return finished.size() == 1 ? finished.at(0).at(0).value<XlsxMgr::Status>() : -1; }

    XlsxMgr *mgr;
    QSignalSpy progress;
    QSignalSpy finished;
    QSignalSpy data;
    bool started = false;
};

// A missing key or a value that is not an array gives an empty QJsonArray, so callers iterate
// nothing rather than fail.
QJsonArray array(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toArray();
}

// The value a reader sees in cell ("F2") of a sheet's rows, which start at row 2.
QJsonValue cellValue(const QJsonArray &rows, const QString &cell)
{
    // Reads the leading letters as a 1-based base-26 column, then the rest as the row. For "AB12":
    // A gives 1, then 1*26+2 gives 28, and the row is 12.
    int column = 0;
    qsizetype i = 0;
    for (; i < cell.size() && cell.at(i).isLetter(); ++i)
        column = column * 26 + (cell.at(i).unicode() - u'A' + 1);
    const int row = cell.mid(i).toInt();
    // Sheet row 2 is rows index 0 and column 1 is index 0, so "F2" reads rows[0][5]. An index past
    // a short row yields Undefined, which accepts treats as blank.
    return rows.at(row - 2).toArray().at(column - 1);
}

// Whether a spreadsheet program takes value in a cell under validation v, as the format
// defines each kind of rule; a blank cell only where the rule allows blanks.
bool accepts(const QJsonObject &v, const QJsonValue &value)
{
    // Numbers go through QString::number, so 30.0 becomes "30" and can match a list item or be
    // measured as text.
    const QString text = value.isDouble() ? QString::number(value.toDouble()) : value.toString();
    // Null, Undefined and empty text all count as blank, and the outcome then depends only on the
    // rule's allowBlank flag.
    if (value.isNull() || value.isUndefined() || text.isEmpty())
        return v.value("allowBlank").toBool();
    const QString type = v.value("type").toString();
    const QString first = v.value("formula1").toString();
    if (type == "list")
        return first.mid(1, first.size() - 2).split(',').contains(text);
    if (type == "whole") {
        const double n = value.toDouble();
        // Only a JSON number with no fractional part, inside [formula1, formula2], passes. The
        // text "1" fails even though it looks like a valid whole number.
        return value.isDouble() && n == qint64(n) && n >= first.toDouble() && n <= v.value("formula2").toString().toDouble();
    }
    if (type == "textLength" && v.value("operator").toString() == "lessThanOrEqual")
        return text.size() <= first.toInt();
    // Any other rule kind or operator is refused, so an unexpected validation fails the test
    // instead of passing unchecked.
    return false;
}

// Matches sqref exactly, so only single-cell validations are found. When nothing matches it
// returns an empty object, which the tests treat as a missing validation.
QJsonObject validationAt(const QJsonObject &sheet, const QString &cell)
{
    for (const QJsonValue &v : array(sheet, "validations")) {
        if (v.toObject().value("sqref").toString() == cell)
            return v.toObject();
    }
    return QJsonObject();
}

} // namespace

class TestXlsxExport : public QObject
{
    Q_OBJECT

private:
    // Shared by every test function. Each test writes under its own file name, except
    // exportAndInspect, which overwrites book.xlsx every time.
    QTemporaryDir dir;

    QJsonObject exportAndInspect()
    {
        const QString path = dir.filePath("book.xlsx");
        ExportRun run(path);
        if (!run.started || run.status() != XlsxMgr::Ok)
            return QJsonObject();
        return workbookprobe::inspect(path);
    }

private slots:
    void init() { docfixture::smallInstallation(); }
    void cleanupTestCase() { docfixture::clearAll(); }

    // Hidden column numbers are 1-based. Zones hides 8, which is header index 7, "Flags", and
    // Devices hides 9, which is its ninth header, "Composite".
    void spreadsheetReaderSeesTheLayout()
    {
        const QJsonObject book = exportAndInspect();
        QVERIFY(!book.isEmpty());
        const QJsonObject props = book.value("properties").toObject();
        QCOMPARE(props.value("title").toString(), QString("VYR xlsx file"));
        QCOMPARE(props.value("subject").toString(), QString("Exported VYR file"));
        // The status property is itself a JSON document, parsed here to read its version and
        // language.
        const QJsonObject status = QJsonDocument::fromJson(props.value("status").toString().toUtf8()).object();
        QCOMPARE(status.value("version").toString(), QString("1.0.0"));
        QVERIFY(status.contains("language"));

        QStringList names;
        for (const QJsonValue &s : array(book, "sheets"))
            names << s.toObject().value("name").toString();
        QCOMPARE(names, QStringList({"Devices", "Zones", "Areas", "Virtual modules", "Groups", "Maneuvers"}));

        const QJsonObject devices = workbookprobe::sheet(book, "Devices");
        QCOMPARE(array(devices, "headers").toVariantList(),
                 QVariantList({"Panel", "Loop", "Id", "Type", "Disabled", "Description", "Zone", "Groups", "Composite"}));
        // The library adds the cell padding to each width.
        QCOMPARE(int(array(devices, "widths").at(5).toDouble()), 40);
        // Index 7 is the Groups column and index 0 is Panel; each compared width is truncated to
        // an int after the padding is added.
        QCOMPARE(int(array(devices, "widths").at(7).toDouble()), 30);
        QCOMPARE(int(array(devices, "widths").at(0).toDouble()), 15);
        QCOMPARE(array(devices, "hiddenColumns").toVariantList(), QVariantList{9});
        // The stored flag word is appended, hidden, to the other elements' sheets.
        QCOMPARE(array(workbookprobe::sheet(book, "Groups"), "hiddenColumns").toVariantList(), QVariantList({4, 5, 6}));
        QCOMPARE(array(workbookprobe::sheet(book, "Zones"), "hiddenColumns").toVariantList(), QVariantList{8});
        QCOMPARE(array(workbookprobe::sheet(book, "Areas"), "hiddenColumns").toVariantList(), QVariantList{6});
        QCOMPARE(array(workbookprobe::sheet(book, "Virtual modules"), "hiddenColumns").toVariantList(), QVariantList{8});
        QCOMPARE(array(workbookprobe::sheet(book, "Zones"), "headers").toVariantList().value(7), QVariant("Flags"));
        // The maneuver's flag word, and the sixth cell of each rule block (of the three blocks
        // of the widest row) with the values no shown cell carries.
        QCOMPARE(array(workbookprobe::sheet(book, "Maneuvers"), "hiddenColumns").toVariantList(), QVariantList({5, 11, 17, 23}));
        // Header styling is compared on the Devices sheet only.
        const QJsonObject header = devices.value("headerFormat").toObject();
        QCOMPARE(header.value("bold").toBool(), true);
        QCOMPARE(header.value("colour").toString(), QString("FF0000FF"));
        QCOMPARE(header.value("size").toDouble(), 12.0);
        QCOMPARE(header.value("horizontal").toString(), QString("center"));
        QCOMPARE(header.value("height").toDouble(), 24.0);

        // The column map names every fixed column by sheet id and column id, in a hidden row.
        const QList<QPair<QString, QStringList>> maps{
            {"Devices", {"0.0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8"}},
            {"Zones", {"1.0", "1.1", "1.2", "1.3", "1.4", "1.5", "1.6", "1.7"}},
            {"Areas", {"2.0", "2.1", "2.2", "2.3", "2.4", "2.5"}},
            {"Groups", {"3.0", "3.1", "3.2", "3.3", "3.4", "3.5"}},
            {"Virtual modules", {"4.0", "4.1", "4.2", "4.3", "4.4", "4.5", "4.6", "4.7", "4.8"}},
            {"Maneuvers", {"5.0", "5.1", "5.2", "5.3", "5.4"}}};
        // Markers read "sheetId.columnId", and the ids do not follow sheet order. Groups, the
        // fifth sheet, has id 3, while Virtual modules, the fourth, has id 4.
        for (const auto &map : maps) {
            const QJsonObject s = workbookprobe::sheet(book, map.first);
            QCOMPARE(array(s, "marker").toVariantList(), QVariant(map.second).toList());
            QVERIFY2(s.value("markerHidden").toBool(), qPrintable(map.first));
        }
    }

    // Any reader of the format reads the texts back: characters XML cannot carry and
    // literal escapes are stored in the format's own escapes.
    void textsAreStoredInTheFormatsEscapes_data()
    {
        // The format escapes a UTF-16 code unit as _xHHHH_ in hex, so CR (0x0D) becomes _x000D_.
        // An underscore that would open a literal escape is itself escaped as _x005F_, so a reader
        // cannot decode it.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        QTest::newRow("NUL") << QString("a") + QChar(0) + QString("b") << "a_x0000_b";
        QTest::newRow("control character") << QString("a") + QChar(1) + QString("b") << "a_x0001_b";
        QTest::newRow("CR") << "a\rb" << "a_x000D_b";
        QTest::newRow("tab and LF as they are") << "a\tb\nc" << "a\tb\nc";
        QTest::newRow("literal escape") << "_x0041_" << "_x005F_x0041_";
        QTest::newRow("lone surrogate") << QString("a") + QChar(0xDC00) << "a_xDC00_";
    }
    void textsAreStoredInTheFormatsEscapes()
    {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        // The first device's description carries the text into the Devices sheet. init rebuilds
        // the fixture before each data row.
        EntityManager::instance()->getDevices().at(0)->setDescription(text);
        const QJsonObject book = exportAndInspect();
        QVERIFY(!book.isEmpty());
        const QJsonArray texts = array(book, "storedTexts");
        // storedTexts holds the raw stored strings. On failure the whole list is printed compactly
        // to show what was actually written.
        QVERIFY2(texts.contains(stored), qPrintable(QJsonDocument(texts).toJson(QJsonDocument::Compact)));
    }

    void spreadsheetReaderSeesTheValues()
    {
        // A group of virtual modules, listed on its members' rows as every other kind is.
        docfixture::group(7, Defines::VIRTUAL_MODULE, {"5,3"}, "Holds");
        const QJsonObject book = exportAndInspect();
        QVERIFY(!book.isEmpty());
        const QJsonArray devices = array(workbookprobe::sheet(book, "Devices"), "rows");
        // One row per device, in fixture order; the third row's values are checked further below.
        QCOMPARE(devices.size(), 3);
        QCOMPARE(devices.at(0).toArray().toVariantList(),
                 QVariantList({1, 1, 1, "MCP", "no", "Push button", 1, "3", "0,0;1;0,0;1"}));
        // A device in no group gets a blank Groups cell, not empty text.
        QVERIFY(devices.at(1).toArray().at(7).isNull());
        // Its zone's area is disabled: the device is written disabled; its group is number 3.
        QCOMPARE(devices.at(2).toArray().toVariantList(),
                 QVariantList({1, 2, 5, "Smoke", "yes", "Smoke rack", 2, "3", "0,0;1;0,0;2"}));
        // Its area is disabled: the zone is shown disabled; its own flag word keeps it enabled.
        QCOMPARE(array(workbookprobe::sheet(book, "Zones"), "rows").at(1).toArray().toVariantList(),
                 QVariantList({1, 2, "yes", "yes", "Racks", 2, QVariant::fromValue(nullptr), "3"}));
        QCOMPARE(array(workbookprobe::sheet(book, "Virtual modules"), "rows").at(1).toArray().toVariantList(),
                 QVariantList({4, "Door hold", "yes", "no", "no", "no", "no", "2", "8"}));
        QCOMPARE(array(workbookprobe::sheet(book, "Groups"), "rows").at(0).toArray().toVariantList(),
                 QVariantList({3, "no", "Smokes", "1", "[[0,1],[1,5]]", "1"}));
        QCOMPARE(array(workbookprobe::sheet(book, "Groups"), "rows").at(1).toArray().toVariantList(),
                 QVariantList({8, "no", "Holds", "5", "[3]", "1"}));

        // Two maneuvers give two rows, and each row is only as long as its own rule blocks.
        const QJsonArray maneuvers = array(workbookprobe::sheet(book, "Maneuvers"), "rows");
        QCOMPARE(maneuvers.size(), 2);
        // The flag word, two causes and one effect: columns 5 to 23, each block's last hidden.
        const QVariant blank = QVariant::fromValue(nullptr);
        // Rule blocks are six cells each, starting at column 6: causes at columns 6 to 11 and 12
        // to 17, and the effect at 18 to 23. The hidden sixth cell of each block comes at columns
        // 11, 17 and 23.
        QCOMPARE(maneuvers.at(0).toArray().toVariantList(),
                 QVariantList({1, "AND", "Evacuate", "no", "1",
                               "Cause", blank, "alarm: MCP", "Device 1, Loop 1 , Panel 1", 2, "0",
                               "Cause", "NOT", "fault: power", "Zone 2 , Panel 1", 1, "1",
                               "Effect", "activate only sounders", "Area 1", 30, blank, "0"}));
        // With a single effect block this row ends at column 11. Its delay sits in column I, which
        // is why the effect-delay rule applies at I3 as well as U2.
        QCOMPARE(maneuvers.at(1).toArray().toVariantList(),
                 QVariantList({1, "OR", "Warn", "yes", "0", "Effect", "activate all", "Virtual module 4", 0, blank, "0"}));
    }

    // Each row names one cell and the validation expected on exactly that cell. U2 and I3 both
    // expect the delay rule because the effect block starts at column 18 in row 2 but at column 6
    // in row 3.
    void eachValidatedCellHasItsOwnValidation_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("formula1");
        QTest::addColumn<QString>("formula2");
        QTest::addColumn<bool>("allowBlank");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("error");
        QTest::newRow("panel range") << "Devices" << "A2" << "whole" << "1" << "32" << false << "1-32"
                                     << "Value is not in range";
        QTest::newRow("zone range") << "Devices" << "G4" << "whole" << "1" << "1000" << false << "1-1000"
                                    << "Value is not in range";
        QTest::newRow("yes/no list") << "Devices" << "E2" << "list" << "\"yes,no\"" << "" << false << ""
                                     << "Wrong value selected";
        QTest::newRow("description length") << "Areas" << "D3" << "textLength" << "30" << "" << true
                                            << "Up to 30 characters" << "Length exceeded";
        QTest::newRow("group numbers") << "Zones" << "G2" << "textLength" << "16" << "" << true
                                       << "Up to 4 comma separated values" << "Length exceeded";
        QTest::newRow("logic list") << "Maneuvers" << "B2" << "list" << "\"OR,AND, \"" << "" << true << ""
                                    << "Wrong value selected";
        QTest::newRow("cause label") << "Maneuvers" << "F2" << "list" << "\"Cause\"" << "" << true << ""
                                     << "Non editable field";
        QTest::newRow("effect label") << "Maneuvers" << "R2" << "list" << "\"Effect\"" << "" << true << ""
                                      << "Non editable field";
        QTest::newRow("cause not") << "Maneuvers" << "G2" << "list" << "\" ,NOT\"" << "" << true
                                   << "Leave blank if normal" << "Wrong value selected";
        QTest::newRow("cause counter") << "Maneuvers" << "J2" << "whole" << "1" << "250" << false << "1-250"
                                       << "Value is not in range";
        QTest::newRow("effect delay") << "Maneuvers" << "U2" << "whole" << "0" << "600" << false << "0-600"
                                      << "Value is not in range";
        QTest::newRow("effect delay of none") << "Maneuvers" << "I3" << "whole" << "0" << "600" << false << "0-600"
                                              << "Value is not in range";
    }
    void eachValidatedCellHasItsOwnValidation()
    {
        QFETCH(QString, sheet);
        QFETCH(QString, cell);
        // Static, so the workbook is exported on the first data row only and reused by every later
        // row.
        static QJsonObject book;
        if (book.isEmpty())
            book = exportAndInspect();
        const QJsonObject v = validationAt(workbookprobe::sheet(book, sheet), cell);
        QVERIFY2(!v.isEmpty(), qPrintable(sheet + " " + cell));
        QTEST(v.value("type").toString(), "type");
        QTEST(v.value("formula1").toString(), "formula1");
        QTEST(v.value("formula2").toString(), "formula2");
        QTEST(v.value("allowBlank").toBool(), "allowBlank");
        QTEST(v.value("prompt").toString(), "prompt");
        QTEST(v.value("error").toString(), "error");
        // Stop is the format's default style, written by leaving the attribute out.
        QVERIFY(QStringList({"", "stop"}).contains(v.value("errorStyle").toString()));
        QVERIFY(v.value("showInput").toBool() && v.value("showError").toBool());
        // A text-length rule must use lessThanOrEqual unless its formula1 is "0".
        if (v.value("type").toString() == "textLength" && v.value("formula1") != "0")
            QCOMPARE(v.value("operator").toString(), QString("lessThanOrEqual"));
    }

    // I2 holds the first cause's source text on the first maneuver row.
    void sourceCellsPromptTheAddressForms()
    {
        const QJsonObject v = validationAt(workbookprobe::sheet(exportAndInspect(), "Maneuvers"), "I2");
        QCOMPARE(v.value("promptTitle").toString(), QString("Define the source"));
        // The prompt spans six lines when split on newlines.
        QCOMPARE(v.value("prompt").toString().split('\n').size(), 6);
        QCOMPARE(v.value("formula1").toString(), QString("100"));
    }

    void emptyInstallationGivesSixBareSheets()
    {
        // Clears the fixture that init just built, so the export runs on an empty store.
        docfixture::clearAll();
        const QJsonObject book = exportAndInspect();
        QCOMPARE(array(book, "sheets").size(), 6);
        for (const QJsonValue &s : array(book, "sheets")) {
            QVERIFY(array(s.toObject(), "rows").isEmpty());
            QVERIFY(array(s.toObject(), "validations").isEmpty());
            QVERIFY(!array(s.toObject(), "headers").isEmpty());
            // Even with no data, each sheet keeps its headers and its column-map marker row, but
            // has no rows and no validations.
            QVERIFY(!array(s.toObject(), "marker").isEmpty());
        }
    }

    // With no file name the export runs synchronously, and the lambdas record the signal order:
    // one progress signal, then the bytes, then finished.
    void exportWithoutFileHandsOutTheBytesAtOnce()
    {
        QStringList order;
        XlsxMgr mgr;
        connect(&mgr, &XlsxMgr::progress, this, [&order](int v) { order << QString("progress %1").arg(v); });
        QByteArray bytes;
        connect(&mgr, &XlsxMgr::dataAvailable, this, [&](const QByteArray &ba) { order << "data"; bytes = ba; });
        connect(&mgr, &XlsxMgr::finished, this, [&order](XlsxMgr::Status s) { order << QString("finished %1").arg(s); });
        QVERIFY(mgr.toFile(QString()));
        QCOMPARE(order, QStringList({"progress 5", "data", "finished 0"}));
        // A workbook is a zip archive, and a zip archive starts with "PK".
        QVERIFY(bytes.startsWith("PK"));
        QVERIFY(!mgr.isBusy());
    }

    // While a file export is still running, a second start is refused, whether it targets a file
    // or memory.
    void threadedExportRefusesASecondStart()
    {
        XlsxMgr mgr;
        QSignalSpy finished(&mgr, &XlsxMgr::finished);
        QVERIFY(mgr.toFile(dir.filePath("first.xlsx")));
        QVERIFY(!mgr.toFile(dir.filePath("second.xlsx")));
        QVERIFY(!mgr.toFile(QString()));
        QVERIFY(finished.wait(60000));
        // Only the first export finishes, and only its file appears.
        QCOMPARE(finished.size(), 1);
        QVERIFY(QFile::exists(dir.filePath("first.xlsx")));
        QVERIFY(!QFile::exists(dir.filePath("second.xlsx")));
    }

    void failedExportLeavesTheTargetAlone_data()
    {
        QTest::addColumn<int>("sizeLimit");
        // 0 means no size limit; that row instead targets a folder that does not exist. 2048 is a
        // per-process file size limit in bytes.
        QTest::newRow("folder missing") << 0;
        QTest::newRow("file size limit far below the workbook") << 2048;
    }
    void failedExportLeavesTheTargetAlone()
    {
        QFETCH(int, sizeLimit);
        QString path = dir.filePath("missing/book.xlsx");
        if (sizeLimit > 0) {
            // With a limit, the target already exists with known contents, so the test can check
            // it survives unchanged.
            path = dir.filePath("kept.xlsx");
            QFile existing(path);
            QVERIFY(existing.open(QIODevice::WriteOnly));
            existing.write("previous contents");
        }
        rlimit old {};
        getrlimit(RLIMIT_FSIZE, &old);
        // SIGXFSZ normally ends the process when a write passes RLIMIT_FSIZE. Ignoring it makes
        // that write fail with an error instead.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        if (sizeLimit > 0) {
            rlimit small = old;
            small.rlim_cur = rlim_t(sizeLimit);
            // The limit covers the whole process, including any thread the export writes from.
            QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        }
        int status = -1;
        int dataSignals = -1;
        {
            // Scoped, so the manager is deleted before the limit and the signal handler are
            // restored.
            ExportRun run(path);
            status = run.status();
            dataSignals = run.data.size();
        }
        // Both are restored before any check, because a failing QCOMPARE returns early and would
        // otherwise leave the limit in place for later tests.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        QCOMPARE(status, int(XlsxMgr::ErrorWritingFile));
        QCOMPARE(dataSignals, 0);
        if (sizeLimit > 0) {
            QFile kept(path);
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), QByteArray("previous contents"));
            // No other file whose name begins with kept.xlsx is left in the folder, hidden files
            // included.
            QCOMPARE(QDir(dir.path()).entryList({"kept.xlsx*"}, QDir::Files | QDir::Hidden), QStringList{"kept.xlsx"});
        }
    }

    // An element made with a description of any length (its setter refuses one) reaches the
    // store; the import takes no cell text longer than a workbook of an installation holds, so
    // the export refuses it and keeps the target.
    void exportTheImportWouldRefuseLeavesTheTargetAlone()
    {
        const QString path = dir.filePath("kept-long.xlsx");
        QFile existing(path);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("previous contents");
        existing.close();
        // The description is one character longer than MaxCellTextLength, and the area takes the
        // last area number, MAX_AREAS - 1.
        QVERIFY(EntityManager::instance()->addEntity(
            new Area(Defines::MAX_AREAS - 1, QString(qsizetype(filelimits::workbook::MaxCellTextLength + 1), QLatin1Char('x')), 1),
            false));
        ExportRun run(path);
        QCOMPARE(run.status(), int(XlsxMgr::ErrorWritingFile));
        // The failure also comes with a non-empty error text, besides the status.
        QVERIFY(!run.mgr->errorString().isEmpty());
        QCOMPARE(run.data.size(), 0);
        QVERIFY(existing.open(QIODevice::ReadOnly));
        QCOMPARE(existing.readAll(), QByteArray("previous contents"));
    }

    // A spreadsheet program checks each cell against its validation: every value the export
    // writes passes its own, down to a label, a blank switch, an event written in numbers and
    // the rows of an absent maneuver's rules.
    void eachWrittenValuePassesItsValidation()
    {
        // Adds two causes on top of the fixture so that more validated cells are written.
        docfixture::cause(5, 1, {Cause::Alarm, 0}, QStringLiteral("1,0,0,1"));
        docfixture::cause(6, 4, {Cause::Alarm, Cause::Mcp}, QStringLiteral("1,0,0,1"));
        const QJsonObject book = exportAndInspect();
        QVERIFY(!book.isEmpty());
        // Exactly one Maneuvers row, row 4, is hidden. Its validated cells are still checked in
        // the loop below.
        QCOMPARE(array(workbookprobe::sheet(book, "Maneuvers"), "hiddenRows").toVariantList(), QVariantList{4});
        int checked = 0;
        for (const QJsonValue &s : array(book, "sheets")) {
            const QJsonObject sheet = s.toObject();
            const QJsonArray rows = array(sheet, "rows");
            for (const QJsonValue &v : array(sheet, "validations")) {
                const QString cell = v.toObject().value("sqref").toString();
                // Each validation is located through its sqref, so this assumes each one covers a
                // single cell.
                const QJsonValue value = cellValue(rows, cell);
                // On refusal the message gives the sheet, cell, value and the whole rule.
                QVERIFY2(accepts(v.toObject(), value),
                         qPrintable(QStringLiteral("%1 %2 \"%3\" refused by %4")
                                        .arg(sheet.value("name").toString(), cell, value.toVariant().toString(),
                                             QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact)))));
                ++checked;
            }
        }
        // Guards against a pass that checked nothing because no validations were written.
        QVERIFY(checked > 0);
    }

    void refusedSheetNameFailsTheExport()
    {
        xlsxplan::Workbook plan;
        xlsxplan::Sheet bad;
        bad.name = "no/slashes[allowed]";
        plan.sheets << bad;
        QString error;
        // xlsxwrite::toFile returns false and puts the reason into error.
        QVERIFY(!xlsxwrite::toFile(plan, dir.filePath("bad.xlsx"), &error));
        QVERIFY(error.contains("sheet name"));
    }

    void overlongListGetsNoValidation()
    {
        // In a plan, row n lands on sheet row n+1 under the header, so row 1 becomes A2.
        xlsxplan::Workbook plan;
        xlsxplan::Sheet sheet;
        sheet.name = "Lists";
        sheet.headers << "A";
        sheet.widths << 10;
        xlsxplan::Validation shortList;
        shortList.row = 1;
        shortList.items = QStringList{"one", "two"};
        xlsxplan::Validation longList = shortList;
        longList.row = 2;
        // Thirty ten-character items join into 329 characters with commas, against 7 for the short
        // list.
        longList.items = QStringList(30, QString(10, 'x'));
        sheet.validations << shortList << longList;
        xlsxplan::Cell c;
        c.row = 1;
        c.text = "one";
        sheet.cells << c;
        plan.sheets << sheet;
        QString error;
        const QString path = dir.filePath("lists.xlsx");
        QVERIFY2(xlsxwrite::toFile(plan, path, &error), qPrintable(error));
        const QJsonArray validations = array(workbookprobe::sheet(workbookprobe::inspect(path), "Lists"), "validations");
        QCOMPARE(validations.size(), 1);
        // Only the short list's validation, on A2, is written. The long list on A3 is dropped, and
        // the export still succeeds.
        QCOMPARE(validations.at(0).toObject().value("sqref").toString(), QString("A2"));
    }
};

// The Q_OBJECT class is defined in this .cpp file, so its moc output is included by name below.
QTEST_GUILESS_MAIN(TestXlsxExport)
#include "tst_xlsxexport.moc"
