#pragma once

#include "core/json.h"

#include <QElapsedTimer>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

// One request to a panel and everything that comes back for it. Subclasses supply the
// command name and payload; numbering, flags, replies and the response time-out live here.
//
// Request document: the payload's keys plus "cmd" (when the name is not empty), "seq"
// (unless noSeq), "flags" ("S" for a silent command), "bulk" (when not 0) and "it" (when
// 0 or more). Replies: "ack"/"nack" end the command, "prt"/"dly" keep it waiting and
// restart its time-out, up to MaxPartialReplies of them or ten time-outs in all: a panel
// that keeps answering "wait" must not hold a batch for ever.
class Command : public QObject
{
    Q_OBJECT
public:
    enum State { NEW = 0, SEQ_ASSIGNED = 1, COMPLETED = 2, TIMED_OUT = 3 };
    Q_ENUM(State)

    // Most "prt"/"dly" replies one command waits through: twice the largest table a panel
    // sends in one answer.
    static constexpr int MaxPartialReplies = 8192;
    // Longest total wait through partial replies, in time-outs.
    static constexpr int MaxWaitTimeouts = 10;

    explicit Command(bool autoDelete = true, QObject* parent = nullptr);
    ~Command() override;

    // Live Command objects in the process ("commands_alive" in the statistics).
    static int aliveCount();
    // A reply member read as an integer: numbers (truncated; out of range gives
    // fallback), numeric text, booleans; fallback for anything else (absent, null, other
    // text, arrays, objects).
    static int intValue(const QJsonValue& value, int fallback);

    virtual Json payload() const = 0;
    // A new command of the same class with the same arguments; seq, flags and time-out
    // are not copied.
    virtual Command* clone() const = 0;
    virtual QString commandName() const = 0;
    // Takes one reply; true when it is accepted (see the class comment).
    virtual bool processResponse(const Json& reply);
    // Starts the response time-out and the response clock.
    virtual void startTimers();

    int getSeq() const { return seq; }
    int getState() const { return state; }
    Json getRequest() const { return request; }
    // The reply at index; a null document when there is none.
    Json getResponse(int index = 0) const;
    QList<Json> getResponses() const { return responses; }
    // The replies that carry data: with several replies the last one only closes a
    // multi-part answer and is left out. "dly" replies carry none and are not kept.
    QList<Json> getDataResponses() const;
    int getResponseTime() const { return responseTime; }
    int getTimeout() const { return timeoutMs; }
    int getDelay() const { return delay; }
    bool isSilent() const { return silent; }
    bool isAutoDelete() const { return autoDelete; }
    bool isFlush() const { return flush; }
    bool isConfStart() const { return confStart; }
    bool isNoSeq() const { return noSeq; }
    // The command ended on a final answer it did not accept: a "nack", a "bulk" count that
    // differs from the partial answers received, or a reply it could not read. Such a
    // command is completed but carries no result to use.
    bool isRefused() const { return refused; }

    // Also marks the command as numbered.
    void setSeq(int value);
    // Forgets what an earlier run left (replies, completion, the number given then), so
    // the command goes out and is answered as on its first run.
    void restart();
    void setSilent(bool value) { silent = value; }
    void setAutoDelete(bool value) { autoDelete = value; }
    void setFlush(bool value) { flush = value; }
    void setTimeout(int ms) { timeoutMs = ms; }
    // The batch runner waits this long before sending the command.
    void setDelay(int ms) { delay = ms; }
    // When valid, every reply must match it (Json::compare with the filter as pattern).
    void setFilter(const Json& pattern) { filter = pattern; }

    // Rebuilds the request document from the payload and the fields.
    void buildRequest();
    // Records the time since startTimers as the response time.
    void elapseResponseTime();
    // Marks the command completed, stops its time-out, schedules its deletion when it is
    // auto-delete and emits completed(). accepted: whether its final answer was taken.
    bool complete(bool accepted = true);

    // Request text for log lines, with secrets hidden.
    QString logText() const;

public slots:
    void timeoutSlot();

signals:
    void completed();
    void timeout();

protected:
    int getIt() const { return it; }
    int getBulk() const { return bulk; }
    void setIt(int value) { it = value; }
    void setBulk(int value) { bulk = value; }
    void setNoSeq(bool value) { noSeq = value; }
    void setConfStart(bool value) { confStart = value; }
    // A number the command carries itself (raw text with "seq"): kept across restart().
    void setOwnSeq(int value);

private:
    QTimer timeoutTimer;
    QElapsedTimer responseClock;
    // Since the request went out: bounds the total wait through partial replies.
    QElapsedTimer waitClock;
    int partialReplies = 0;
    int timeoutMs = 15000;
    int responseTime = 0;
    Json request;
    QList<Json> responses;
    Json filter;
    int state = NEW;
    int seq = -1;
    int ownSeq = -1;
    bool silent = false;
    bool autoDelete = true;
    int delay = 0;
    int bulk = 0;
    int it = -1;
    bool confStart = false;
    bool noSeq = false;
    bool flush = false;
    bool refused = false;
};
