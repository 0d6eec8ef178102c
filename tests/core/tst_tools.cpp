/*
 * Qt Test suite for the `Tools` helpers: bit fields, free-id search, list and case conversions,
 * colour text, build info, the scrambled byte format written by `encrypt` and read by `decrypt`,
 * the open and save file dialogs, and local-file URL handling. Most checks are data driven: each
 * `_data` slot fills rows and its partner fetches and compares them. The scramble tests pin the
 * head byte through `setScrambleIndexForTesting`, and `cleanup` resets it to -1 after every test
 * function. `cleanup` also rejects any file dialog still showing, so none carries into the next
 * test. The scramble format is also cross-checked in both directions against a second reader and
 * writer from `independentscrambler.h`.
 */
#include "core/tools.h"

#include "independentscrambler.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <zlib.h>

namespace {

// Build-time folder handed to the independent scrambler functions in every call.
const QString DataDir = QStringLiteral(VYR_TEST_DATA_DIR);

// Seeded, so a row rebuilds the same bytes each run and failures can be repeated.
QByteArray randomBytes(qsizetype n, quint32 seed)
{
    QRandomGenerator gen(seed);
    QByteArray out(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i)
        out[i] = char(gen.bounded(256));
    return out;
}

// Gives the 4-byte big-endian length header that `qCompress` puts before its zlib stream, so tests
// can announce any size they like.
QByteArray bigEndianSize(quint32 n)
{
    QByteArray out(4, Qt::Uninitialized);
    qToBigEndian(n, out.data());
    return out;
}

// Wraps an arbitrary payload in the layout with a correct checksum, so the checks behind
// the checksum can be reached with hostile payloads.
QByteArray wrapPayload(QByteArray payload, int index)
{
    // Hash of the unscrambled payload: its first and last ten bytes frame the record, and byte
    // `index` is the XOR key.
    const QByteArray hash = QCryptographicHash::hash(payload, QCryptographicHash::Sha1);
    // Only the first ten payload bytes are XORed, all with the same single key byte; a shorter
    // payload is XORed in full.
    for (int i = 0; i < 10 && i < payload.size(); ++i)
        payload[i] = char(payload.at(i) ^ hash.at(index));
    // Layout: 10 hash bytes, index byte at offset 10, payload, last 10 hash bytes, so an empty
    // payload still makes 21 bytes.
    return hash.left(10) + char(index) + payload + hash.right(10);
}

// A zlib stream of `zeros` zero bytes, built piecewise so the input never exists whole.
QByteArray deflateZeros(qint64 zeros)
{
    z_stream zs{};
    deflateInit(&zs, 9);
    // One 1 MiB block of zeros is fed again and again, so memory stays small whatever `zeros` is.
    const QByteArray chunk(1 << 20, '\0');
    QByteArray out;
    char buf[1 << 16];
    qint64 left = zeros;
    int flush = Z_NO_FLUSH;
    do {
        const qint64 n = std::min<qint64>(left, chunk.size());
        left -= n;
        // The last block, or the only one when `zeros` is 0, is sent with Z_FINISH so the stream
        // gets its end marker.
        flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(chunk.constData()));
        zs.avail_in = uInt(n);
        // A full output buffer means deflate may hold more output, so draining repeats until a
        // call leaves free room.
        do {
            zs.next_out = reinterpret_cast<Bytef *>(buf);
            zs.avail_out = sizeof(buf);
            deflate(&zs, flush);
            out.append(buf, qsizetype(sizeof(buf) - zs.avail_out));
        } while (zs.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&zs);
    return out;
}

// `openFile` and `saveFile` show their dialog without blocking, so tests look it up among the
// visible top-level widgets, often polling with QTRY.
QFileDialog *openDialog()
{
    const auto widgets = QApplication::topLevelWidgets();
    for (QWidget *w : widgets) {
        if (auto *d = qobject_cast<QFileDialog *>(w); d && d->isVisible())
            return d;
    }
    return nullptr;
}

} // namespace

class TestTools : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void getBits_data();
    void getBits();
    void setBits_data();
    void setBits();
    void singleBits_data();
    void singleBits();
    void findFreeId_data();
    void findFreeId();
    void intListToString_data();
    void intListToString();
    void listConversions();
    void changeCase_data();
    void changeCase();
    void toRGB_data();
    void toRGB();
    void buildInfo();

    void scrambleRoundTrip_data();
    void scrambleRoundTrip();
    void scrambleIndexOnlyChangesHead();
    void independentReaderAndWriter_data();
    void independentReaderAndWriter();
    void plainDataPassesThrough_data();
    void plainDataPassesThrough();
    void anyFlippedByteFailsChecksum();
    void invalidScrambledData_data();
    void invalidScrambledData();

    void openFileDialog();
    void saveFileDialog();
    void chosenFileUrl_data();
    void chosenFileUrl();
    void savedFileUrl_data();
    void savedFileUrl();
    void fileExists();
};

void TestTools::cleanup()
{
    // Qt Test calls this after every test function, so a fixed index set by one test never changes
    // what the next one writes.
    Tools::setScrambleIndexForTesting(-1);
    if (QFileDialog *d = openDialog())
        d->reject();
}

void TestTools::getBits_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("expected");

    // Bits 4 to 11 of 0x1234 are 0x23.
    QTest::newRow("byte at bit 4") << 0x1234 << 4 << 8 << 0x23;
    QTest::newRow("defaults give the value") << 0x7abc1234 << -1 << -1 << 0x7abc1234;
    QTest::newRow("defaults keep a negative value") << -5 << -1 << -1 << -5;
    // A field that reaches bit 31 is sign-extended: eight set bits come back as -1, while 0x7F in
    // the next row stays positive.
    QTest::newRow("top byte set comes back negative") << int(0xFF000000) << 24 << 8 << -1;
    QTest::newRow("top byte without bit 31") << 0x7F000000 << 24 << 8 << 0x7F;
    // Only bits 28 to 31 exist; all four are set, and sign extension gives -1.
    QTest::newRow("field past bit 31 is cut") << -1 << 28 << 8 << -1;
    // Each rejected field returns 0.
    QTest::newRow("start 40 rejected") << 0x1234 << 40 << 4 << 0;
    QTest::newRow("negative start rejected") << 0x1234 << -5 << 3 << 0;
    QTest::newRow("negative length rejected") << 0x1234 << 0 << -2 << 0;
    QTest::newRow("start plus length over 64 rejected") << 0x1234 << 32 << 33 << 0;
}

void TestTools::getBits()
{
    QFETCH(int, value);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(int, expected);
    QCOMPARE(Tools::getBits(value, start, length), expected);
}

void TestTools::setBits_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("ok");

    // 5 masked to three bits is 0b101, shifted by 4 gives 0x50.
    QTest::newRow("5 at bit 4") << 0 << 5 << 4 << 3 << 0x50 << true;
    QTest::newRow("clear low nibble") << 0xFF << 0 << 0 << 4 << 0xF0 << true;
    QTest::newRow("replace a middle byte") << 0x12345678 << 0xAB << 8 << 8 << 0x1234AB78 << true;
    // 0xFF is cut to the three bits of the field, 0x7, giving 0x70.
    QTest::newRow("value wider than the field") << 0 << 0xFF << 4 << 3 << 0x70 << true;
    QTest::newRow("defaults replace the word") << 0x12345678 << 99 << -1 << -1 << 99 << true;
    QTest::newRow("effect type in the top byte") << 0 << 1 << 24 << 8 << 0x01000000 << true;
    QTest::newRow("bit 31") << 0 << 0x80 << 24 << 8 << int(0x80000000) << true;
    // Rejected fields return -1 and set the flag to false.
    QTest::newRow("negative start") << 0xFF << 1 << -5 << 3 << -1 << false;
    QTest::newRow("start 33") << 0xFF << 1 << 33 << 1 << -1 << false;
    QTest::newRow("negative length") << 0xFF << 1 << 0 << -2 << -1 << false;
}

void TestTools::setBits()
{
    QFETCH(int, current);
    QFETCH(int, value);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(int, expected);
    QFETCH(bool, ok);

    // Starts at the opposite of the expected flag, so the compare proves `setBits` wrote it.
    bool result = !ok;
    QCOMPARE(Tools::setBits(current, value, start, length, &result), expected);
    QCOMPARE(result, ok);
    // The same result must come back without a flag pointer.
    QCOMPARE(Tools::setBits(current, value, start, length), expected);
}

void TestTools::singleBits_data()
{
    QTest::addColumn<int>("bit");
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");

    QTest::newRow("set bit 0") << 0 << true << 0 << 1;
    QTest::newRow("set bit 31") << 31 << true << 0 << int(0x80000000);
    // The bit number wraps at 32: 33 acts on bit 1, giving 2.
    QTest::newRow("bit 33 is bit 1") << 33 << true << 0 << 2;
    QTest::newRow("clear bit 3") << 3 << false << 0xFF << 0xF7;
    QTest::newRow("clear bit 15 of the simulation flag") << 15 << false << 0x8001 << 1;
}

void TestTools::singleBits()
{
    QFETCH(int, bit);
    QFETCH(bool, on);
    QFETCH(int, before);
    QFETCH(int, after);

    int value = before;
    Tools::setBit(bit, on, &value);
    QCOMPARE(value, after);
    QCOMPARE(Tools::testBit(bit, value), on);
    // A null target must be accepted without a write.
    Tools::setBit(bit, on, nullptr); // no crash, nothing to change
}

void TestTools::findFreeId_data()
{
    QTest::addColumn<QList<int>>("used");
    QTest::addColumn<int>("max");
    QTest::addColumn<bool>("afterLast");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("expected");

    QList<int> all;
    for (int i = 0; i <= 250; ++i)
        all << i;

    // {0,1,2,5} searched from 0: the first unused id is 3.
    QTest::newRow("lowest gap") << QList<int>{0, 1, 2, 5} << 250 << false << 0 << 3;
    // With `afterLast`, the last id plus one, 5 + 1 = 6, is taken.
    QTest::newRow("after the last") << QList<int>{0, 1, 2, 5} << 250 << true << 0 << 6;
    QTest::newRow("from first") << QList<int>{0, 1, 2, 5} << 250 << false << 4 << 4;
    QTest::newRow("empty list gives first") << QList<int>{} << 250 << true << 1 << 1;
    QTest::newRow("all used") << all << 250 << false << 0 << -1;
    // 249 + 1 equals max 250, which the after-last step refuses, so the search from 0 returns the
    // gap at 2.
    QTest::newRow("top reached falls back to lowest gap") << QList<int>{0, 1, 249} << 250 << true << 0 << 2;
    // 2 + 1 equals max 3 and is refused after the last id, yet the gap search reaches max
    // inclusively and returns 3.
    QTest::newRow("max itself only through the search") << QList<int>{0, 1, 2} << 3 << true << 0 << 3;
    // From 1 up to and including 3 every id is used, so -1.
    QTest::newRow("no room above first") << QList<int>{1, 2, 3} << 3 << false << 1 << -1;
    // 4095 + 1 reaches max 4096, so the fallback search returns 0.
    QTest::newRow("rule table full") << QList<int>{4095} << 4096 << true << 0 << 0;
}

void TestTools::findFreeId()
{
    QFETCH(QList<int>, used);
    QFETCH(int, max);
    QFETCH(bool, afterLast);
    QFETCH(int, first);
    QFETCH(int, expected);
    QCOMPARE(Tools::findFreeId(used, max, afterLast, first), expected);
}

void TestTools::intListToString_data()
{
    QTest::addColumn<QList<int>>("list");
    QTest::addColumn<bool>("brackets");
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("sort");
    QTest::addColumn<QString>("expected");

    // Offset is added and the list sorted: {3,1} becomes 2 and 4.
    QTest::newRow("sorted with offset in brackets") << QList<int>{3, 1} << true << 1 << true << "[2,4]";
    QTest::newRow("single") << QList<int>{5} << false << 0 << false << "5";
    QTest::newRow("empty") << QList<int>{} << false << 0 << false << "";
    QTest::newRow("empty in brackets") << QList<int>{} << true << 0 << false << "[]";
    QTest::newRow("order kept") << QList<int>{3, 1, 2} << false << 0 << false << "3,1,2";
    QTest::newRow("negative") << QList<int>{-1, 10} << false << 1 << false << "0,11";
}

void TestTools::intListToString()
{
    QFETCH(QList<int>, list);
    QFETCH(bool, brackets);
    QFETCH(int, offset);
    QFETCH(bool, sort);
    QFETCH(QString, expected);
    QCOMPARE(Tools::intListToString(list, brackets, offset, sort), expected);
}

void TestTools::listConversions()
{
    // Text that does not parse, and empty text, become 0; leading zeros are read as decimal 12.
    QCOMPARE(Tools::stringToIntList({"1", "x", "-3", "", "0012"}), (QList<int>{1, 0, -3, 0, 12}));
    // The variants convert as string "2" to 2, true to 1 and an invalid variant to 0.
    QCOMPARE(Tools::variantListToIntList({1, QStringLiteral("2"), true, QVariant()}), (QList<int>{1, 2, 1, 0}));
    QCOMPARE(Tools::stringToIntList({}), QList<int>());
}

void TestTools::changeCase_data()
{
    QTest::addColumn<bool>("upper");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pos");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("expected");

    QTest::newRow("first letter down") << false << "Device" << 0 << 1 << "device";
    QTest::newRow("whole text down") << false << "DeVICE" << -1 << -1 << "device";
    QTest::newRow("first letter up") << true << "español (es_ES)" << 0 << 1 << "Español (es_ES)";
    QTest::newRow("middle part") << true << "abcdef" << 2 << 2 << "abCDef";
    QTest::newRow("to the end") << true << "abcdef" << 2 << -1 << "abCDEF";
    // With no position the result is only the first three characters, uppercased; the rest is
    // dropped.
    QTest::newRow("no position keeps only the part") << true << "abcdef" << -1 << 3 << "ABC";
}

void TestTools::changeCase()
{
    QFETCH(bool, upper);
    QFETCH(QString, text);
    QFETCH(int, pos);
    QFETCH(int, length);
    QFETCH(QString, expected);
    QCOMPARE(upper ? Tools::toUppercase(text, pos, length) : Tools::toLowercase(text, pos, length), expected);
}

void TestTools::toRGB_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("expected");
    QTest::newRow("red") << QColor(Qt::red) << "#ff0000";
    // Only the colour channels are written, in lower-case hex; alpha 128 is not shown.
    QTest::newRow("alpha dropped") << QColor(0x00, 0x4A, 0x43, 128) << "#004a43";
    QTest::newRow("upper-case input") << QColor(QStringLiteral("#48D5C7")) << "#48d5c7";
}

void TestTools::toRGB()
{
    QFETCH(QColor, color);
    QFETCH(QString, expected);
    QCOMPARE(Tools::toRGB(color), expected);
}

void TestTools::buildInfo()
{
    QCOMPARE(Tools::getSoftVersion(), QStringLiteral("1.0.0"));
    // The SDK version is the Qt version this test was built against.
    QCOMPARE(Tools::getSdkVersion(), QStringLiteral(QT_VERSION_STR));
    // Matches the standard `__DATE__` form, whose day is padded with a space, optionally followed
    // by " - " and the time.
    static const QRegularExpression date(QStringLiteral("^[A-Z][a-z]{2} [ 1-3]\\d \\d{4}$"));
    static const QRegularExpression dateTime(QStringLiteral("^[A-Z][a-z]{2} [ 1-3]\\d \\d{4} - \\d\\d:\\d\\d:\\d\\d$"));
    QVERIFY2(date.match(Tools::getCompiledDate()).hasMatch(), qPrintable(Tools::getCompiledDate()));
    QVERIFY2(dateTime.match(Tools::getCompiledDate(true)).hasMatch(), qPrintable(Tools::getCompiledDate(true)));

    QFile self(QCoreApplication::applicationFilePath());
    QVERIFY(self.open(QIODevice::ReadOnly));
    // `getSoftCRC` must be the upper-case MD5 hex of the running executable, despite its name.
    const QString md5 = QString::fromLatin1(QCryptographicHash::hash(self.readAll(), QCryptographicHash::Md5).toHex());
    QCOMPARE(Tools::getSoftCRC(), md5.toUpper());
    QCOMPARE(Tools::getSoftCRC().size(), 32);
}

void TestTools::scrambleRoundTrip_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("one byte") << QByteArray("x");
    QTest::newRow("json text") << QByteArray(R"({"pixelSize":"16","accent":"#004a43"})");
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    QTest::newRow("every byte value") << all;
    QTest::newRow("1 MiB random") << randomBytes(1 << 20, 42);
}

void TestTools::scrambleRoundTrip()
{
    QFETCH(QByteArray, data);
    const QByteArray scrambled = Tools::encrypt(data);
    // Even empty data makes 21 bytes of head, index and tail plus the 4-byte size header.
    QVERIFY(scrambled.size() >= 21 + 4);
    bool ok = false;
    QCOMPARE(Tools::decrypt(scrambled, &ok), data);
    QVERIFY(ok);
}

void TestTools::scrambleIndexOnlyChangesHead()
{
    const QByteArray data = randomBytes(4000, 7);
    Tools::setScrambleIndexForTesting(0);
    const QByteArray a = Tools::encrypt(data);
    Tools::setScrambleIndexForTesting(19);
    const QByteArray b = Tools::encrypt(data);
    QCOMPARE(a.size(), b.size());
    // Offset 10 stores the index as given.
    QCOMPARE(quint8(a.at(10)), quint8(0));
    QCOMPARE(quint8(b.at(10)), quint8(19));
    // Only the index byte and the ten scrambled payload bytes differ.
    QCOMPARE(a.left(10), b.left(10));
    // Bytes from offset 21 on, the rest of the payload and the tail hash, do not depend on the
    // index.
    QCOMPARE(a.mid(21), b.mid(21));
    // The first ten payload bytes are XORed with a different hash byte for index 0 than for 19.
    QVERIFY(a.mid(11, 10) != b.mid(11, 10));
}

void TestTools::independentReaderAndWriter_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("index");
    QTest::newRow("json, index 0") << QByteArray(R"({"theme":"2"})") << 0;
    QTest::newRow("json, index 7") << QByteArray(R"({"a":[1,2,{"b":"c"}]})") << 7;
    QTest::newRow("binary, index 19") << randomBytes(70000, 3) << 19;
    QTest::newRow("empty, index 5") << QByteArray() << 5;
}

void TestTools::independentReaderAndWriter()
{
    QFETCH(QByteArray, data);
    QFETCH(int, index);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString error;

    // Ours written, theirs read.
    Tools::setScrambleIndexForTesting(index);
    const QString ours = dir.filePath(QStringLiteral("ours.bin"));
    QFile out(ours);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(Tools::encrypt(data));
    out.close();
    QByteArray plain;
    // A second implementation must read what `encrypt` wrote with a pinned index.
    QVERIFY2(independentUnscramble(DataDir, ours, &plain, &error), qPrintable(error));
    QCOMPARE(plain, data);

    // Theirs written, ours read.
    const QString theirs = dir.filePath(QStringLiteral("theirs.bin"));
    QVERIFY2(independentScramble(DataDir, data, theirs, index, &error), qPrintable(error));
    QFile in(theirs);
    QVERIFY(in.open(QIODevice::ReadOnly));
    const QByteArray scrambled = in.readAll();
    // The other writer must put the requested index at offset 10 too.
    QCOMPARE(quint8(scrambled.at(10)), quint8(index));
    bool ok = false;
    QCOMPARE(Tools::decrypt(scrambled, &ok), data);
    QVERIFY(ok);
}

void TestTools::plainDataPassesThrough_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("json object") << QByteArray(R"({"theme":"1"})");
    QTest::newRow("json array") << QByteArray("[1,2,3]");
    QTest::newRow("short text") << QByteArray("hello");
    // Eleven bytes of plain text still come back unchanged with ok true, while the 12 bytes of
    // 0x01 in the invalid rows are rejected.
    QTest::newRow("11 bytes") << QByteArray("0123456789a");
    QTest::newRow("empty") << QByteArray();
}

void TestTools::plainDataPassesThrough()
{
    QFETCH(QByteArray, data);
    bool ok = false;
    QCOMPARE(Tools::decrypt(data, &ok), data);
    QVERIFY(ok);
}

void TestTools::anyFlippedByteFailsChecksum()
{
    Tools::setScrambleIndexForTesting(5);
    const QByteArray good = Tools::encrypt(QByteArray(R"({"pixelSize":"18","theme":"1"})"));
    // Every single-bit change, the index byte included, must make `decrypt` fail its checksum and
    // return empty.
    for (qsizetype i = 0; i < good.size(); ++i) {
        QByteArray bad = good;
        bad[i] = char(bad.at(i) ^ 0x01);
        // One warning is expected per flipped byte, so it is registered inside the loop.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Invalid checksum")));
        bool ok = true;
        const QByteArray result = Tools::decrypt(bad, &ok);
        QVERIFY2(result.isEmpty() && !ok, qPrintable(QStringLiteral("byte %1").arg(i)));
    }
}

void TestTools::invalidScrambledData_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<qint64>("limit");

    const QByteArray json = R"({"theme":"1"})";
    // Rows are built before any test function runs, so the pinned index is reset right away
    // instead of waiting for `cleanup`.
    Tools::setScrambleIndexForTesting(3);
    const QByteArray good = Tools::encrypt(json);
    Tools::setScrambleIndexForTesting(-1);
    // Keeps a good record and changes only its index byte.
    const auto withIndex = [&good](int index) {
        QByteArray b = good;
        b[10] = char(index);
        return b;
    };

    // Both lengths are under the 21-byte minimum of head, index and tail.
    QTest::newRow("12 bytes") << QByteArray(12, '\x01') << "too short" << Tools::MaxPlainSize;
    QTest::newRow("20 bytes") << QByteArray(20, 'z') << "too short" << Tools::MaxPlainSize;
    // A SHA-1 hash has 20 bytes, so an index of 20 or more is refused.
    QTest::newRow("index 20") << withIndex(20) << "bad index" << Tools::MaxPlainSize;
    QTest::newRow("index 127") << withIndex(127) << "bad index" << Tools::MaxPlainSize;
    // 128 and 255 are values a signed char would read as negative; they must still count as bad.
    QTest::newRow("index 128") << withIndex(128) << "bad index" << Tools::MaxPlainSize;
    QTest::newRow("index 255") << withIndex(255) << "bad index" << Tools::MaxPlainSize;

    // Drops `qCompress`'s own length header so each row can put its own announced size in front of
    // the zlib stream.
    const QByteArray stream = qCompress(json, 9).mid(4);
    QTest::newRow("announced size over the limit")
        << wrapPayload(bigEndianSize(quint32(Tools::MaxPlainSize + 1)) + stream, 4) << "announced size too large" << Tools::MaxPlainSize;
    // Twelve is announced, but the bytes after it are not zlib data.
    QTest::newRow("not a zlib stream") << wrapPayload(bigEndianSize(12) + QByteArray("not compressed"), 4)
                                       << "payload corrupted" << Tools::MaxPlainSize;
    const QByteArray big = qCompress(randomBytes(50000, 9), 9);
    // Here `big` keeps its real header, and cutting 100 bytes off the end leaves the stream
    // unfinished.
    QTest::newRow("truncated stream") << wrapPayload(big.left(big.size() - 100), 0) << "payload truncated" << Tools::MaxPlainSize;
    QTest::newRow("size without stream") << wrapPayload(bigEndianSize(5), 1) << "payload truncated" << Tools::MaxPlainSize;
    // Complete streams of other content than the size announces: what was written is not this.
    const QString sizeDiffers = "plain size differs from the announced size";
    const QByteArray emptyStream = QByteArray::fromHex("78da030000000001"); // zlib's stream of no bytes
    // The 13-byte JSON size is announced, but the stream unpacks to nothing.
    QTest::newRow("stream of nothing") << wrapPayload(bigEndianSize(13) + emptyStream, 5) << sizeDiffers << Tools::MaxPlainSize;
    // The JSON unpacks to 13 bytes, one fewer than the 14 announced.
    QTest::newRow("stream shorter than announced")
        << wrapPayload(bigEndianSize(14) + stream, 6) << sizeDiffers << Tools::MaxPlainSize;
    // The same 13 bytes against 12 announced.
    QTest::newRow("stream longer than announced")
        << wrapPayload(bigEndianSize(12) + stream, 7) << sizeDiffers << Tools::MaxPlainSize;
    // 21 bytes pass the length check, but there is no room for the 4-byte size header.
    QTest::newRow("empty payload") << wrapPayload(QByteArray(), 2) << "payload too short" << Tools::MaxPlainSize;
    // Announces 100 bytes but unpacks to more than the limit (a small one: unpacking past the
    // real limit takes seconds and the check is the same).
    const qint64 smallLimit = 1 << 20;
    // The real size is checked while unpacking, not only the announced 100: 1 MiB + 1 zeros pass
    // the 1 MiB limit.
    QTest::newRow("unpacks past the limit")
        << wrapPayload(bigEndianSize(100) + deflateZeros(smallLimit + 1), 9) << "plain size too large" << smallLimit;
}

void TestTools::invalidScrambledData()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, warning);
    QFETCH(qint64, limit);
    // Each rejection must log its reason after this prefix, and the compare needs exactly that
    // warning.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Invalid scrambled data: ") + warning));
    bool ok = true;
    // The third argument replaces the default plain-size limit for this row.
    QCOMPARE(Tools::decrypt(data, &ok, limit), QByteArray());
    QVERIFY(!ok);
}

void TestTools::openFileDialog()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("facility.ktc"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("content \x01\x02");
    file.close();

    Tools tools;
    QSignalSpy spy(&tools, &Tools::fileOpened);

    // Cancelled: nothing is emitted.
    tools.openFile(QStringLiteral("Facility (*.ktc)"));
    // The dialog shows after `openFile` returns, hence the polling.
    QTRY_VERIFY(openDialog());
    openDialog()->reject();
    // Gives a late emission time to arrive before the count is checked.
    QTest::qWait(20);
    QCOMPARE(spy.count(), 0);

    tools.openFile(QStringLiteral("Facility (*.ktc)"));
    QTRY_VERIFY(openDialog());
    QFileDialog *dialog = openDialog();
    dialog->setDirectory(dir.path());
    dialog->selectFile(path);
    // `accept` is called through the meta-object as a slot call on the dialog, as if the user
    // confirmed.
    QMetaObject::invokeMethod(dialog, "accept");
    QTRY_COMPARE(spy.count(), 1);
    // The signal carries the chosen path first and the file's bytes second.
    QCOMPARE(spy.at(0).at(0).toString(), path);
    QCOMPARE(spy.at(0).at(1).toByteArray(), QByteArray("content \x01\x02"));
}

void TestTools::saveFileDialog()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    Tools tools;
    tools.saveFile(QByteArray("%PDF bytes"), QStringLiteral("report.pdf"));
    QTRY_VERIFY(openDialog());
    QFileDialog *dialog = openDialog();
    dialog->setDirectory(dir.path());
    dialog->selectFile(path);
    QMetaObject::invokeMethod(dialog, "accept");
    // The file is written only after the dialog is accepted, so the test polls for it.
    QTRY_VERIFY(QFile::exists(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("%PDF bytes"));
}

void TestTools::chosenFileUrl_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("path");

    const QString home("file:///home/me");
    // Columns: `selected` is the dialog's text, `folder` its current folder, `typed` the name
    // entered by hand, `path` the expected local path.
    QTest::newRow("file URL") << "file:///tmp/a.ktc" << home << "" << "/tmp/a.ktc";
    // In a file URL "%25" is a literal percent sign, so the name stays "a%41b".
    QTest::newRow("picked name with a percent sign") << "file:///tmp/a%2541b.ktc" << home << "" << "/tmp/a%41b.ktc";
    // An absolute path typed in the folder ends up after a double slash and must be taken as
    // absolute.
    QTest::newRow("absolute path typed") << "/home/me//tmp/a.ktc" << home << "" << "/tmp/a.ktc";
    QTest::newRow("name typed") << "/home/me/a.ktc" << home << "" << "/home/me/a.ktc";
    QTest::newRow("bare name") << "a.ktc" << home << "" << "/home/me/a.ktc";
    QTest::newRow("letters and signs") << "/home/me/Clínica #2?.ktc" << home << "" << "/home/me/Clínica #2?.ktc";
    // Under the root folder the joined text starts with two slashes.
    QTest::newRow("root folder") << "//tmp/a.ktc" << "file:///" << "" << "/tmp/a.ktc";
    // The dialog reads a typed name as a URL: "%41" comes to it as "A".
    QTest::newRow("typed percent sign") << "/home/me/aAb.ktc" << home << "a%41b.ktc" << "/home/me/a%41b.ktc";
    QTest::newRow("typed absolute path with a percent sign")
        << "/home/me//tmp/aAb #1?.ktc" << home << "/tmp/a%41b #1?.ktc" << "/tmp/a%41b #1?.ktc";
    // The typed text wins without the dialog's suffix; adding a suffix is left to `savedFileUrl`.
    QTest::newRow("typed name, suffix added by the dialog") << "/home/me/aAb.ktc" << home << "a%41b" << "/home/me/a%41b";
    // A picked file keeps the picked name's .pdf suffix.
    QTest::newRow("picked after typing") << "file:///home/me/a%2541b.pdf" << home << "a%41b" << "/home/me/a%41b.pdf";
}

void TestTools::chosenFileUrl()
{
    QFETCH(QString, selected);
    QFETCH(QString, folder);
    QFETCH(QString, typed);
    QFETCH(QString, path);
    const QUrl url = Tools::chosenFileUrl(selected, QUrl(folder), typed);
    QVERIFY(url.isLocalFile());
    // The round trip below checks that '#' and '?' stay part of the path and are not read as a
    // fragment or query.
    QCOMPARE(url.toLocalFile(), path);
    // The URL goes to QML and back as text.
    QCOMPARE(QUrl(url.toString()).toLocalFile(), path);
}

void TestTools::savedFileUrl_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("saved");

    // The suffix is added only when the name does not already end in "." plus the suffix.
    QTest::newRow("name without the suffix") << "file:///tmp/a" << "ktc" << "file:///tmp/a.ktc";
    QTest::newRow("name with the suffix") << "file:///tmp/a.ktc" << "ktc" << "file:///tmp/a.ktc";
    QTest::newRow("name with another extension") << "file:///tmp/plan.v2" << "xlsx" << "file:///tmp/plan.v2.xlsx";
    // Only the end of the name counts, so ".ktc" in the middle does not stop the suffix.
    QTest::newRow("suffix inside the name") << "file:///tmp/a.ktc.old" << "ktc" << "file:///tmp/a.ktc.old.ktc";
    // The suffix compare is case-sensitive: ".PDF" does not satisfy "pdf".
    QTest::newRow("suffix in another case") << "file:///tmp/A.PDF" << "pdf" << "file:///tmp/A.PDF.pdf";
    // Encoded signs stay encoded; the suffix is simply appended.
    QTest::newRow("signs a URL reads") << "file:///tmp/a%2541b%20%231" << "pdf" << "file:///tmp/a%2541b%20%231.pdf";
    QTest::newRow("no suffix asked") << "file:///tmp/a" << "" << "file:///tmp/a";
    // A URL that is not a local file comes back unchanged.
    QTest::newRow("android document") << "content://docs/tree/site" << "ktc" << "content://docs/tree/site";
}

void TestTools::savedFileUrl()
{
    QFETCH(QString, url);
    QFETCH(QString, suffix);
    QFETCH(QString, saved);
    QCOMPARE(Tools::savedFileUrl(QUrl(url), suffix), QUrl(saved));
}

void TestTools::fileExists()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("a #1.ktc")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.ktc")));
    QVERIFY(Tools::fileExists(QUrl::fromLocalFile(file.fileName())));
    QVERIFY(!Tools::fileExists(QUrl::fromLocalFile(dir.filePath(QStringLiteral("b.ktc")))));
    // A folder with the file's name must not count as existing.
    QVERIFY2(!Tools::fileExists(QUrl::fromLocalFile(dir.filePath(QStringLiteral("folder.ktc")))),
             "a folder is no file a save replaces");
    // A URL that is not a local file reports false.
    QVERIFY(!Tools::fileExists(QUrl(QStringLiteral("content://docs/tree/a.ktc"))));
}

// The class is declared in this .cpp, so its moc output is included below.
QTEST_MAIN(TestTools)
#include "tst_tools.moc"
