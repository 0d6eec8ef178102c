#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class Command;

// Between the commands and the frame codec: numbers each outgoing command, builds its
// request text, keeps the commands that await an answer and matches each reply to its
// command by sequence number. The table does not own its commands; it deletes only
// auto-delete ones it drops.
class KavoProtocol : public QObject
{
    Q_OBJECT
public:
    // cleanIntervalMs 0: a timed-out command is dropped at once; otherwise on a
    // repeating clean-up timer.
    explicit KavoProtocol(int cleanIntervalMs = 0, QObject* parent = nullptr);

    // Numbers, builds, counts and (unless silent) registers the command; returns the
    // request text.
    QString buildFrame(Command* cmd);
    // The same, as the UTF-8 bytes that go on the wire.
    QByteArray buildFrameBytes(Command* cmd);
    // The request bytes the command would produce now (gives a fresh command the next
    // number without advancing it); nothing is counted or registered.
    QByteArray getFrame(Command* cmd);

    // Handles one received frame; true when a pending command accepted it.
    bool parseFrame(const QByteArray& frame);
    // refused: the reply cannot be read as sent, and ends the command it answers, refused.
    bool checkResponse(const Json& reply, bool refused = false);

    // -1: drop every timed-out command; otherwise drop the command under that number.
    void cleanTimeouts(int seq);
    // Drops every awaited command (auto-delete ones are deleted later).
    void clear();
    void resetStatistics();
    // The awaited command registered under the last number given, or null.
    Command* getLastCommand() const;
    int pendingCount() const;
    QJsonObject getStatistics() const;

public slots:
    void cleanTimeoutsSlot();

signals:
    void frameBuilt(QByteArray ba);

private slots:
    void commandTimedOut();

private:
    Command* pendingCommand(int seq) const;
    void drop(int seq);

    int cleanInterval;
    // QPointer: a command deleted by its owner while awaited reads as absent.
    QHash<int, QPointer<Command>> pending;
    int nextSeq = 1;
    // 64 bits: a long session passes 2 GiB of traffic.
    qint64 messagesReceived = 0;
    qint64 messagesSent = 0;
    qint64 bytesParsedRX = 0;
    qint64 bytesParsedTX = 0;
    qint64 errors = 0;
    qint64 messagesMatched = 0;
    qint64 messagesNonMatched = 0;
    qint64 unusualResponseTime = 0;
    qint64 totalUnusualResponseTime = 0;
    QTimer cleanTimer;
    bool dirty = false;
};
