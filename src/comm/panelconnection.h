#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QString>

class Command;
class KavoProtocol;
class MySlipParser;

// The link to one panel. It owns the frame codec and the protocol layer, turns a Command
// into an encoded frame for the transport, and feeds the transport's received bytes back
// through the decoder and the protocol layer. A transport supplies open, close and the
// writing of one frame:
//
//  - sendFrame writes the whole frame and then calls sendResult() (empty = written) before
//    it returns, so that sendCommand() has emitted frameSent() or errorComm() on return;
//  - received bytes, in chunks of any size, are emitted as bytesAvailable();
//  - close() of every transport ends with PanelConnection::close(), the shared part.
//
// All signals between the parts are direct and wired once, in the constructor.
class PanelConnection : public QObject
{
    Q_OBJECT
public:
    enum ConnectionStatus { NOT_CONNECTED = 0, CONNECTED = 1, CONNECTING = 2 };
    Q_ENUM(ConnectionStatus)

    enum ErrorComm {
        NO_ERROR = 0,
        ERROR_OPENING_PORT = 1,
        ERROR_TX = 2,
        ACCESS_NOT_GRANTED = 3,
        ALREADY_CONNECTED = 4,
        DISCONNECTED = 5,
        ERROR_COMMAND = 6,
        ERROR_LAST = 7
    };
    Q_ENUM(ErrorComm)

    // Panel error code that is logged but not reported through errorComm().
    static constexpr int SilentPanelError = 7;

    explicit PanelConnection(QObject* parent = nullptr);
    ~PanelConnection() override;

    // Numbers, frames and writes the command; returns the encoded frame length, or 0 (and
    // nothing is numbered, sent or timed) while the link is not CONNECTED.
    int sendCommand(Command* cmd);
    // The encoded frame the command would produce now; nothing is registered or counted.
    QByteArray buildFrame(Command* cmd);

    ConnectionStatus getStatus() const { return status; }
    // Emits connectionStatusChanged() only when the status changes.
    void setStatus(ConnectionStatus value);

    // Connect time-out in ms used by the network transports.
    int getTimeout() const { return timeout; }
    void setTimeout(int ms) { timeout = ms; }

    // {"slip": codec counters, "commands": protocol counters}
    QJsonObject getStatistics() const;
    void resetStatistics();

    // Called by a transport after writing: an empty argument means the frame was written
    // (frameSent), anything else is the part left unsent (errorComm(ERROR_TX)).
    void sendResult(const QByteArray& unsent);

public slots:
    virtual void open(const QString& url, int port, const QString& user, const QString& password,
                      const QString& panelId) = 0;
    // The shared part (PanelConnection::close()) clears the awaited commands, sets
    // NOT_CONNECTED and always emits disconnected().
    virtual void close() = 0;
    virtual void sendFrame(const QByteArray& ba, bool flush) = 0;
    void sendFrame(const QByteArray& ba) { sendFrame(ba, false); }

    void readyRead(const QByteArray& ba);
    void frameReceivedSlot(const QByteArray& ba);
    void frameBuiltSlot(const QByteArray& ba);

signals:
    void connected();
    void disconnected();
    // A decoded reply and the response time in ms of the last command sent (-1 if none).
    void frameReceived(QByteArray ba, int elapsed);
    void errorComm(int val);
    void bytesAvailable(QByteArray ba);
    // The request text of each frame built.
    void frameBuilt(QByteArray ba);
    void connectionStatusChanged(PanelConnection::ConnectionStatus status);
    void sendData(QByteArray ba, bool flush);
    void sendData(QByteArray ba);
    void frameSent();

protected:
    MySlipParser* codec() const { return slip; }
    KavoProtocol* protocol() const { return kavo; }

private:
    int timeout = 5000;
    ConnectionStatus status = NOT_CONNECTED;
    MySlipParser* slip;
    KavoProtocol* kavo;
};
