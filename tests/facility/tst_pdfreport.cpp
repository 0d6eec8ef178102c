/*
 * Tests PdfMgr's report on the small fixture and on installations built for one test: the signal
 * order when only HTML is wanted, text read back from the PDF, page numbers and section starts,
 * escaping of user text, row spans, borders drawn by ReportSheet, wrapping, long spanning rows and
 * a save that fails partway. The helpers get the HTML through dataAvailable without a file, print
 * to a path and wait for finished, and read words with their page and box from the pdftotext -bbox
 * output. init rebuilds the fixture before each test, so the tests that clear it and build their
 * own leave no trace. The failed-save test lowers the process file-size limit with setrlimit and
 * ignores SIGXFSZ.
 */
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <numeric>
#include <csignal>
#include <sys/resource.h>

#include "docfixture.h"
#include "pdftext.h"
#include "entities/area.h"
#include "core/defines.h"
#include "entities/entitymanager.h"
#include "entities/panel.h"
#include "entities/zone.h"
#include "facility/pdfmgr.h"
#include "facility/reportsheet.h"
#include "maneuvers/cause.h"
#include "maneuvers/effect.h"

namespace {

// The report's HTML, made without a file.
QString reportHtml()
{
    // With an empty path, generate emits dataAvailable before it returns, so the HTML is there
    // without waiting. The lambda keeps the last emission.
    PdfMgr mgr;
    QByteArray html;
    QObject::connect(&mgr, &PdfMgr::dataAvailable, [&html](const QByteArray &ba) { html = ba; });
    mgr.generate(QString(), false);
    return QString::fromUtf8(html);
}

// The maneuver section's rows, each as its HTML.
QStringList maneuverRows(const QString &html)
{
    const QString section = html.mid(html.indexOf("Maneuvers information"));
    // Each piece runs from one "<tr>" to the next, so it holds one row together with its closing
    // tags.
    QStringList rows = section.split("<tr>");
    rows.removeFirst(); // before the first row
    rows.removeFirst(); // header row
    return rows;
}

// The report printed to path; false when it did not finish well.
bool printReport(const QString &path)
{
    PdfMgr mgr;
    QSignalSpy finished(&mgr, &PdfMgr::finished);
    // False when generate refuses, when finished is not emitted within two minutes, or when its
    // status is not Ok. The && stops at the first of these.
    return mgr.generate(path, false) && finished.wait(120000)
           && finished.at(0).at(0).value<PdfMgr::Status>() == PdfMgr::Ok;
}

// A word of a PDF as pdftotext finds it, with its page and box.
struct Word
{
    // Pages count from 0 in document order. left, right and top come from xMin, xMax and yMin in
    // pdftotext's units.
    int page = 0;
    double left = 0;
    double right = 0;
    double top = 0;
    QString text;
};

QList<Word> pdfWords(const QString &path)
{
    QProcess process;
    // "-" sends pdftotext's XHTML to standard output, which is read below.
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    // An empty list when pdftotext does not finish within a minute.
    if (!process.waitForFinished(60000))
        return {};
    QList<Word> words;
    // Starts at -1 so that the first page element makes it 0.
    int page = -1;
    QXmlStreamReader xml(process.readAllStandardOutput());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            ++page;
        } else if (xml.name() == QLatin1String("word")) {
            const QXmlStreamAttributes a = xml.attributes();
            Word w {page, a.value("xMin").toDouble(), a.value("xMax").toDouble(), a.value("yMin").toDouble(), {}};
            // readElementText reads to the word's end tag, so the loop goes on after it.
            w.text = xml.readElementText();
            words << w;
        }
    }
    return words;
}

// The words from the first page that holds first on.
QList<Word> wordsFrom(const QList<Word> &words, const QString &first)
{
    // An empty list when no word equals first.
    const auto at = std::find_if(words.cbegin(), words.cend(), [&first](const Word &w) { return w.text == first; });
    if (at == words.cend())
        return {};
    const int page = at->page;
    QList<Word> from;
    // Every word on the page of the first match is kept, including those before the match, and
    // every later page too.
    std::copy_if(words.cbegin(), words.cend(), std::back_inserter(from), [page](const Word &w) { return w.page >= page; });
    return from;
}

} // namespace

class TestPdfReport : public QObject
{
    Q_OBJECT

private:
    // Shared by the tests that write PDFs. Each one uses its own file name.
    QTemporaryDir dir;

private slots:
    void init() { docfixture::smallInstallation(); }
    void cleanupTestCase() { docfixture::clearAll(); }

    // Worked order: progress 10 to 40, 50 twice, 60 to 90, then the HTML, then finished with
    // status 0. All of it happens inside generate, since nothing waits.
    void withoutFileOnlyTheHtmlIsHandedOut()
    {
        QStringList order;
        PdfMgr mgr;
        connect(&mgr, &PdfMgr::progress, this, [&order](int v) { order << QString::number(v); });
        QString html;
        connect(&mgr, &PdfMgr::dataAvailable, this, [&](const QByteArray &ba) { order << "data"; html = QString::fromUtf8(ba); });
        connect(&mgr, &PdfMgr::finished, this, [&order](PdfMgr::Status s) { order << QString("finished %1").arg(s); });
        QVERIFY(mgr.generate(QString(), false));
        QCOMPARE(order, QStringList({"10", "20", "30", "40", "50", "50", "60", "70", "80", "90", "data", "finished 0"}));
        QVERIFY(html.startsWith("<!DOCTYPE html>"));
        // The HTML handed out holds no images.
        QVERIFY(!html.contains("<img"));
        QVERIFY(!mgr.isBusy());
    }

    void reportReadsBackFromThePdf()
    {
        // Markup in a description must come out in the PDF as literal text, as "2 Smoke
        // <b>R&D</b>" below.
        EntityManager::instance()->getEntity("1,0,0,2")->setDescription("<b>R&D</b>");
        const QString path = dir.filePath("report.pdf");
        PdfMgr mgr;
        QSignalSpy finished(&mgr, &PdfMgr::finished);
        QSignalSpy data(&mgr, &PdfMgr::dataAvailable);
        QVERIFY(mgr.generate(path, true));
        // A second generate while the first is running is refused, and its file is never written.
        QVERIFY(!mgr.generate(dir.filePath("second.pdf"), true));
        QVERIFY(finished.wait(120000));
        QCOMPARE(finished.at(0).at(0).value<PdfMgr::Status>(), PdfMgr::Ok);
        // When printing to a file, the HTML is not handed out.
        QCOMPARE(data.size(), 0);
        QVERIFY(!QFile::exists(dir.filePath("second.pdf")));

        const QString text = pdftext::read(path);
        for (const char *expected : {"Site", "Panel information", "Loops information", "Zones information",
                                     "Groups information", "Virtual modules information", "Maneuvers information",
                                     "1 MCP Push button", "2 Smoke <b>R&D</b>", "1 Hall", "2 Racks", "3 Smokes",
                                     "4 Door hold", "1 Evacuate Logic: AND"})
            QVERIFY2(text.contains(QLatin1String(expected)), expected);
    }

    // Laid out a part at a time, the report still counts its pages from the first to the last,
    // and each section and loop starts a page of its own.
    void pagesAreNumberedThroughTheReport()
    {
        const QString path = dir.filePath("numbered.pdf");
        PdfMgr mgr;
        QSignalSpy finished(&mgr, &PdfMgr::finished);
        QVERIFY(mgr.generate(path, false));
        QVERIFY(finished.wait(120000));
        QStringList pages = pdftext::read(path).split(QLatin1Char('\f'));
        // The text ends with a form feed, which leaves an empty piece after the last page.
        pages.removeLast(); // after the last page's form feed
        QVERIFY(pages.size() >= 8);
        for (int i = 0; i < pages.size(); ++i) {
            const QStringList lines = pages.at(i).trimmed().split(QLatin1Char('\n'));
            // The last line of each page is its number, so page i carries i + 1 from the first
            // page to the last.
            QCOMPARE(lines.last().trimmed(), QString::number(i + 1));
        }
        const QStringList starts {"Panel information", "Loops information", "Loop 2", "Zones information",
                                  "Groups information", "Virtual modules information", "Maneuvers information"};
        for (const QString &start : starts) {
            const auto page = std::find_if(pages.cbegin(), pages.cend(), [&start](const QString &p) { return p.contains(start); });
            QVERIFY2(page != pages.cend(), qPrintable(start));
            // The first page that holds each heading must begin with it, so each section and loop
            // 2 start a fresh page.
            QVERIFY2(page->trimmed().startsWith(start), qPrintable(start));
        }
    }

    void userTextsAreEscaped()
    {
        // Area 0's description holds markup and an ampersand, which must appear only in escaped
        // form.
        EntityManager::instance()->getEntity("3,0")->setDescription("<i>Hall</i> & co");
        const QString html = reportHtml();
        QVERIFY(html.contains("&lt;i&gt;Hall&lt;/i&gt; &amp; co"));
        QVERIFY(!html.contains("<i>Hall</i>"));
    }

    // A maneuver's rows as drawn: each cause and effect cell has its own border, and a cell
    // spanning from a later row does not erase the border under the one above it. Counted in
    // the pixels down the middle of each column (the texts keep to the left, the headers are
    // empty).
    void drawnCellsKeepTheirBorders()
    {
        using namespace pdfreport;
        Table table;
        // Worked example: widths 30, 35 and 35 of the 720-pixel area put the column middles at
        // 15%, 47.5% and 82.5%, the x values probed below.
        table.header = {Column{QString(), 30}, Column{QString(), 35}, Column{QString(), 35}};
        Cell maneuver{QStringLiteral("m")};
        maneuver.rowSpan = 3;
        Cell lastCause{QStringLiteral("c")};
        lastCause.rowSpan = 2;
        const Cell one{QStringLiteral("e")};
        // Column 1 holds only the maneuver spanning 3 rows. Column 2 holds one effect and then a
        // cause spanning 2 rows. Column 3 holds three effects.
        table.rows = {Row{maneuver, one, one}, Row{lastCause, one}, Row{one}};
        Content content;
        content.blocks << Block{Block::TableBlock, QString(), table};

        QImage page(800, 1100, QImage::Format_RGB32);
        page.fill(Qt::white);
        // 96 dots per inch as dots per meter: 96 / 0.0254 ≈ 3779.5, rounded to 3780.
        const int dotsPerMeter = qRound(96 / 0.0254);
        page.setDotsPerMeterX(dotsPerMeter);
        page.setDotsPerMeterY(dotsPerMeter);
        {
            // The painter ends with this block, so every line is on the image before the pixels
            // are read.
            const ReportSheet::Fonts fonts(&page);
            QPainter painter(&page);
            ReportSheet sheet(painter, fonts, QRectF(40, 40, 720, 1000), [] { return false; });
            sheet.draw(content);
        }
        // Counts dark runs going down a pixel column, so a border several pixels thick counts
        // once.
        const auto bordersAcross = [&page](int x) {
            int runs = 0;
            bool inRun = false;
            for (int y = 0; y < page.height(); ++y) {
                const bool dark = qGray(page.pixel(x, y)) < 200;
                runs += dark && !inRun;
                inRun = dark;
            }
            return runs;
        };
        // Header top and bottom, then where each column's cells end.
        QCOMPARE(bordersAcross(40 + 720 * 15 / 100), 3);
        QCOMPARE(bordersAcross(40 + 720 * 48 / 100), 4);
        QCOMPARE(bordersAcross(40 + 720 * 83 / 100), 5);
    }

    void maneuverRowsSpanTheLongerRuleList()
    {
        docfixture::clearAll();
        docfixture::area(0, "A");
        docfixture::zone(0, 0, "Z");
        docfixture::device(0, 0, 0);
        docfixture::maneuver(0, "M", false, false);
        docfixture::cause(0, 0, {Cause::Alarm, Cause::Mcp}, "1,0,0,1");
        docfixture::cause(1, 0, {Cause::Alarm, Cause::Smoke}, "2,0,0");
        // One maneuver with 2 causes and 5 effects, so the effects set the number of rows.
        for (int e = 0; e < 5; ++e)
            docfixture::effect(e, 0, Effect::ActivateAll, "3,0", e);
        const QStringList rows = maneuverRows(reportHtml());
        QCOMPARE(rows.size(), 5);
        // The first row holds the maneuver spanning all 5 rows, the first cause and the first
        // effect.
        QVERIFY(rows.at(0).contains("rowspan='5'"));
        QCOMPARE(rows.at(0).count("<td"), 3);
        // The last cause spans the 4 rows that remain, leaving rows 3 to 5 with an effect cell
        // only.
        QVERIFY(rows.at(1).contains("rowspan='4'"));
        QCOMPARE(rows.at(1).count("<td"), 2);
        for (int r = 2; r < 5; ++r)
            QCOMPARE(rows.at(r).count("<td"), 1);
    }

    // The causes and effects read the event tables' texts: a value they do not name shows
    // nothing (an effect's unnamed action too), and a type alone shows the type's text twice.
    void causeEventsReadTheTablesTexts()
    {
        docfixture::clearAll();
        docfixture::area(0, "A");
        docfixture::zone(0, 0, "Z");
        docfixture::maneuver(0, "M", false, false);
        docfixture::cause(0, 0, {Cause::Alarm, 0}, "2,0,0");
        docfixture::cause(1, 0, {12, 3}, "2,0,0");
        docfixture::cause(2, 0, {Cause::Alarm}, "2,0,0");
        // Effect action 8 is a value the tables do not name, so the area's rule shows only blanks
        // after its name.
        docfixture::effect(0, 0, 8, "3,0", 0);
        const QString html = maneuverRows(reportHtml()).join(QString());
        // Zone 0 is shown as "Zone 1". The exact spacing is part of each expected text.
        for (const char *shown : {"> Zone 1 (Z):  alarm  ; number of events: 1<",
                                  "> Zone 1 (Z):    ; number of events: 1<",
                                  "> Zone 1 (Z):  alarm alarm ; number of events: 1<",
                                  "> Area 1 (A):    <"})
            QVERIFY2(html.contains(QLatin1String(shown)), shown);
    }

    void ruleOnADeviceOfADisabledZoneIsGreyItalic()
    {
        EntityManager::instance()->getZone(0, 0)->setDisabled(true);
        const QStringList rows = maneuverRows(reportHtml());
        // Piece 0 comes before the first cell, piece 1 is the maneuver cell and piece 2 the first
        // cause, whose device is in zone 0 in the fixture.
        const QString firstCause = rows.at(0).split("<td").at(2);
        QVERIFY(firstCause.contains("color: grey"));
        QVERIFY(firstCause.contains("<i>"));
        // The maneuver itself is enabled.
        QVERIFY(rows.at(0).split("<td").at(1).contains("color: black"));
    }

    void missingLinksGiveEmptyCells()
    {
        docfixture::clearAll();
        // A device whose zone was removed: its loop row shows empty zone and area cells.
        docfixture::device(0, 0, 4);
        // The zone and panel are removed through the manager, which leaves the device naming them.
        EntityManager::instance()->removeEntity(EntityManager::instance()->getZone(0, 4), false, false);
        EntityManager::instance()->removeEntity(EntityManager::instance()->getPanel(0), false, false);
        const QString html = reportHtml();
        QVERIFY(html.contains("Loops information"));
        // The loop row ends with an empty paragraph cell where the missing link's text would be.
        QVERIFY(html.contains("<p style='font-size:12px; color: black'></p></td></tr>"));
    }

    // Rows joined by a cell that spans them, more than a page holds, go on over the next pages
    // with every text, in order.
    void rowsLongerThanAPageKeepEveryText_data()
    {
        QTest::addColumn<bool>("asGroup");
        QTest::newRow("group with its members") << true;
        QTest::newRow("maneuver with its causes") << false;
    }
    void rowsLongerThanAPageKeepEveryText()
    {
        QFETCH(bool, asGroup);
        // As many devices as one group can hold, each named "Unit" plus its number, so one group
        // or maneuver gets rows past a page.
        const int count = Defines::MAX_ENTITIES_PER_GROUP;
        docfixture::clearAll();
        docfixture::area(0, "Hall");
        docfixture::zone(0, 0, "Entrance");
        QStringList members;
        for (int k = 0; k < count; ++k) {
            docfixture::device(0, k, 0, 1, QStringLiteral("Unit%1").arg(k));
            // Device k is the one with source "1,0,0,k+1".
            members << QStringLiteral("1,0,0,%1").arg(k + 1);
        }
        if (asGroup) {
            docfixture::group(0, Defines::DEVICE, members, "Big");
        } else {
            docfixture::maneuver(0, "Long", true, false);
            for (int k = 0; k < count; ++k)
                docfixture::cause(k, 0, {Cause::Alarm, Cause::Mcp}, members.at(k));
        }
        const QString path = dir.filePath("long.pdf");
        QVERIFY(printReport(path));

        // Words from the first page that holds the section's heading onward.
        const QList<Word> section = wordsFrom(pdfWords(path), asGroup ? "Groups" : "Maneuvers");
        static const QRegularExpression unit(QStringLiteral("Unit(\\d+)"));
        QList<int> found;
        QSet<int> pages;
        for (const Word &w : section) {
            const QRegularExpressionMatch m = unit.match(w.text);
            if (m.hasMatch()) {
                found << m.captured(1).toInt();
                pages << w.page;
            }
        }
        QList<int> expected(count);
        std::iota(expected.begin(), expected.end(), 0);
        // Every unit number once, in ascending order: none lost or repeated at the page breaks.
        QCOMPARE(found, expected);
        // The rows have to cover at least two pages for the test to mean anything.
        QVERIFY(pages.size() >= 2);
    }

    // A text wider than its column goes on in the lines below, inside the column.
    void wideTextWrapsInsideItsColumn_data()
    {
        QTest::addColumn<QString>("description");
        QTest::newRow("words") << "Mmmmm Mmmmm Mmmmm Mmmmm Mmmmm";
        // One word as long as a description may be, which can only wrap by being cut.
        QTest::newRow("one long word") << QString(Defines::MAX_DESCRIPTION_LENGTH, QLatin1Char('M'));
    }
    void wideTextWrapsInsideItsColumn()
    {
        QFETCH(QString, description);
        docfixture::clearAll();
        docfixture::area(0, "Hall");
        docfixture::zone(0, 0, description);
        docfixture::device(0, 0, 0, 1, "Push");
        const QString path = dir.filePath("wide.pdf");
        QVERIFY(printReport(path));

        QList<Word> loopPage = wordsFrom(pdfWords(path), "Loops");
        QVERIFY(!loopPage.isEmpty());
        // Only the first page of the loops section is kept, where the single device row is.
        loopPage.removeIf([&loopPage](const Word &w) { return w.page != loopPage.first().page; });
        // The area word marks where the next column begins.
        const auto area = std::find_if(loopPage.cbegin(), loopPage.cend(), [](const Word &w) { return w.text == "Hall"; });
        QVERIFY(area != loopPage.cend());
        static const QRegularExpression zoneWord(QStringLiteral("^[Mm]+$"));
        QString read;
        QSet<double> lines;
        for (const Word &w : std::as_const(loopPage)) {
            // Words made only of M and m are parts of the zone text.
            if (!zoneWord.match(w.text).hasMatch())
                continue;
            read += w.text;
            lines << w.top;
            // Each part ends left of the area column, so it stays inside its own column.
            QVERIFY2(w.right < area->left, qPrintable(w.text));
        }
        // pdftotext splits at spaces and at line ends, so the parts joined must equal the text
        // without its spaces.
        QCOMPARE(read, QString(description).remove(QLatin1Char(' ')));
        // At least two distinct tops: the text went on to another line.
        QVERIFY(lines.size() >= 2);
    }

    void failedSaveLeavesTheTargetAlone_data()
    {
        QTest::addColumn<int>("sizeLimit");
        QTest::newRow("far below the report") << 1024;
        // The last part of the file then fails only when it is flushed.
        QTest::newRow("just below the report") << -1;
    }
    void failedSaveLeavesTheTargetAlone()
    {
        QFETCH(int, sizeLimit);
        // A whole report is printed once to measure it. A limit 100 bytes below that lets
        // everything but the last part be written.
        if (sizeLimit < 0) {
            const QString whole = dir.filePath("whole.pdf");
            PdfMgr mgr;
            QSignalSpy finished(&mgr, &PdfMgr::finished);
            QVERIFY(mgr.generate(whole, false));
            QVERIFY(finished.wait(120000));
            sizeLimit = int(QFileInfo(whole).size()) - 100;
            QVERIFY(sizeLimit > 0);
        }
        const QString path = dir.filePath("kept.pdf");
        QFile existing(path);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("previous report");
        // Known content at the target, to show that a failed save leaves it as it was.
        existing.close();
        rlimit old {};
        getrlimit(RLIMIT_FSIZE, &old);
        // Writing past the limit raises SIGXFSZ, which would end the process. Ignoring it makes
        // the write fail with an error instead.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old;
        small.rlim_cur = rlim_t(sizeLimit);
        // Only the soft limit is lowered, and it counts bytes for each file this process writes.
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        PdfMgr mgr;
        QSignalSpy finished(&mgr, &PdfMgr::finished);
        QVERIFY(mgr.generate(path, false));
        const bool ended = finished.wait(120000);
        // Restored before any check, because a failing QVERIFY returns from the function and would
        // leave the limit and the handler in place.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        QVERIFY(ended);
        QCOMPARE(finished.at(0).at(0).value<PdfMgr::Status>(), PdfMgr::ErrorWritingFile);
        QVERIFY(existing.open(QIODevice::ReadOnly));
        QCOMPARE(existing.readAll(), QByteArray("previous report"));
        // No other file starting with the target's name, hidden ones included, is left in the
        // directory.
        QCOMPARE(QDir(dir.path()).entryList({"kept.pdf*"}, QDir::Files | QDir::Hidden), QStringList{"kept.pdf"});
    }
};

QTEST_MAIN(TestPdfReport)
#include "tst_pdfreport.moc"
