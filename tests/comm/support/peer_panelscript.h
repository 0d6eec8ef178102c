#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class MySlipParser;

// Plays the panel behind a test link: decodes the request frames it is fed and answers
// each by a script. Transports carry its output; it knows nothing of them.
class PeerPanelScript : public QObject
{
    Q_OBJECT
public:
    // One thing the panel does in answer to a request.
    struct Step
    {
        enum Kind { Reply, BadCrc, Raw, Close };
        Kind kind = Reply;
        QString key;       // reply key that carries the request's seq: "ack", "prt", "nack", "dly"
        QJsonObject extra; // further reply members
        QByteArray bytes;

        static Step ack(const QJsonObject& extra = {});
        static Step prt(const QJsonObject& extra = {});
        static Step dly();
        static Step nack(int error);
        // A good-looking frame whose CRC does not match.
        static Step badCrc();
        static Step rawBytes(const QByteArray& data);
        // The panel drops the link.
        static Step close();
    };

    explicit PeerPanelScript(QObject* parent = nullptr);
    ~PeerPanelScript() override;

    // Requests whose "cmd" is cmd are answered with steps (an empty list: no answer at
    // all). Other requests get {"ack": seq, "answer": cmd}; silent ones get nothing.
    void on(const QString& cmd, const QList<Step>& steps);
    // Answers every request by code instead (a panel that keeps state); the steps it
    // returns are played as above, an empty list answers nothing.
    using Responder = std::function<QList<Step>(const QJsonObject& request)>;
    void setResponder(const Responder& code) { responder = code; }

    // Bytes that reached the panel.
    void feed(const QByteArray& bytes);

    const QList<QJsonObject>& requests() const { return received; }
    QStringList commandNames() const;

    static QByteArray frame(const QJsonObject& reply);

signals:
    void output(const QByteArray& bytes);
    void closeRequested();

private:
    void answer(const QByteArray& payload);

    MySlipParser* decoder;
    QHash<QString, QList<Step>> script;
    Responder responder;
    QList<QJsonObject> received;
};
