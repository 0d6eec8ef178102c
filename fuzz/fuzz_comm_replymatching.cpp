// CRC-valid frames carrying mutated JSON into the reply matching while commands are
// awaited, some of them in a running batch. The input is split at newlines; each piece
// becomes one frame. A piece starting with '!' sends one more command instead.
#include "comm/commandcatalogue.h"
#include "comm/commandprocessor.h"
#include "comm/commandraw.h"
#include "comm/myslipparser.h"
#include "comm/panelconnection.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include <cstddef>
#include <cstdint>

namespace {

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

class LoopLink : public PanelConnection
{
public:
    void open(const QString&, int, const QString&, const QString&, const QString&) override { setStatus(CONNECTED); }
    void close() override { PanelConnection::close(); }
    void sendFrame(const QByteArray&, bool) override { sendResult(QByteArray()); }
};

Command* makeCommand(int kind)
{
    switch (kind % 7) {
    case 0: return new CommandGetZone(kind, 0, 0, true);
    case 1: return new CommandGetDevice(1, kind, 0, 2, false);
    case 2: return new CommandFlash(0, 16, false, QByteArray());
    case 3: return new CommandRaw(R"({"cmd":"user_try","psw":"1"})", false, true);
    case 4: return new CommandConfStart;
    case 5: return new CommandSetPoll(true);
    default: return new CommandGetManeuver(kind, 0, 0, false);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = { name, nullptr };
    static QCoreApplication* app = (qInstallMessageHandler(quiet), new QCoreApplication(argc, argv));
    (void)app;

    const QByteArray input(reinterpret_cast<const char*>(data), int(size));
    {
        LoopLink link;
        link.open({}, 0, {}, {}, {});
        QList<QPointer<Command>> loose;
        for (int i = 0; i < 4; ++i) {
            Command* cmd = makeCommand(i);
            loose.append(cmd);
            link.sendCommand(cmd);
        }
        QPointer<CommandProcessor> batch = new CommandProcessor(&link, false);
        batch->setMaxSilent(2);
        for (int i = 0; i < 6; ++i) {
            Command* cmd = makeCommand(i + 3);
            cmd->setSilent(i % 3 == 1);
            batch->addCommand(cmd, false);
        }
        QObject::connect(batch.data(), &CommandProcessor::finished, batch.data(), &QObject::deleteLater);
        batch->start();

        int kind = 0;
        for (const QByteArray& piece : input.split('\n')) {
            if (piece.startsWith('!')) {
                Command* cmd = makeCommand(++kind + piece.size());
                loose.append(cmd);
                link.sendCommand(cmd);
                continue;
            }
            emit link.bytesAvailable(MySlipParser::frameOf(piece));
        }
        delete batch.data();
        link.close();
        for (const QPointer<Command>& cmd : loose) {
            if (cmd && !cmd->isAutoDelete())
                delete cmd.data();
        }
        for (const QPointer<Command>& cmd : loose) {
            if (cmd && cmd->getState() != Command::COMPLETED)
                delete cmd.data();
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
