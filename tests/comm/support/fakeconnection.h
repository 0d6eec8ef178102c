#pragma once

#include "comm/panelconnection.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>

class MySlipParser;

// A link with no device behind it: records every frame written and answers from a script.
// Replies go back through the ordinary receive path (bytesAvailable), either inside the
// write (Immediate) or when the test calls deliverQueued().
class FakeConnection : public PanelConnection
{
    Q_OBJECT
public:
    enum ReplyMode {
        NoReply,   // write only
        Immediate, // answer every acknowledged request inside the write
        Queued     // keep the answers until deliverQueued()
    };

    explicit FakeConnection(QObject* parent = nullptr);

    void open(const QString& url, int port, const QString& user, const QString& password,
              const QString& panelId) override;
    void close() override;
    void sendFrame(const QByteArray& ba, bool flush) override;

    void setReplyMode(ReplyMode mode) { replyMode = mode; }
    // Writes fail (the whole frame reported unsent) while set.
    void setFailWrites(bool fail) { failWrites = fail; }
    // Overrides the automatic {"ack":seq} answer for the next requests, in order.
    void scriptReplies(const QList<QByteArray>& replies) { script += replies; }

    // Feeds raw bytes as if received.
    void receive(const QByteArray& bytes) { emit bytesAvailable(bytes); }
    // A reply payload framed for the wire.
    static QByteArray framed(const QByteArray& payload);
    // Delivers the answers queued so far; returns how many.
    int deliverQueued();

    QList<QByteArray> written;        // encoded frames, as written
    QList<QJsonObject> requests;      // their decoded request documents
    QList<bool> flushes;
    int closeCount = 0;

private:
    void answer(const QJsonObject& request);

    MySlipParser* peerDecoder;
    ReplyMode replyMode = NoReply;
    bool failWrites = false;
    QList<QByteArray> script;
    QList<QByteArray> queued;
};
