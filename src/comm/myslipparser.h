#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QObject>

// Frame codec of the panel link: start byte, escaped payload plus CRC-16, end byte.
// One instance belongs to each connection; it encodes outgoing frames, decodes the
// received byte stream into whole frames with a good CRC and keeps the link counters.
class MySlipParser : public QObject
{
    Q_OBJECT
public:
    static constexpr char StartByte = 0x1E;
    static constexpr char EndByte = 0x7F;
    static constexpr char EscapeByte = 0x1B;
    static constexpr quint16 CrcInit = 0x00AB;
    // Largest frame held while decoding (payload plus CRC, unescaped). A peer that never
    // sends an end byte must not grow memory without limit.
    static constexpr int MaxFrameLength = 1024 * 1024;

    explicit MySlipParser(QObject* parent = nullptr);
    ~MySlipParser() override;

    // Turns the payload in place into a complete frame and counts it as sent.
    void encode(QByteArray& frame);
    // The frame the payload would become; nothing is counted (used to size frames).
    static QByteArray frameOf(const QByteArray& payload);

    // Feeds a received chunk; returns true only when its last byte completed a good frame.
    bool read(const QByteArray& chunk);

    // CRC-16 (polynomial 0x1021, MSB first, no reflection, no final XOR) over the first
    // `length` bytes of data; 0 means the whole array.
    static quint16 crc16(const QByteArray& data, int length, quint16 init);

    void reset();
    QJsonObject getStatistics() const;

signals:
    void frameComplete(QByteArray frame);

private:
    static int escapeCount(const QByteArray& bytes);
    static void escapeInto(QByteArray& out, const char* data, int size);
    void dropFrame(bool crcError);

    QByteArray buffer;
    int state = 0; // 0 waiting for start, 1 inside a frame, 2 escape pending
    quint32 framesSent = 0;
    quint32 framesReceived = 0;
    quint32 errors = 0;
    quint32 bytesSentRaw = 0;
    quint32 bytesSentClean = 0;
    quint32 bytesReceivedRaw = 0;
    quint32 bytesReceivedClean = 0;
    quint32 framesSplitted = 0;
    quint32 escaped = 0;
    // Set while frameComplete is emitted: tells read() that a receiver deleted us.
    bool* destroyedFlag = nullptr;
};
