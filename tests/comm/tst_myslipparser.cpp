/*
 * Checks MySlipParser's CRC16, the frames built by encode and frameOf, the decoder driven by read
 * with its frameComplete signal, and the counters from getStatistics. The encoder is checked
 * against fixed byte tables and against referenceFrame, a separate bit-by-bit rebuild of the same
 * wire form. Decoder tests feed bytes in arbitrary chunks. They check when read returns true, how
 * damaged, cut or oversized frames are dropped, and that a good frame decodes right after each
 * failure. Each test builds its own codec, so no counter or partial frame carries over between
 * tests.
 */
#include "comm/myslipparser.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

namespace {

// Reference CRC written straight from the wire description, bit by bit, so the codec's
// table-driven form is checked against something it does not share.
quint16 referenceCrc(const QByteArray& data)
{
    // The register starts at 0x00AB, bits are taken most significant first, and there is no final
    // XOR, so an empty input returns 0x00AB unchanged. When the register's top bit differs from
    // the data bit, the shifted register is XORed with 0x1021.
    quint16 reg = 0x00AB;
    for (char c : data) {
        const auto byte = uchar(c);
        for (int bit = 7; bit >= 0; --bit) {
            const bool dataBit = (byte >> bit) & 1;
            const bool top = reg & 0x8000;
            reg = quint16(reg << 1);
            if (top != dataBit)
                reg ^= 0x1021;
        }
    }
    return reg;
}

// Appends the CRC low byte first, then replaces each 0x1B, 0x1E or 0x7F in payload or CRC by 0x1B
// and the byte XOR 0x20, and wraps the result in a 0x1E start and a 0x7F end. For payload 1B with
// CRC 0x085A this gives 1E 1B 3B 5A 08 7F.
QByteArray referenceFrame(const QByteArray& payload)
{
    const quint16 crc = referenceCrc(payload);
    QByteArray body = payload;
    body.append(char(crc & 0xFF));
    body.append(char(crc >> 8));
    QByteArray out(1, 0x1E);
    for (char c : body) {
        if (c == 0x1B || c == 0x1E || c == 0x7F) {
            out.append(char(0x1B));
            out.append(char(c ^ 0x20));
        } else {
            out.append(c);
        }
    }
    out.append(char(0x7F));
    return out;
}

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

} // namespace

class TestMySlipParser : public QObject
{
    Q_OBJECT
private slots:
    void crcValues_data();
    void crcValues();
    void crcLength();
    void encodeFixedFrames_data();
    void encodeFixedFrames();
    void encodeMatchesReference();
    void encodeCounters();
    void decodeSplitChunks();
    void decodeSeveralFramesInOneChunk();
    void decodeRejects_data();
    void decodeRejects();
    void escapeBeforeEndByteDoesNotEndFrame();
    void frameCutByStartByteIsDroppedSilently();
    void oversizedFrameIsDroppedAndDecoderResynchronises();
    void frameAtTheBoundIsAccepted();
    void statistics();
    void crashRegressions();
};

void TestMySlipParser::crcValues_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("crc");
    // Values computed by hand from the polynomial, initial value 0x00AB, MSB first.
    QTest::newRow("empty gives the initial value") << QByteArray() << 0x00AB;
    QTest::newRow("check string") << QByteArray("123456789") << 0x6185;
    QTest::newRow("escape byte") << QByteArray("\x1b", 1) << 0x085A;
    QTest::newRow("conf_end") << QByteArray(R"({"cmd":"conf_end","seq":1})") << 0xD311;
}

void TestMySlipParser::crcValues()
{
    QFETCH(QByteArray, data);
    QFETCH(int, crc);
    // crc16 takes the data, a byte count and the initial register value; the codec and the
    // reference must both give the row's value.
    QCOMPARE(int(MySlipParser::crc16(data, 0, 0x00AB)), crc);
    QCOMPARE(int(referenceCrc(data)), crc);
}

void TestMySlipParser::crcLength()
{
    const QByteArray data("123456789xyz");
    // Only the first 9 bytes are covered, so the "xyz" tail leaves the check-string value; a zero
    // length returns the seed as given.
    QCOMPARE(MySlipParser::crc16(data, 9, 0x00AB), quint16(0x6185));
    QCOMPARE(MySlipParser::crc16(QByteArray(), 0, 0x1234), quint16(0x1234));
}

// Rows give the payload, the exact frame and the "escaped" counter after one encode. The counts
// show that only 0x1B bytes raise the counter, one in the CRC included, while escaped 0x1E and
// 0x7F bytes do not. The empty row is the bare CRC 0x00AB, sent low byte first: 1E AB 00 7F.
void TestMySlipParser::encodeFixedFrames_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<int>("escaped");
    QTest::newRow("empty") << QByteArray() << hex("1E AB 00 7F") << 0;
    QTest::newRow("escape byte") << QByteArray("\x1b", 1) << hex("1E 1B 3B 5A 08 7F") << 1;
    QTest::newRow("start byte") << QByteArray("\x1e", 1) << hex("1E 1B 3E FF 58 7F") << 0;
    QTest::newRow("end byte") << QByteArray("\x7f", 1) << hex("1E 1B 5F 78 24 7F") << 0;
    QTest::newRow("mixed") << QByteArray("A\x1b" "B\x1e" "C\x7f") << hex("1E 41 1B 3B 42 1B 3E 43 1B 5F FF 0D 7F") << 1;
    QTest::newRow("conf_end") << QByteArray(R"({"cmd":"conf_end","seq":1})")
                              << hex("1E 7B 22 63 6D 64 22 3A 22 63 6F 6E 66 5F 65 6E 64 22 2C 22 73 65 71 22 3A 31 7D 11 D3 7F")
                              << 0;
    QTest::newRow("get_entity device")
        << QByteArray(R"({"cmd":"get_entity","device":[3,17],"it":0,"seq":1})")
        << hex("1E 7B 22 63 6D 64 22 3A 22 67 65 74 5F 65 6E 74 69 74 79 22 2C 22 64 65 76 69 63 65 22 3A 5B 33 2C 31 37 5D 2C"
               " 22 69 74 22 3A 30 2C 22 73 65 71 22 3A 31 7D B3 3B 7F")
        << 0;
    QTest::newRow("set_poll without seq")
        << QByteArray(R"({"cmd":"set_poll","mode":false})")
        << hex("1E 7B 22 63 6D 64 22 3A 22 73 65 74 5F 70 6F 6C 6C 22 2C 22 6D 6F 64 65 22 3A 66 61 6C 73 65 7D E1 66 7F") << 0;
    // CRC 0xBC7F: its low byte is the end byte and goes out escaped.
    QTest::newRow("CRC low byte escaped")
        << QByteArray(R"({"cmd":"get_cause","id":14,"seq":1})")
        << hex("1E 7B 22 63 6D 64 22 3A 22 67 65 74 5F 63 61 75 73 65 22 2C 22 69 64 22 3A 31 34 2C 22 73 65 71 22 3A 31 7D 1B 5F BC 7F")
        << 0;
    // CRC 0x1B80: its high byte is the escape byte itself.
    QTest::newRow("CRC high byte is escape")
        << QByteArray(R"({"cmd":"get_entity","seq":7,"zone":7})")
        << hex("1E 7B 22 63 6D 64 22 3A 22 67 65 74 5F 65 6E 74 69 74 79 22 2C 22 73 65 71 22 3A 37 2C 22 7A 6F 6E 65 22 3A 37 7D 80 1B 3B 7F")
        << 1;
}

void TestMySlipParser::encodeFixedFrames()
{
    QFETCH(QByteArray, payload);
    QFETCH(QByteArray, frame);
    QFETCH(int, escaped);
    MySlipParser codec;
    QByteArray encoded = payload;
    // encode rewrites its argument in place into the frame and counts it, whereas the static
    // frameOf only returns the bytes.
    codec.encode(encoded);
    QCOMPARE(encoded.toHex(' '), frame.toHex(' '));
    QCOMPARE(MySlipParser::frameOf(payload), frame);
    QCOMPARE(codec.getStatistics().value("escaped").toInt(), escaped);

    // And back: the decoder yields the payload again (an empty one is too short to be a frame).
    QSignalSpy spy(&codec, &MySlipParser::frameComplete);
    // An empty payload leaves only the two CRC bytes in the body. decodeRejects shows that this is
    // too short to decode, so read returns false and nothing is signalled.
    if (payload.isEmpty()) {
        QVERIFY(!codec.read(frame));
        QCOMPARE(spy.count(), 0);
        return;
    }
    QVERIFY(codec.read(frame));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toByteArray(), payload);
}

void TestMySlipParser::encodeMatchesReference()
{
    // A fixed seed makes every failure replay with the same payloads. Lengths run from 1 to 199
    // because bounded's upper limit is exclusive and an empty payload would not decode.
    QRandomGenerator rng(4711);
    MySlipParser codec;
    QSignalSpy spy(&codec, &MySlipParser::frameComplete);
    for (int round = 0; round < 300; ++round) {
        QByteArray payload(int(rng.bounded(1, 200)), '\0');
        for (char& c : payload) // bias towards the three special bytes
            c = rng.bounded(4) == 0 ? "\x1b\x1e\x7f"[rng.bounded(3)] : char(rng.bounded(256));
        const QByteArray frame = MySlipParser::frameOf(payload);
        QCOMPARE(frame, referenceFrame(payload));
        QVERIFY(codec.read(frame));
        QCOMPARE(spy.last().at(0).toByteArray(), payload);
    }
}

void TestMySlipParser::encodeCounters()
{
    MySlipParser codec;
    QByteArray a("abc");
    codec.encode(a);
    QByteArray b("\x1e", 1);
    codec.encode(b);
    const QJsonObject s = codec.getStatistics();
    QCOMPARE(s.value("framesSent").toInt(), 2);
    // Clean bytes are payload bytes, 3 + 1 = 4. Raw bytes are the framed sizes, which a and b now
    // hold because encode replaced their contents.
    QCOMPARE(s.value("bytesSentClean").toInt(), 4);
    QCOMPARE(s.value("bytesSentRaw").toInt(), int(a.size() + b.size()));
    // Sizing a frame counts nothing.
    MySlipParser::frameOf("xyz");
    QCOMPARE(codec.getStatistics().value("framesSent").toInt(), 2);
}

void TestMySlipParser::decodeSplitChunks()
{
    const QByteArray payload(R"({"ack":3,"zone":{"txt":"north \u00e9"}})");
    const QByteArray frame = MySlipParser::frameOf(payload);
    // Every split point, including inside an escape pair.
    for (int cut = 1; cut < frame.size(); ++cut) {
        MySlipParser codec;
        QSignalSpy spy(&codec, &MySlipParser::frameComplete);
        QVERIFY(!codec.read(frame.left(cut)));
        QCOMPARE(spy.count(), 0);
        QVERIFY(codec.read(frame.mid(cut)));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toByteArray(), payload);
        QCOMPARE(codec.getStatistics().value("framesSplitted").toInt(), 1);
    }
    // Byte by byte.
    MySlipParser codec;
    QSignalSpy spy(&codec, &MySlipParser::frameComplete);
    for (char c : frame)
        codec.read(QByteArray(1, c));
    QCOMPARE(spy.count(), 1);
    // Only the last byte closes the frame, so each of the other frame.size() - 1 single-byte reads
    // ends with the frame still open.
    QCOMPARE(codec.getStatistics().value("framesSplitted").toInt(), int(frame.size()) - 1);
}

void TestMySlipParser::decodeSeveralFramesInOneChunk()
{
    const QByteArray one = MySlipParser::frameOf(R"({"ack":1})");
    const QByteArray two = MySlipParser::frameOf(QByteArray("\x1b\x7f\x1e payload", 11));
    MySlipParser codec;
    QSignalSpy spy(&codec, &MySlipParser::frameComplete);
    // Bytes before the first start byte and between frames are skipped. read returns true because
    // the chunk's last byte ends the second frame.
    QVERIFY(codec.read("noise" + one + "\x00\x01" + two));
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toByteArray(), QByteArray(R"({"ack":1})"));
    QCOMPARE(spy.at(1).at(0).toByteArray(), QByteArray("\x1b\x7f\x1e payload", 11));
    // The chunk ends after the second frame only when its last byte closes it.
    QVERIFY(!codec.read(one + two + "x"));
    QCOMPARE(spy.count(), 4);
    QVERIFY(!codec.read(QByteArray()));
    // The split counts in this file match one per read call that returns false: here the chunk
    // ending in "x" and the empty read give 2.
    QCOMPARE(codec.getStatistics().value("framesSplitted").toInt(), 2);
    QCOMPARE(codec.getStatistics().value("framesReceived").toInt(), 4);
}

// Each row is fed as one chunk. A frame with fewer than three body bytes, or with a CRC that does
// not match, counts one error. Stray bytes and end bytes seen without a start byte count none.
void TestMySlipParser::decodeRejects_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("errors");
    QTest::newRow("no payload") << hex("1E 7F") << 1;
    QTest::newRow("one byte") << hex("1E 41 7F") << 1;
    QTest::newRow("two bytes") << hex("1E 41 42 7F") << 1;
    QTest::newRow("bad CRC") << hex("1E 7B 7D 00 00 7F") << 1;
    QTest::newRow("bytes outside frames") << hex("41 42 7F 7F 43") << 0;
    QByteArray flipped = MySlipParser::frameOf(R"({"ack":1})");
    // Index 3 lies inside the payload, past the start byte, so only the CRC check can catch the
    // flipped bit.
    flipped[3] = char(flipped[3] ^ 0x01);
    QTest::newRow("one bit flipped") << flipped << 1;
}

void TestMySlipParser::decodeRejects()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, errors);
    MySlipParser codec;
    QSignalSpy spy(&codec, &MySlipParser::frameComplete);
    QVERIFY(!codec.read(bytes));
    QCOMPARE(spy.count(), 0);
    QCOMPARE(codec.getStatistics().value("errors").toInt(), errors);
    // The decoder is usable again at once.
    QVERIFY(codec.read(MySlipParser::frameOf("ok!")));
    QCOMPARE(spy.count(), 1);
}

void TestMySlipParser::escapeBeforeEndByteDoesNotEndFrame()
{
    // 1B 7F inside a frame stands for 0x5F and the frame goes on.
    QByteArray payload("a_b");
    QByteArray frame = MySlipParser::frameOf(payload);
    // Index 2 is the '_' byte because index 0 is the start byte. The pair 1B 7F decodes to 0x7F ^
    // 0x20 = 0x5F, so the CRC still matches the original payload.
    frame.replace(2, 1, hex("1B 7F"));
    MySlipParser codec;
    QSignalSpy spy(&codec, &MySlipParser::frameComplete);
    QVERIFY(codec.read(frame));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toByteArray(), payload);
}

void TestMySlipParser::frameCutByStartByteIsDroppedSilently()
{
    const QByteArray good = MySlipParser::frameOf(R"({"ack":2})");
    MySlipParser codec;
    QSignalSpy spy(&codec, &MySlipParser::frameComplete);
    // good.left(5) opens a frame that never ends. The full frame's start byte drops it without an
    // error and begins a new one, so only one frame is signalled.
    QVERIFY(codec.read(good.left(5) + good));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(codec.getStatistics().value("errors").toInt(), 0);
}

void TestMySlipParser::oversizedFrameIsDroppedAndDecoderResynchronises()
{
    MySlipParser codec;
    QSignalSpy spy(&codec, &MySlipParser::frameComplete);
    // A peer that streams without an end byte: fed in pieces, well past the bound.
    codec.read(QByteArray(1, 0x1E));
    const QByteArray block(64 * 1024, 'x');
    for (int i = 0; i < 20; ++i) // 1.25 MiB
        QVERIFY(!codec.read(block));
    // Twenty chunks past the bound yield exactly one error: the long frame is counted once, and
    // its later bytes are discarded without counting again.
    QCOMPARE(codec.getStatistics().value("errors").toInt(), 1);
    // The rest of the long frame, its end byte included, is ignored; the next start
    // byte begins a good frame again.
    const QByteArray good = MySlipParser::frameOf(R"({"ack":9})");
    // The end byte in this chunk closes the dropped frame silently. The following start byte
    // begins the good frame, which ends the chunk, so read returns true.
    QVERIFY(codec.read(block + QByteArray(1, 0x7F) + good));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toByteArray(), QByteArray(R"({"ack":9})"));
    QCOMPARE(codec.getStatistics().value("errors").toInt(), 1);

    // The same when the bound is crossed by an escaped byte.
    MySlipParser escaped;
    QSignalSpy escapedSpy(&escaped, &MySlipParser::frameComplete);
    QByteArray longFrame(1, 0x1E);
    // MaxFrameLength plain bytes fill the bound exactly, and the escaped 0x1B that follows as 1B
    // 3B is the decoded byte that crosses it.
    longFrame += QByteArray(MySlipParser::MaxFrameLength, 'y');
    longFrame += hex("1B 3B 7F");
    QVERIFY(!escaped.read(longFrame));
    QCOMPARE(escaped.getStatistics().value("errors").toInt(), 1);
    QVERIFY(escaped.read(good));
    QCOMPARE(escapedSpy.count(), 1);
}

void TestMySlipParser::frameAtTheBoundIsAccepted()
{
    // Payload plus CRC exactly at the bound still decodes.
    const QByteArray payload(MySlipParser::MaxFrameLength - 2, 'z');
    MySlipParser codec;
    QSignalSpy spy(&codec, &MySlipParser::frameComplete);
    QVERIFY(codec.read(MySlipParser::frameOf(payload)));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toByteArray().size(), payload.size());
    // One more byte is over it.
    QVERIFY(!codec.read(MySlipParser::frameOf(payload + "z")));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(codec.getStatistics().value("errors").toInt(), 1);
}

void TestMySlipParser::statistics()
{
    MySlipParser codec;
    QJsonObject s = codec.getStatistics();
    const QStringList keys = { "escaped", "framesSplitted", "framesSent", "errors", "framesReceived", "bytesSentRaw",
                               "bytesReceivedRaw", "bytesSentClean", "bytesReceivedClean", "overheadProtocol_RX",
                               "overheadProtocol_TX" };
    for (const QString& key : keys)
        QVERIFY2(s.contains(key), qPrintable(key));
    QCOMPARE(s.size(), keys.size());
    QVERIFY(s.value("overheadProtocol_RX").isDouble());
    QCOMPARE(s.value("overheadProtocol_RX").toInt(), 0);

    // 6 payload bytes in a 10-byte frame: 1 - 6/10 = 0.40.
    QVERIFY(codec.read(MySlipParser::frameOf("abcdef")));
    QByteArray out("abcdef");
    codec.encode(out);
    s = codec.getStatistics();
    QCOMPARE(s.value("bytesReceivedRaw").toInt(), 10);
    QCOMPARE(s.value("bytesReceivedClean").toInt(), 6);
    // The values are compared as text with two decimals. TX gives the same 0.40 because encoding
    // the same six bytes yields the same 10-byte frame that was just read.
    QCOMPARE(s.value("overheadProtocol_RX").toString(), QString("0.40"));
    QCOMPARE(s.value("overheadProtocol_TX").toString(), QString("0.40"));

    // reset clears the counters but not a frame in progress.
    const QByteArray frame = MySlipParser::frameOf("later");
    // Three bytes leave the frame open across reset, and the rest still completes it. So reset
    // zeroes the counters, taking framesReceived back to 0, but keeps decoder state.
    codec.read(frame.left(3));
    codec.reset();
    QCOMPARE(codec.getStatistics().value("framesReceived").toInt(), 0);
    QVERIFY(codec.read(frame.mid(3)));
    QCOMPARE(codec.getStatistics().value("framesReceived").toInt(), 1);
}

void TestMySlipParser::crashRegressions()
{
    // Inputs kept from robustness runs, replayed as the harness reads them: byte 0 mode,
    // byte 1 chunk size - 1, then the stream. Afterwards a good frame must still decode.
    const QDir dir(QStringLiteral(VYR_TEST_DATA_DIR "/framedecoder"));
    const QStringList files = dir.entryList(QDir::Files);
    QVERIFY(!files.isEmpty());
    for (const QString& name : files) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray data = file.readAll();
        QVERIFY(data.size() >= 2);
        // The chunk size is byte 1 plus one, so 1 to 256 bytes; the mode in byte 0 is not read
        // here.
        const int chunk = 1 + uchar(data.at(1));
        MySlipParser codec;
        QSignalSpy spy(&codec, &MySlipParser::frameComplete);
        for (int i = 2; i < data.size(); i += chunk)
            codec.read(data.mid(i, chunk));
        // 0x00 uses up any escape the stream left pending, which would otherwise turn 0x7F into a
        // data byte. 0x7F then closes any open frame, so the decoder is idle before the good
        // frame.
        codec.read(QByteArray("\x00\x7f", 2));
        const int before = int(spy.count());
        QVERIFY2(codec.read(MySlipParser::frameOf(R"({"ack":1})")), qPrintable(name));
        QCOMPARE(spy.count(), before + 1);
    }
}

QTEST_GUILESS_MAIN(TestMySlipParser)
#include "tst_myslipparser.moc"
