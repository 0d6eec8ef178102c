/*
 * Encodes outgoing payloads into frames bounded by a start and an end byte, with special bytes
 * escaped and a CRC-16 appended, and decodes a received byte stream back into payloads through a
 * three-state machine kept across calls to read(). encode() and frameOf() share escapeInto() and
 * crc16(). read() fills the member buffer, checks the CRC when an end byte arrives and emits
 * frameComplete() for each good frame. Counters on both sides feed getStatistics() until reset()
 * zeroes them. A flag pointer shared by read() and the destructor lets read() stop at once when a
 * receiver of frameComplete() deletes the parser.
 */
#include "comm/myslipparser.h"

#include "comm/secretmask.h"

#include <QDebug>
#include <QString>

#include <array>
#include <cstring>

namespace {

// Table form of the bitwise MSB-first CRC with polynomial 0x1021: the same values,
// one lookup per byte instead of eight shifts.
constexpr std::array<quint16, 256> makeCrcTable()
{
    std::array<quint16, 256> table{};
    for (int i = 0; i < 256; ++i) {
        // Entry i is the register after shifting byte i through all eight steps, so crc16 folds a
        // whole byte with one lookup indexed by the top byte XOR the data byte.
        quint16 crc = quint16(i << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
        table[size_t(i)] = crc;
    }
    return table;
}

constexpr std::array<quint16, 256> crcTable = makeCrcTable();

constexpr std::array<bool, 256> makeSpecialTable()
{
    std::array<bool, 256> table{};
    // Only the escape, start and end bytes are marked; every other value passes through unescaped.
    table[0x1B] = true;
    table[0x1E] = true;
    table[0x7F] = true;
    return table;
}

constexpr std::array<bool, 256> specialTable = makeSpecialTable();

inline bool isSpecial(char c)
{
    return specialTable[uchar(c)];
}

} // namespace

MySlipParser::MySlipParser(QObject* parent)
    : QObject(parent)
{
}

MySlipParser::~MySlipParser()
{
    // Non-null only while read() is emitting frameComplete(); setting it tells that read() to
    // return without touching any member.
    if (destroyedFlag)
        *destroyedFlag = true;
}

quint16 MySlipParser::crc16(const QByteArray& data, int length, quint16 init)
{
    // A length of 0, a negative one or one past the end selects the whole array; for example
    // length 5 on a 3-byte array covers 3 bytes.
    const int n = (length <= 0 || length > data.size()) ? int(data.size()) : length;
    const auto* p = reinterpret_cast<const uchar*>(data.constData());
    quint16 crc = init;
    for (int i = 0; i < n; ++i)
        crc = quint16((crc << 8) ^ crcTable[((crc >> 8) ^ p[i]) & 0xFF]);
    return crc;
}

int MySlipParser::escapeCount(const QByteArray& bytes)
{
    return int(bytes.count(EscapeByte));
}

void MySlipParser::escapeInto(QByteArray& out, const char* data, int size)
{
    int i = 0;
    while (i < size) {
        int j = i;
        while (j < size && !isSpecial(data[j]))
            ++j;
        if (j > i)
            out.append(data + i, j - i);
        if (j < size) {
            // Example: payload bytes 41 1E 42 become 41 1B 3E 42; the decoder undoes this by XOR
            // 0x20 on the byte after the escape.
            const char pair[2] = { EscapeByte, char(data[j] ^ 0x20) };
            out.append(pair, 2);
            ++j;
        }
        i = j;
    }
}

QByteArray MySlipParser::frameOf(const QByteArray& payload)
{
    const quint16 crc = crc16(payload, 0, CrcInit);
    // The CRC goes low byte first, and read() takes the last two unescaped bytes back in that
    // order; both bytes are escaped like the payload, since either may equal a special byte.
    const char crcBytes[2] = { char(crc & 0xFF), char(crc >> 8) };
    QByteArray out;
    // Worst case every byte is escaped; reserving the common case keeps it to one allocation.
    out.reserve(payload.size() + payload.size() / 8 + 8);
    out.append(StartByte);
    escapeInto(out, payload.constData(), int(payload.size()));
    escapeInto(out, crcBytes, 2);
    out.append(EndByte);
    return out;
}

void MySlipParser::encode(QByteArray& frame)
{
    bytesSentClean += quint32(frame.size());
    const quint16 crc = crc16(frame, 0, CrcInit);
    // escaped adds the payload's escape bytes and one for each CRC byte equal to EscapeByte.
    escaped += quint32(escapeCount(frame)) + ((crc & 0xFF) == 0x1B ? 1 : 0) + ((crc >> 8) == 0x1B ? 1 : 0);
    frame = frameOf(frame);
    bytesSentRaw += quint32(frame.size());
    framesSent += 1;
}

void MySlipParser::dropFrame(bool crcError)
{
    if (crcError)
        qWarning() << Q_FUNC_INFO << "CRC error" << SecretMask::mask(buffer);
    else
        qWarning() << Q_FUNC_INFO << "frame longer than" << MaxFrameLength << "bytes dropped";
    errors += 1;
    // Back to waiting for a start byte; after a CRC error the buffer keeps its bytes for the log
    // until the next start byte truncates it.
    state = 0;
    if (!crcError)
        buffer.clear(); // give the memory of an oversized frame back at once
}

bool MySlipParser::read(const QByteArray& chunk)
{
    bool complete = false;
    const char* p = chunk.constData();
    const int n = int(chunk.size());
    // Counts every received byte, including those skipped outside any frame.
    bytesReceivedRaw += quint32(n);
    int i = 0;
    while (i < n) {
        const char c = p[i];
        if (state == 0) {
            // Skip everything up to the next start byte in one go.
            const void* start = std::memchr(p + i, StartByte, size_t(n - i));
            // No start byte in the rest of the chunk: the rest is discarded and the state stays 0.
            if (!start) {
                complete = false;
                break;
            }
            i = int(static_cast<const char*>(start) - p) + 1;
            buffer.truncate(0);
            state = 1;
            complete = false;
            continue;
        }
        if (state == 2) {
            // One more byte would pass MaxFrameLength, so the frame is dropped and the byte after
            // the escape is skipped too.
            if (buffer.size() >= MaxFrameLength) {
                dropFrame(false);
            } else {
                buffer.append(char(c ^ 0x20));
                state = 1;
            }
            ++i;
            complete = false;
            continue;
        }
        // state 1: append the run of plain bytes at once.
        int j = i;
        while (j < n && !isSpecial(p[j]))
            ++j;
        if (j > i) {
            // Example: with 1048570 bytes held, a run of 10 plain bytes would pass the 1048576
            // limit, so the frame is dropped, the run skipped, and later bytes ignored until the
            // next start byte.
            if (buffer.size() + (j - i) > MaxFrameLength) {
                dropFrame(false);
                i = j;
                complete = false;
                continue;
            }
            buffer.append(p + i, j - i);
            i = j;
            complete = false;
            continue;
        }
        ++i;
        complete = false;
        // A start byte inside a frame restarts it, discarding what was gathered.
        if (c == StartByte) {
            buffer.truncate(0);
        } else if (c == EscapeByte) {
            escaped += 1;
            state = 2;
        } else { // end byte
            const int size = int(buffer.size());
            // At least one payload byte besides the two CRC bytes is needed; a shorter frame
            // counts as a CRC error.
            if (size > 2) {
                const quint16 received = quint16((uchar(buffer.at(size - 1)) << 8) | uchar(buffer.at(size - 2)));
                if (received == crc16(buffer, size - 2, CrcInit)) {
                    framesReceived += 1;
                    buffer.truncate(size - 2);
                    bytesReceivedClean += quint32(buffer.size());
                    state = 0;
                    complete = true;
                    // A receiver may close and delete the link from its slot; stop then.
                    bool destroyed = false;
                    // Saves the flag of an enclosing read() call, so when a receiver feeds this
                    // parser again from its slot, a deletion is still passed outward; the outer
                    // flag is restored afterwards.
                    bool* outerFlag = destroyedFlag;
                    destroyedFlag = &destroyed;
                    // This handle keeps the payload alive if the receiver deletes the parser and
                    // with it the buffer.
                    const QByteArray payload = buffer; // shared, not copied
                    emit frameComplete(payload);
                    if (destroyed) {
                        if (outerFlag)
                            *outerFlag = true;
                        // No member may be touched now; the result is true only if the frame ended
                        // at the chunk's last byte.
                        return i == n;
                    }
                    destroyedFlag = outerFlag;
                    continue;
                }
            }
            dropFrame(true);
        }
    }
    // Counts chunks that did not end with a good frame, so a frame spread over three chunks adds
    // two.
    if (!complete)
        framesSplitted += 1;
    return complete;
}

void MySlipParser::reset()
{
    framesSent = 0;
    framesReceived = 0;
    errors = 0;
    bytesSentRaw = 0;
    bytesSentClean = 0;
    bytesReceivedRaw = 0;
    bytesReceivedClean = 0;
    framesSplitted = 0;
    escaped = 0;
}

namespace {
QJsonValue overhead(quint32 clean, quint32 raw)
{
    // With nothing counted yet the number 0 is given instead of a ratio, avoiding a division by
    // zero.
    if (raw == 0)
        return 0;
    // Example: 80 clean bytes of 100 raw gives 1 - 0.8, reported as the text "0.20".
    const float ratio = 1.0f - float(clean) / float(raw);
    return QString::number(ratio, 'f', 2);
}
} // namespace

QJsonObject MySlipParser::getStatistics() const
{
    QJsonObject o;
    o.insert(QStringLiteral("escaped"), qint64(escaped));
    o.insert(QStringLiteral("framesSplitted"), qint64(framesSplitted));
    o.insert(QStringLiteral("framesSent"), qint64(framesSent));
    o.insert(QStringLiteral("errors"), qint64(errors));
    o.insert(QStringLiteral("framesReceived"), qint64(framesReceived));
    o.insert(QStringLiteral("bytesSentRaw"), qint64(bytesSentRaw));
    o.insert(QStringLiteral("bytesReceivedRaw"), qint64(bytesReceivedRaw));
    o.insert(QStringLiteral("bytesSentClean"), qint64(bytesSentClean));
    o.insert(QStringLiteral("bytesReceivedClean"), qint64(bytesReceivedClean));
    o.insert(QStringLiteral("overheadProtocol_RX"), overhead(bytesReceivedClean, bytesReceivedRaw));
    o.insert(QStringLiteral("overheadProtocol_TX"), overhead(bytesSentClean, bytesSentRaw));
    return o;
}
