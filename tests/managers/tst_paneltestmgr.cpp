/*
 * Tests PanelTestMgr through Qt Test: choosing a link and its change signals, turning codes into
 * text, loading scripts within bounds, saving and stripping the HTML log, console frames, whole
 * runs over a virtual link and a local TCP peer, and runs that must finish instead of hanging.
 * MgrTranscript turns the manager's processing, result and finished signals into one string of
 * tokens, so a case can compare the whole sequence of a run in one check. Runs are asynchronous: a
 * test calls runTest and then waits on the transcript's finish count or polls with QTRY. Each test
 * builds its own manager, temporary files and, where needed, a PeerTcpPanel on the panel side.
 */
#include "comm/command.h"
#include "eventwait.h"
#include "managers/paneltestmgr.h"

#include "fakeconnection.h"
#include "peer_tcppanel.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <csignal>
#include <sys/resource.h>

namespace {

// A manager whose link a test may supply.
class LinkedPanelTestMgr : public PanelTestMgr
{
public:
    using PanelTestMgr::adoptLink;
};

// What the manager reports, as tokens: pL=R processing, rL=V/T verdict, f=R finished.
class MgrTranscript : public QObject
{
public:
    explicit MgrTranscript(PanelTestMgr& mgr)
    {
        // The text argument of processing is dropped; only the line and the result reach the
        // token.
        connect(&mgr, &PanelTestMgr::processing, this,
                [this](int line, const QString&, TestProcessor::Result r) { add(QString("p%1=%2").arg(line).arg(r)); });
        connect(&mgr, &PanelTestMgr::result, this,
                [this](int line, int value, int type, const QString& request, const QString& answer,
                       const QString& expected, int) {
                    add(QString("r%1=%2/%3").arg(line).arg(value).arg(type));
                    // Request, answer and expected text are kept in that order per verdict, so
                    // verdicts.last().at(2) is what the last verdict expected.
                    verdicts << QStringList{ request, answer, expected };
                });
        connect(&mgr, &PanelTestMgr::finished, this, [this](int r) {
            add(QString("f=%1").arg(r));
            // Counting finishes lets waitFinished(2) wait for a second run on the same manager.
            ++finishes;
        });
    }
    // The watchdog: a run that hangs fails here instead of blocking the suite.
    bool waitFinished(int count = 1) { return waitUntil([&] { return finishes >= count; }, 30000); }

    // Tokens joined by single spaces, in arrival order.
    QString text;
    // One entry per result signal, aligned with the r tokens in text.
    QList<QStringList> verdicts;
    int finishes = 0;

private:
    // No leading space for the first token, so expected strings read "p1=10 r1=0/1" exactly.
    void add(const QString& token) { text += (text.isEmpty() ? "" : " ") + token; }
};

// The port setting carries delayMs for the virtual link. loadTest passes 60000 and finds its
// second line still pending, while consoleFrames passes 0 and gets its answers. Success is judged
// from the status right after open, with no waiting.
bool openVirtual(PanelTestMgr& mgr, int delayMs = -1)
{
    mgr.setConnectionType(Defines::VIRTUAL);
    mgr.setPort(delayMs);
    mgr.open();
    return mgr.getConnectionStatus() == PanelConnection::CONNECTED;
}

// A failed listen returns before the manager is touched. The spy is created before open, so a
// connected signal emitted during open is still counted. The wait is bounded at 20 s, and the peer
// must also have accepted a client.
bool openTcp(PanelTestMgr& mgr, PeerTcpPanel& peer)
{
    if (!peer.listen())
        return false;
    mgr.setConnectionType(Defines::TCP_IP);
    mgr.setUrl("127.0.0.1");
    mgr.setPort(peer.port());
    QSignalSpy connected(&mgr, &PanelTestMgr::connected);
    mgr.open();
    return connected.wait(20000) && peer.client();
}

QUrl fileUrl(const QString& path)
{
    return QUrl::fromLocalFile(path);
}

// A short write counts as failure as well as a failed open.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A missing file reads as a marker that differs from any empty or real content, so the comparison
// fails visibly.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

// Qt Test runs the slots in declaration order, and each name_data slot feeds the rows of the slot
// with the same name.
class TestPanelTestMgr : public QObject
{
    Q_OBJECT
private slots:
    void linkSwap();
    void codeTexts_data();
    void codeTexts();
    void loadTest();
    void scriptBounds_data();
    void scriptBounds();
    void badLinesReportTheirLineNumbers();
    void saveLogNames_data();
    void saveLogNames();
    void saveLogFailureKeepsTheOldFile();
    void uncolorize_data();
    void uncolorize();
    void clipboard();
    void consoleFrames_data();
    void consoleFrames();
    void runOverTcp_data();
    void runOverTcp();
    void noHang_data();
    void noHang();
    void qmlEnumScopes();
};

// open, close and clearStatistics are called with no link type set; the test only needs them to
// return.
void TestPanelTestMgr::linkSwap()
{
    PanelTestMgr mgr;
    QCOMPARE(mgr.getConnectionType(), Defines::UNKNOWN);
    QCOMPARE(mgr.getConnectionStatus(), PanelConnection::NOT_CONNECTED);
    QCOMPARE(mgr.getPort(), -1);
    QVERIFY(mgr.getStopOnError());
    QVERIFY(mgr.getStatus().isEmpty());
    mgr.open();
    mgr.close();
    mgr.clearStatistics();

    QSignalSpy typeChanged(&mgr, &PanelTestMgr::connectionTypeChanged);
    QSignalSpy statusChanged(&mgr, &PanelTestMgr::connectionStatusChanged);
    // Setting the type and opening give exactly one type change and one status change. Once
    // connected, the status text mentions "commands".
    QVERIFY(openVirtual(mgr));
    QCOMPARE(typeChanged.count(), 1);
    QCOMPARE(statusChanged.count(), 1);
    QVERIFY(mgr.getStatus().contains("commands"));

    // The same type again, or an unknown one, leaves the open link as it is.
    for (const int type : { int(Defines::VIRTUAL), int(Defines::UNKNOWN), 7 }) {
        // The loop casts VIRTUAL, UNKNOWN and 7 to ConnectionType. None of the three may replace
        // or close the open link.
        mgr.setConnectionType(Defines::ConnectionType(type));
        QCOMPARE(mgr.getConnectionType(), Defines::VIRTUAL);
        QCOMPARE(mgr.getConnectionStatus(), PanelConnection::CONNECTED);
    }
    // Still one type change after the loop, so none of those calls emitted connectionTypeChanged.
    QCOMPARE(typeChanged.count(), 1);

    // A new kind replaces the link; the status follows the new, closed one.
    mgr.setConnectionType(Defines::TCP_IP);
    QCOMPARE(mgr.getConnectionType(), Defines::TCP_IP);
    QCOMPARE(typeChanged.count(), 2);
    // Replacing the link makes the status follow the new link, which is not open yet.
    QCOMPARE(mgr.getConnectionStatus(), PanelConnection::NOT_CONNECTED);
    QCOMPARE(statusChanged.count(), 2);
    // The status signal carries the new status as its first argument.
    QCOMPARE(statusChanged.last().at(0).toInt(), int(PanelConnection::NOT_CONNECTED));

    QSignalSpy urlChanged(&mgr, &PanelTestMgr::urlChanged);
    QSignalSpy portChanged(&mgr, &PanelTestMgr::portChanged);
    QSignalSpy stopChanged(&mgr, &PanelTestMgr::stopOnErrorChanged);
    // Each setter is called twice with the same value; only the first call may emit, which the
    // counts of 1 check.
    mgr.setUrl("host");
    mgr.setUrl("host");
    mgr.setPort(6000);
    mgr.setPort(6000);
    mgr.setStopOnError(false);
    mgr.setStopOnError(false);
    QCOMPARE(urlChanged.count(), 1);
    QCOMPARE(portChanged.count(), 1);
    QCOMPARE(stopChanged.count(), 1);
}

// Known codes map to fixed texts. Any other code falls back to "Unknown error code: N" or "Unknown
// result: N", both inside the range (error 3, result 2) and outside it (error -1, result 13).
void TestPanelTestMgr::codeTexts_data()
{
    QTest::addColumn<bool>("isError");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");

    QTest::newRow("error 1") << true << 1 << "Error opening port";
    QTest::newRow("error 2") << true << 2 << "Error sending data";
    QTest::newRow("error 5") << true << 5 << "Disconnected";
    QTest::newRow("error 6") << true << 6 << "Bad JSON format or wrong sequence number";
    QTest::newRow("error 3") << true << 3 << "Unknown error code: 3";
    QTest::newRow("error -1") << true << -1 << "Unknown error code: -1";
    const QStringList results{ "Ok", "Comment line", "Unknown result: 2", "No connection", "Timeout",
                               "Already started", "Disconnected", "Wrong answer", "Wrong request",
                               "Invalid test line", "Command sent", "Silent sent", "Test cancelled" };
    // The row index is also the code, so "result 10" expects "Command sent" and "result 12"
    // expects "Test cancelled".
    for (int i = 0; i < results.size(); ++i)
        QTest::addRow("result %d", i) << false << i << results.at(i);
    QTest::newRow("result 13") << false << 13 << "Unknown result: 13";
}

void TestPanelTestMgr::codeTexts()
{
    QFETCH(bool, isError);
    QFETCH(int, code);
    QFETCH(QString, text);
    PanelTestMgr mgr;
    // The integers are cast straight into the enums, which is how codes without a name reach the
    // fallback texts.
    QCOMPARE(isError ? mgr.errorToString(PanelConnection::ErrorComm(code))
                     : mgr.resultToString(TestProcessor::Result(code)),
             text);
}

// Loads replace or append lines, strip line endings and leave lines alone after a refused load. A
// run in progress locks the lines.
void TestPanelTestMgr::loadTest()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString first = dir.filePath("first.ktt");
    const QString second = dir.filePath("second.txt");
    QVERIFY(writeFile(first, "# one\r\n{\"cmd\":\"ping\"}\r\n"));
    QVERIFY(writeFile(second, "# three\n\n# five"));

    PanelTestMgr mgr;
    TestProcessor* processor = mgr.getProcessor();
    QVERIFY(mgr.loadTest(fileUrl(first), false));
    // CRLF endings are removed, and the final newline adds no empty element.
    QCOMPARE(processor->getLines(), QStringList({ "# one", "{\"cmd\":\"ping\"}" }));
    QVERIFY(mgr.loadTest(fileUrl(second), true));
    // Appending keeps the first file's lines. The empty line inside the second file stays, because
    // the run skips empty lines itself.
    QCOMPARE(processor->getLines(), QStringList({ "# one", "{\"cmd\":\"ping\"}", "# three", "", "# five" }));
    QVERIFY(mgr.loadTest(fileUrl(second), false));
    QCOMPARE(processor->getLines(), QStringList({ "# three", "", "# five" }));
    QVERIFY(!mgr.loadTest(fileUrl(dir.filePath("missing.ktt")), false));
    // A missing file returns false and leaves the previous script in place.
    QCOMPARE(processor->getLines(), QStringList({ "# three", "", "# five" }));

    // A script that reads and checks every element of the largest installation loads; a
    // file past the bound (one long line here) is refused unread and changes nothing.
    const QString largest = dir.filePath("largest.ktt");
    {
        QFile file(largest);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Going by scriptBounds_data, this element count gives 2 × elements = 11 500 lines here,
        // two lines per element.
        const int elements = Defines::MAX_LOOPS * Defines::MAX_DEVICES + Defines::MAX_ZONES + Defines::MAX_AREAS
            + Defines::MAX_GROUPS + Defines::MAX_VMODULES;
        for (int i = 0; i < 2 * elements; ++i)
            file.write(QStringLiteral("{\"test\":{\"cmd\":\"dev_info\",\"loop\":%1,\"id\":%2},"
                                      "\"res\":{\"cmd\":\"dev_info\",\"res\":0},\"max_time\":500}\n")
                           .arg(i % Defines::MAX_LOOPS).arg(i % Defines::MAX_DEVICES).toUtf8());
        // The largest real script must fit eight times into MaxScriptSize, matching the 92000-line
        // bound (8 × 11 500).
        QVERIFY(file.size() * 8 <= PanelTestMgr::MaxScriptSize);
    }
    QVERIFY(mgr.loadTest(fileUrl(largest), false));
    QVERIFY(mgr.loadTest(fileUrl(second), false));
    const QString oversized = dir.filePath("oversized.ktt");
    {
        QFile file(oversized);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // resize gives a zero-filled file one byte over the bound. It is refused on its size
        // alone, whether it replaces or appends.
        QVERIFY(file.resize(PanelTestMgr::MaxScriptSize + 1));
    }
    QVERIFY(!mgr.loadTest(fileUrl(oversized), false));
    QVERIFY(!mgr.loadTest(fileUrl(oversized), true));
    // loadError holds the reason for the last refusal.
    QVERIFY(mgr.loadError().contains("larger than any test script"));
    QCOMPARE(processor->getLines(), QStringList({ "# three", "", "# five" }));
    QVERIFY(mgr.loadTest(fileUrl(second), false));
    // The next successful load clears it.
    QVERIFY(mgr.loadError().isEmpty());

    // During a run the lines stay as they are: the run reads them by index.
    QVERIFY(openVirtual(mgr, 60000));
    QVERIFY(mgr.loadTest(fileUrl(first), false));
    MgrTranscript t(mgr);
    QVERIFY(mgr.runTest());
    QCOMPARE(t.text, QString("p1=1 r1=1/0 p2=10"));
    QVERIFY(!mgr.loadTest(fileUrl(second), false));
    QVERIFY(!mgr.loadTest(fileUrl(second), true));
    // Both the replace and the append were refused, and the lines of the running script are
    // unchanged.
    QCOMPARE(processor->getLines(), QStringList({ "# one", "{\"cmd\":\"ping\"}" }));
    // Stopping and closing must still bring the finished signal; otherwise waitFinished times out
    // after 30 s.
    mgr.stop();
    mgr.close();
    QVERIFY(t.waitFinished());
}

// Each row loads a script of loadedLines lines, then a second script that replaces or appends. The
// line bound counts non-empty lines. The size bound counts the loaded bytes plus the new ones only
// when appending. Traced: 91999 + 2 = 92001 lines is refused, while 91998 + 2 = 92000 is taken; 8
// MiB + 5 MiB = 13 MiB is over 12, 6 + 6 = 12 fits, and 5 MiB alone replacing 8 MiB fits.
void TestPanelTestMgr::scriptBounds_data()
{
    // A script that reads and checks every element of the largest installation has 11 500
    // lines (two per element); a script holds eight times that, and 12 MiB, over every file
    // appended to it.
    const int lines = 92000;
    const int mib = 1024 * 1024;
    QTest::addColumn<int>("loadedLines");
    QTest::addColumn<int>("loadedLineBytes"); // newline included
    QTest::addColumn<int>("nextLines");
    QTest::addColumn<int>("nextLineBytes");
    QTest::addColumn<bool>("append");
    QTest::addColumn<QString>("error"); // empty: taken
    const QString tooManyLines = "The script would have more lines than any test script (92000 at most).";
    const QString tooLarge = "Together with the loaded lines, the script would be larger than any test script (12 MiB at most).";
    // Lines of two bytes, "#\n", are comments; they count against the bound.
    QTest::newRow("comments past the line bound") << 3 << 5 << lines + 1 << 2 << false << tooManyLines;
    // A run skips empty lines: they take none of the bound.
    QTest::newRow("empty lines past the line bound") << 3 << 5 << lines + 1 << 1 << false << "";
    // Lines of one byte are bare newlines, so exactly 92000 of them are taken as well.
    QTest::newRow("the line bound") << 3 << 5 << lines << 1 << false << "";
    QTest::newRow("appended past the line bound") << lines - 1 << 2 << 2 << 2 << true << tooManyLines;
    QTest::newRow("appended up to the line bound") << lines - 2 << 2 << 2 << 2 << true << "";
    QTest::newRow("appended past the size bound") << 8 << mib << 5 << mib << true << tooLarge;
    QTest::newRow("appended up to the size bound") << 6 << mib << 6 << mib << true << "";
    QTest::newRow("a large script replaced") << 8 << mib << 5 << mib << false << "";
}

void TestPanelTestMgr::scriptBounds()
{
    QFETCH(int, loadedLines);
    QFETCH(int, loadedLineBytes);
    QFETCH(int, nextLines);
    QFETCH(int, nextLineBytes);
    QFETCH(bool, append);
    QFETCH(QString, error);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Each line is bytes − 1 '#' characters plus a newline. The byte count includes the newline,
    // so a value of 1 gives empty lines and a value of mib gives 1 MiB lines.
    const auto script = [](int count, int bytes) {
        const QByteArray line = QByteArray(bytes - 1, '#') + '\n';
        return line.repeated(count);
    };
    const QString loaded = dir.filePath("loaded.ktt");
    const QString next = dir.filePath("next.ktt");
    QVERIFY(writeFile(loaded, script(loadedLines, loadedLineBytes)));
    QVERIFY(writeFile(next, script(nextLines, nextLineBytes)));

    PanelTestMgr mgr;
    QVERIFY(mgr.loadTest(fileUrl(loaded), false));
    // The file ends with a newline, which adds no line, so the count equals loadedLines.
    QCOMPARE(mgr.getProcessor()->getLines().size(), loadedLines);
    QCOMPARE(mgr.loadTest(fileUrl(next), append), error.isEmpty());
    QCOMPARE(mgr.loadError(), error);
    // A refused script changes nothing.
    const int expected = !error.isEmpty() ? loadedLines : append ? loadedLines + nextLines : nextLines;
    QCOMPARE(mgr.getProcessor()->getLines().size(), expected);
}

void TestPanelTestMgr::badLinesReportTheirLineNumbers()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A very long bad line and a very long comment after the fixture's lines.
    const QString tail = dir.filePath("tail.ktt");
    QVERIFY(writeFile(tail, "{" + QByteArray(2 * 1024 * 1024, 'x') + "\n# " + QByteArray(1024 * 1024, 'c') + "\n"));

    PanelTestMgr mgr;
    QVERIFY(openVirtual(mgr));
    QVERIFY(mgr.loadTest(fileUrl(VYR_TEST_DATA_DIR "/paneltest_badlines.ktt"), false));
    QVERIFY(mgr.loadTest(fileUrl(tail), true));
    QCOMPARE(mgr.getProcessor()->getLines().size(), 16);

    QList<int> invalid;
    QList<int> okLines;
    connect(&mgr, &PanelTestMgr::result, this,
            [&](int line, int value, int type, const QString&, const QString&, const QString&, int) {
                // A bad line is reported as InvalidTestLine with type Warning, and a sent line as
                // Ok with type Processing. Other verdicts are ignored here.
                if (value == TestProcessor::InvalidTestLine && type == TestProcessor::Warning)
                    invalid << line;
                else if (value == TestProcessor::Ok && type == TestProcessor::Processing)
                    okLines << line;
            });
    QSignalSpy sent(&mgr, &PanelTestMgr::frameBuilt);
    MgrTranscript t(mgr);
    // With stop on error off, every one of the 16 lines is visited and the run ends with 0.
    mgr.setStopOnError(false);
    QVERIFY(mgr.runTest());
    QVERIFY(t.waitFinished());
    QVERIFY2(t.text.endsWith("f=0"), qPrintable(t.text));
    QCOMPARE(invalid, QList<int>({ 3, 4, 5, 6, 8, 9, 12, 14, 15 }));
    // Only the good lines went out; the one with a stray byte inside a text is sent with a
    // replacement character.
    QCOMPARE(okLines, QList<int>({ 2, 7, 13 }));
    // frameBuilt fired only for the three lines listed in okLines; invalid lines build no frame.
    QCOMPARE(sent.count(), 3);

    // With stop on error the first bad line ends the run.
    MgrTranscript stopped(mgr);
    mgr.setStopOnError(true);
    QVERIFY(mgr.runTest());
    QVERIFY(stopped.waitFinished());
    QVERIFY2(stopped.text.endsWith("p3=9 r3=9/2 f=9"), qPrintable(stopped.text));
}

// The ".ktl" suffix is added unless the name already ends in it. The check is case-sensitive, so
// "x.KTL" becomes "x.KTL.ktl".
void TestPanelTestMgr::saveLogNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written");
    QTest::newRow("no suffix") << "x" << "x.ktl";
    QTest::newRow("upper-case suffix") << "x.KTL" << "x.KTL.ktl";
    QTest::newRow("other suffix") << "x.txt" << "x.txt.ktl";
    QTest::newRow("ktl") << "x.ktl" << "x.ktl";
}

void TestPanelTestMgr::saveLogNames()
{
    QFETCH(QString, name);
    QFETCH(QString, written);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    PanelTestMgr mgr;
    QSignalSpy saved(&mgr, &PanelTestMgr::fileSaveFinished);
    // Saving strips the font tags, turns <br> into a newline and decodes the entities. "ñ" must
    // come out as UTF-8.
    const QString log = "<font color=\"#00ff00\">ok &lt;b&gt; &amp; ñ</font><br>next";
    QVERIFY(mgr.saveLog(fileUrl(dir.filePath(name)), log));
    QCOMPARE(saved.count(), 1);
    // fileSaveFinished reports 0 on success.
    QCOMPARE(saved.at(0).at(0).toInt(), 0);
    // Only the named file is in the folder, so no temporary file is left behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{ written });
    QCOMPARE(readFile(dir.filePath(written)), QString("ok <b> & ñ\nnext").toUtf8());
}

void TestPanelTestMgr::saveLogFailureKeepsTheOldFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("run.ktl");
    QVERIFY(writeFile(path, "the earlier log\n"));
    PanelTestMgr mgr;
    QSignalSpy saved(&mgr, &PanelTestMgr::fileSaveFinished);

    // The file system takes no more than 4 KiB per file: the write fails half-way.
    struct rlimit before {};
    // The soft RLIMIT_FSIZE limit is lowered to 4096 bytes, and the old limits are saved first.
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &before), 0);
    struct rlimit small = before;
    small.rlim_cur = 4096;
    // SIGXFSZ is ignored before the limit is lowered. Its default action ends the process, so
    // ignoring it makes writes past the limit fail with an error the save can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    // A log larger than any write buffer fails at its write; a smaller one only in the
    // flush of the last part.
    const bool writtenLarge = mgr.saveLog(fileUrl(path), QString(64 * 1024, QChar('L')));
    const bool writtenSmall = mgr.saveLog(fileUrl(path), QString(10 * 1024, QChar('S')));
    // The limit and the handler are restored before any QVERIFY, because a failing check returns
    // from the function and would leave the process limited.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);

    QVERIFY(!writtenLarge);
    QVERIFY(!writtenSmall);
    QCOMPARE(saved.count(), 2);
    QCOMPARE(saved.at(0).at(0).toInt(), 1);
    QCOMPARE(saved.at(1).at(0).toInt(), 1);
    // Both failed saves leave the earlier log byte for byte.
    QCOMPARE(readFile(path), QByteArray("the earlier log\n"));
    // Hidden files are listed too, so a leftover partial or temporary file would show up next to
    // run.ktl.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{ "run.ktl" });

    // A file that cannot be created at all: false, and no signal.
    QVERIFY(!mgr.saveLog(fileUrl(dir.filePath("no/such/folder/log")), "x"));
    QCOMPARE(saved.count(), 2);
}

// Only opening font tags with exactly six hex digits, in either case, are removed, together with
// lower-case <br>. </font> is removed even when its opening tag stays. Other tags and <BR> stay.
// Entities are decoded once, so "&amp;amp;" becomes "&amp;" and "&amp;lt;br&amp;gt;" stays
// "&lt;br&gt;", not a break.
void TestPanelTestMgr::uncolorize_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("plain");
    QTest::newRow("colour tags and breaks") << "<font color=\"#ff0000\">a</font><br><font color=\"#00FF00\">b</font><br>"
                                            << "a\nb\n";
    QTest::newRow("five-character colour stays") << "<font color=\"#ff000\">a</font>" << "<font color=\"#ff000\">a";
    QTest::newRow("seven-character colour stays") << "<font color=\"#ff00000\">a</font>" << "<font color=\"#ff00000\">a";
    QTest::newRow("other tags stay") << "<b>a</b><BR>" << "<b>a</b><BR>";
    // An escaped tag inside panel text is only unescaped, never stripped as markup.
    QTest::newRow("escaped panel text") << "{\"txt\":\"&lt;font color=\\\"#ff0000\\\"&gt; &amp;amp;\"}"
                                        << "{\"txt\":\"<font color=\\\"#ff0000\\\"> &amp;\"}";
    QTest::newRow("escaped entity comes back as written") << "&amp;lt;br&amp;gt;" << "&lt;br&gt;";
    QTest::newRow("plain") << "no markup" << "no markup";
}

void TestPanelTestMgr::uncolorize()
{
    QFETCH(QString, text);
    QFETCH(QString, plain);
    PanelTestMgr mgr;
    QCOMPARE(mgr.uncolorize(text), plain);
}

void TestPanelTestMgr::clipboard()
{
    PanelTestMgr mgr;
    // Copying applies the same markup stripping and entity decoding as uncolorize before the text
    // reaches the system clipboard.
    mgr.copyToClipBoardQString("<font color=\"#112233\">x &lt; y</font><br>z");
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("x < y\nz"));
}

void TestPanelTestMgr::consoleFrames_data()
{
    QTest::addColumn<int>("type");
    // Each row runs the same console checks over one link type.
    QTest::newRow("virtual") << int(Defines::VIRTUAL);
    QTest::newRow("tcp") << int(Defines::TCP_IP);
}

void TestPanelTestMgr::consoleFrames()
{
    QFETCH(int, type);
    PanelTestMgr mgr;
    PeerTcpPanel peer;
    // The peer listens only for the TCP row; it is unused for the virtual one.
    QVERIFY(type == Defines::VIRTUAL ? openVirtual(mgr, 0) : openTcp(mgr, peer));
    MgrTranscript t(mgr);
    QSignalSpy built(&mgr, &PanelTestMgr::frameBuilt);
    QSignalSpy received(&mgr, &PanelTestMgr::frameReceived);

    mgr.sendFrame("{\"cmd\":\"ping\",\"res\":{\"answer\":\"ping\"},\"repeat\":2}");
    // The answers arrive through the event loop, so the transcript is polled for up to 20 s.
    QTRY_COMPARE_WITH_TIMEOUT(t.text, QString("p0=10 r0=0/1 r0=0/1"), 20000);
    QCOMPARE(built.count(), 2);
    QCOMPARE(QJsonDocument::fromJson(built.at(0).at(0).toString().toUtf8()).object().value("cmd").toString(),
             QString("ping"));
    QCOMPARE(received.count(), 2);
    // The expected column holds the "res" object as compact JSON.
    QCOMPARE(t.verdicts.last().at(2), QString("{\"answer\":\"ping\"}"));
    // A silent frame goes out and awaits nothing; comments are only reported.
    mgr.sendFrame("{\"cmd\":\"ping\",\"flags\":\"S\"}");
    mgr.sendFrame("# note");
    // Checked without waiting: the silent frame (11) and the comment (1) are reported at once. The
    // comment builds no frame, so built stays at 3.
    QCOMPARE(t.text, QString("p0=10 r0=0/1 r0=0/1 p0=11 p0=1"));
    QCOMPARE(built.count(), 3);
    // Console frames never emit finished.
    QCOMPARE(t.finishes, 0);
    // Over TCP the peer must see three requests: the two repeats and the silent frame.
    if (type == Defines::TCP_IP)
        QTRY_COMPARE_WITH_TIMEOUT(peer.panel().requests().size(), 3, 20000);
}

// The peer answers "ver" with 1.0, refuses "bad" with a nack, and never answers "mute". Traced: a
// nack gives result 8 with type 2, and stop on error ends the run with f=8. Expecting 2.0 gives a
// wrong answer (7/3), and the run goes on. A mute line with a 300 ms timeout gives 4/4 and ends
// the run. A repeated silent line is sent three times with no verdict.
void TestPanelTestMgr::runOverTcp_data()
{
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<bool>("stopOnError");
    QTest::addColumn<QString>("transcript");

    const QString ver = "{\"test\":{\"cmd\":\"ver\"},\"res\":{\"ver\":\"1.0\"}}";
    const QString wrongVer = "{\"test\":{\"cmd\":\"ver\"},\"res\":{\"ver\":\"2.0\"}}";
    const QString mute = "{\"cmd\":\"mute\",\"timeout\":300}";
    QTest::newRow("matched, silent, nack") << QStringList{ ver, "{\"cmd\":\"fast\",\"flags\":\"S\"}", "{\"cmd\":\"bad\"}" }
                                           << true << "p1=10 r1=0/1 p2=11 p3=10 r3=8/2 f=8";
    QTest::newRow("wrong answer goes on") << QStringList{ wrongVer, "{\"cmd\":\"ping\"}" } << false
                                          << "p1=10 r1=7/3 p2=10 r2=0/1 f=0";
    QTest::newRow("short line time-out ends the run") << QStringList{ mute, ver } << true << "p1=10 r1=4/4 f=4";
    QTest::newRow("time-out then its second verdict") << QStringList{ mute, ver } << false
                                                       << "p1=10 r1=4/4 r1=0/1 p2=10 r2=0/1 f=0";
    QTest::newRow("repeated silent line") << QStringList{ "{\"cmd\":\"fast\",\"flags\":\"S\",\"repeat\":3}", ver } << true
                                          << "p1=11 p1=11 p1=11 p2=10 r2=0/1 f=0";
}

void TestPanelTestMgr::runOverTcp()
{
    QFETCH(QStringList, script);
    QFETCH(bool, stopOnError);
    QFETCH(QString, transcript);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeFile(dir.filePath("t.ktt"), script.join('\n').toUtf8()));
    PeerTcpPanel peer;
    // Each on() scripts the peer's reply steps for one command; an empty list means no reply.
    peer.panel().on("ver", { PeerPanelScript::Step::ack({ { "ver", "1.0" } }) });
    peer.panel().on("bad", { PeerPanelScript::Step::nack(2) });
    peer.panel().on("mute", {});
    PanelTestMgr mgr;
    QVERIFY(openTcp(mgr, peer));
    QVERIFY(mgr.loadTest(fileUrl(dir.filePath("t.ktt")), false));
    MgrTranscript t(mgr);
    // The spy is attached before runTest, so the first progress signal is caught; it must report
    // 0.
    QSignalSpy progress(&mgr, &PanelTestMgr::progress);
    mgr.setStopOnError(stopOnError);
    QVERIFY(mgr.runTest());
    QVERIFY(t.waitFinished());
    QCOMPARE(t.text, transcript);
    QCOMPARE(progress.first().at(0).toInt(), 0);
    // Every line taken as a request reached the panel, silent ones included.
    QTRY_COMPARE_WITH_TIMEOUT(peer.panel().requests().size(), int(transcript.count(QRegularExpression("p\\d=1[01]"))),
                              20000);
}

void TestPanelTestMgr::noHang_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("stopOnError");
    QTest::addColumn<QString>("transcript");

    const QString two = "p1=10 r1=3/4 p2=1 r2=1/0 f=0";
    QTest::newRow("no link") << "none" << true << "p1=10 r1=3/4 f=3";
    QTest::newRow("no link, go on") << "none" << false << two;
    QTest::newRow("not connected") << "closed" << true << "p1=10 r1=3/4 f=3";
    QTest::newRow("write refused") << "refused" << true << "p1=10 r1=3/4 f=3";
    QTest::newRow("silent write refused") << "refused-silent" << false << "p1=11 r1=3/4 p2=1 r2=1/0 f=0";
    QTest::newRow("link dropped mid-line") << "drop" << true << "p1=10 r1=6/4 f=6";
    QTest::newRow("link dropped, go on") << "drop" << false << "p1=10 r1=6/4 p2=1 r2=1/0 f=0";
    QTest::newRow("link type changed mid-line") << "swap" << true << "p1=10 r1=6/4 f=6";
    QTest::newRow("stop while paused") << "pause-stop" << true << "p1=10 r1=0/1 f=12";
    QTest::newRow("stop while idle, then a run") << "idle-stop" << true << "p1=10 r1=0/1 p2=1 r2=1/0 f=0";
}

void TestPanelTestMgr::noHang()
{
    QFETCH(QString, setup);
    QFETCH(bool, stopOnError);
    QFETCH(QString, transcript);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The first line is silent only for the "refused-silent" row, whose refused write still yields
    // the 3/4 verdict.
    const QByteArray first = setup.endsWith("silent") ? "{\"cmd\":\"ping\",\"flags\":\"S\"}" : "{\"cmd\":\"ping\"}";
    QVERIFY(writeFile(dir.filePath("t.ktt"), first + "\n# second\n"));

    // The count of live Command objects is taken before the manager exists. It must return to this
    // value after the block ends, which checks that commands never sent, or lost with their link,
    // are freed.
    const int commandsBefore = Command::aliveCount();
    {
        LinkedPanelTestMgr mgr;
        PeerTcpPanel peer;
        // "closed" sets the virtual type but never opens it.
        if (setup == "closed") {
            mgr.setConnectionType(Defines::VIRTUAL);
        } else if (setup.startsWith("refused")) {
            // The adopted fake link fails every write, which exercises the write-refused path.
            auto* link = new FakeConnection;
            link->setFailWrites(true);
            mgr.adoptLink(link, Defines::TCP_IP);
            mgr.open();
        } else if (setup == "drop" || setup == "swap") {
            peer.panel().on("ping", {});
            QVERIFY(openTcp(mgr, peer));
        } else if (setup != "none") {
            QVERIFY(openVirtual(mgr, 0));
        }
        QVERIFY(mgr.loadTest(fileUrl(dir.filePath("t.ktt")), false));
        MgrTranscript t(mgr);
        mgr.setStopOnError(stopOnError);
        if (setup == "idle-stop")
            mgr.stop();
        QVERIFY(mgr.runTest());
        if (setup == "drop") {
            // The drop waits until the peer has the request, so it happens mid-line, not before
            // sending.
            QTRY_COMPARE_WITH_TIMEOUT(peer.panel().requests().size(), 1, 20000);
            peer.client()->close();
        } else if (setup == "swap") {
            QTRY_COMPARE_WITH_TIMEOUT(peer.panel().requests().size(), 1, 20000);
            // Changing the type replaces the link, as linkSwap shows, and the pending line is
            // reported as Disconnected.
            mgr.setConnectionType(Defines::VIRTUAL);
        } else if (setup == "pause-stop") {
            mgr.pause();
            QTRY_VERIFY_WITH_TIMEOUT(t.text.contains("r1="), 20000);
            mgr.stop();
        }
        // On a time-out, the partial transcript is printed as the failure message.
        QVERIFY2(t.waitFinished(), qPrintable(t.text));
        QCOMPARE(t.text, transcript);
    }
    // Commands that never went out, or whose link went away, are gone.
    QTRY_COMPARE_WITH_TIMEOUT(Command::aliveCount(), commandsBefore, 20000);
}

void TestPanelTestMgr::qmlEnumScopes()
{
    // Exposing the type to QML lets the script read the result, level, status, link type and error
    // enums all through the PanelTestMgr scope.
    qmlRegisterType<PanelTestMgr>("PanelTestMgr", 1, 0, "PanelTestMgr");
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQml\nimport PanelTestMgr 1.0\n"
                      "QtObject {\n"
                      "  property var values: [PanelTestMgr.SilentSent, PanelTestMgr.Critical, PanelTestMgr.CONNECTED,\n"
                      "                        PanelTestMgr.SERIAL, PanelTestMgr.VIRTUAL, PanelTestMgr.ERROR_TX,\n"
                      "                        PanelTestMgr.Cancelled, PanelTestMgr.Info]\n"
                      "  property PanelTestMgr mgr: PanelTestMgr { connectionType: PanelTestMgr.VIRTUAL }\n"
                      "  property string text: mgr.resultToString(PanelTestMgr.WrongAnswer)\n"
                      "}\n",
                      QUrl("qrc:/enumscopes.qml"));
    QScopedPointer<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    const QVariantList values = object->property("values").toList();
    // SilentSent 11 and Cancelled 12 match the result texts "Silent sent" and "Test cancelled" in
    // codeTexts_data, and ERROR_TX 2 matches "Error sending data".
    QCOMPARE(values, QVariantList({ 11, 4, 1, 0, 4, 2, 12, 0 }));
    // resultToString can be called from QML and gives the same text as from C++.
    QCOMPARE(object->property("text").toString(), QString("Wrong answer"));
    auto* mgr = object->property("mgr").value<PanelTestMgr*>();
    QVERIFY(mgr);
    // The connectionType set in QML reaches the C++ getter.
    QCOMPARE(mgr->getConnectionType(), Defines::VIRTUAL);
}

// QTEST_MAIN creates the application object that the clipboard and QML tests need, then runs every
// slot.
QTEST_MAIN(TestPanelTestMgr)
#include "tst_paneltestmgr.moc"
