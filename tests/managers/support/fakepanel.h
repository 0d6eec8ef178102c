#pragma once

#include "peer_tcppanel.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

// A panel with a memory, on a real loopback TCP link: it keeps what an upload writes
// ("clear_all_db", "set_entity", "append_*", "wr_flash") and serves it to the bulk reads
// of a download (one "prt" per element, then "ack" with "bulk"); it answers "level_get",
// "user_try" and "sys_info", and every other request with a plain "ack".
//
// One named fault can be armed for the N-th awaited request, counted over all requests or
// over those of one command; silent requests are never faulted.
class FakePanel : public QObject
{
    Q_OBJECT
public:
    enum Fault {
        NoFault,
        Drop,         // the panel closes the link instead of answering
        Nack,         // {"nack": seq, "error": 5}
        BadCrc,       // a reply frame whose CRC does not match
        NotJson,      // a well-framed reply that is no JSON
        NoAnswer,     // nothing comes back
        LowLevel,     // the access level stays below installer, whatever the code
        WrongVersion, // "sys_info" reports version 0.5.0
        MissingPartial, // a bulk read leaves out one partial answer but counts it in "bulk"
                        // (an empty table counts one it never sends)
    };
    Q_ENUM(Fault)

    explicit FakePanel(QObject* parent = nullptr);

    bool listen() { return peer.listen(); }
    // Answers on another peer's script as well (the cloud relay's panel, for instance).
    void answerOn(PeerPanelScript& script);
    quint16 port() const { return peer.port(); }
    int connections() const { return peer.connections(); }

    // Arms fault for the n-th (1-based) awaited request whose "cmd" is cmd (any command
    // when cmd is empty). LowLevel and WrongVersion need no request number.
    void failAt(const QString& cmd, int n, Fault fault);
    void failAt(int n, Fault fault) { failAt(QString(), n, fault); }

    // What the panel reports.
    int level = 2;          // answer to "level_get"; below 0 the answer has no "level"
    int grantedLevel = 2;   // answer to "user_try" with the right code
    qint64 code = 8052;     // the installer code it accepts
    int loops = 2;          // "sys_info"
    QString version = QStringLiteral("1.2.0");
    QJsonObject settingsBlocks; // "get_conf" answers, by slot name, sent as they are ({} when absent)
    QStringList blocksLeftOut;  // slots whose "get_conf" answer holds no block at all
    bool keepSysInfoLoops = true; // false: "sys_info" leaves "loops" out
    QJsonObject sysInfoOver;      // members put over the "sys_info" answer, sent as they are
    bool countEmptyTables = true; // false: an empty table's read ends on {"ack": seq} alone
    bool closingNamesCommand = false; // true: a bulk read's final answer also names its command ("answer")
    // The count a kind's bulk read closes with, in place of its own ("bulk" left out when undefined).
    QMap<QString, QJsonValue> closingCounts;

    // What it holds, by kind: "device", "zone", "area", "group", "vmodule", "man",
    // "cause", "effect"; each list in the order the elements arrived.
    QMap<QString, QJsonArray> stored;
    // Further partial answers a bulk read of a kind sends as they are, after its elements
    // (each gets "prt" and is counted in "bulk").
    QMap<QString, QList<QJsonObject>> rawAnswers;
    QByteArray flash;   // bytes written by "wr_flash", from the lowest address
    int flashBase = -1; // address of the first "wr_flash"

    // Every request received, in order, and the names only.
    const QList<QJsonObject>& requests() const { return peer.panel().requests(); }
    QStringList commandNames() const { return peer.panel().commandNames(); }
    QList<QJsonObject> requestsOf(const QString& cmd) const;
    // When each request arrived, in ms since the panel was made (same order as requests()).
    QList<qint64> arrivals;

private:
    QList<PeerPanelScript::Step> respond(const QJsonObject& request);
    QList<PeerPanelScript::Step> serveBulk(const QString& kind, const QJsonObject& request, bool leaveOneOut);
    QList<PeerPanelScript::Step> store(const QJsonObject& request);
    bool faultHere(const QString& cmd, Fault* fault);

    QElapsedTimer clock;
    mutable PeerTcpPanel peer;
    QString faultCommand;
    int faultIndex = 0;
    Fault armed = NoFault;
    int received = 0;
    QMap<QString, int> receivedOf;
};
