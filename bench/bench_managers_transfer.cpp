// Upload and download of the largest installation (the 16-loop template) through the
// connection manager to a panel on its own thread behind a paced loopback link that
// emulates a 115,200 baud 8N1 line (11,520 bytes/s each way) and answers each awaited
// request after a fixed turnaround. The pipelining limits are compared against a bare
// baseline: the same request frames through the same paced link with no protocol.
//
//   bench_managers_transfer [--scale k] [--prefix n]
// --scale k speeds the line and the turnaround alike (k = 1: real time, about ten minutes);
// the screen and stop-and-wait figures use the first n commands of the batch (default 2000).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>

#include "comm/myslipparser.h"
#include "managers/panelconnectionmgr.h"

namespace {

constexpr double LineBytesPerSecond = 11520.0;
constexpr double TurnaroundMs = 10.0;

// The panel: decodes what the link delivers as a 115,200 baud line would, keeps what an
// upload writes, answers awaited requests after the turnaround and sends its answers back
// at line rate. Lives on its own thread.
class PacedPanel : public QObject
{
    Q_OBJECT
public:
    PacedPanel(double bytesPerSecond, double turnaroundMs)
        : rate(bytesPerSecond / 1000.0)
        , turnaround(turnaroundMs)
    {
    }

    Q_INVOKABLE quint16 start()
    {
        server = new QTcpServer(this);
        decoder = new MySlipParser(this);
        connect(decoder, &MySlipParser::frameComplete, this, &PacedPanel::handle);
        connect(server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* next = server->nextPendingConnection()) {
                next->setSocketOption(QAbstractSocket::LowDelayOption, 1);
                connect(next, &QTcpSocket::readyRead, this, [this, next] { readLine(next); });
            }
        });
        clock.start();
        server->listen(QHostAddress::LocalHost, 0);
        return server->serverPort();
    }

    // Requests counted from here on; answers off for a bare baseline.
    Q_INVOKABLE void reset(bool answering)
    {
        QMutexLocker lock(&mutex);
        answer = answering;
        arrivals.clear();
        frames.clear();
        requestBytes = 0;
        replyBytes = 0;
        inFree = outFree = double(clock.nsecsElapsed()) / 1e6;
    }

    int requestCount() const
    {
        QMutexLocker lock(&mutex);
        return int(arrivals.size());
    }
    // Line time (ms) at which request n (1-based) had fully arrived.
    double arrivalOf(int n) const
    {
        QMutexLocker lock(&mutex);
        return n >= 1 && n <= arrivals.size() ? arrivals.at(n - 1) : -1.0;
    }
    // Line time (ms) at which the first byte of request n began to arrive.
    double startOf(int n) const
    {
        QMutexLocker lock(&mutex);
        return n >= 1 && n <= arrivals.size() ? arrivals.at(n - 1) - double(frames.at(n - 1).size()) / rate : -1.0;
    }
    // Request frames n .. m (1-based, inclusive) as they were on the wire.
    QList<QByteArray> framesOf(int n, int m) const
    {
        QMutexLocker lock(&mutex);
        return frames.mid(n - 1, m - n + 1);
    }
    qint64 bytesIn() const
    {
        QMutexLocker lock(&mutex);
        return requestBytes;
    }
    qint64 bytesOut() const
    {
        QMutexLocker lock(&mutex);
        return replyBytes;
    }
    double nowMs() const { return double(clock.nsecsElapsed()) / 1e6; }

private:
    void readLine(QTcpSocket* from)
    {
        socket = from;
        const QByteArray chunk = from->readAll();
        const double now = nowMs();
        // Fed up to each frame end, so every frame gets the time its last byte is on the line.
        qsizetype begin = 0;
        while (begin < chunk.size()) {
            qsizetype end = chunk.indexOf(MySlipParser::EndByte, begin);
            end = end < 0 ? chunk.size() : end + 1;
            const QByteArray piece = chunk.mid(begin, end - begin);
            {
                QMutexLocker lock(&mutex);
                // The piece travels after whatever is still on the line.
                inFree = std::max(inFree, now) + double(piece.size()) / rate;
                requestBytes += piece.size();
            }
            decoder->read(piece);
            begin = end;
        }
    }

    void handle(const QByteArray& payload)
    {
        const QJsonObject request = QJsonDocument::fromJson(payload).object();
        double arrived = 0;
        {
            QMutexLocker lock(&mutex);
            arrived = inFree;
            arrivals << arrived;
            frames << MySlipParser::frameOf(payload);
        }
        const QString cmd = request.value(QStringLiteral("cmd")).toString();
        keep(cmd, request);
        if (!answer || request.value(QStringLiteral("flags")).toString().contains(QLatin1Char('S')))
            return;
        const int seq = request.value(QStringLiteral("seq")).toInt();
        QList<QJsonObject> replies;
        if (cmd == QLatin1String("level_get")) {
            replies << QJsonObject{ { "ack", seq }, { "level", 2 } };
        } else if (cmd == QLatin1String("sys_info")) {
            replies << QJsonObject{ { "ack", seq }, { "loops", 16 }, { "version", "1.0.0" } };
        } else if (cmd == QLatin1String("get_conf")) {
            const QString slot = request.value(QStringLiteral("slot")).toString();
            replies << QJsonObject{ { "ack", seq }, { slot, QJsonObject{ { "ver", 1 } } } };
        } else if (const QString kind = readKind(cmd, request); !kind.isEmpty()) {
            const int loop = request.value(QStringLiteral("device")).toArray().at(0).toInt();
            int count = 0;
            for (const QJsonObject& doc : stored.value(kind)) {
                if (kind == QLatin1String("device") && doc.value(QStringLiteral("address")).toArray().at(0).toInt() != loop)
                    continue;
                replies << QJsonObject{ { "prt", seq }, { kind, doc } };
                ++count;
            }
            replies << QJsonObject{ { "ack", seq }, { "bulk", count } };
        } else {
            replies << QJsonObject{ { "ack", seq } };
        }
        const double answerAt = arrived + turnaround;
        for (const QJsonObject& reply : replies) {
            const QByteArray frame = MySlipParser::frameOf(QJsonDocument(reply).toJson(QJsonDocument::Compact));
            double due = 0;
            {
                QMutexLocker lock(&mutex);
                outFree = std::max(outFree, answerAt) + double(frame.size()) / rate;
                due = outFree;
                replyBytes += frame.size();
            }
            QTimer::singleShot(std::max(0, int(std::ceil(due - nowMs()))), Qt::PreciseTimer, this, [to = socket, frame] {
                if (to)
                    to->write(frame);
            });
        }
    }

    static QString readKind(const QString& cmd, const QJsonObject& request)
    {
        if (cmd == QLatin1String("get_entity")) {
            for (const char* key : { "device", "zone", "area", "group", "vmodule" }) {
                if (request.contains(QLatin1String(key)))
                    return QLatin1String(key);
            }
        }
        if (cmd == QLatin1String("get_man"))
            return QStringLiteral("man");
        if (cmd == QLatin1String("get_cause"))
            return QStringLiteral("cause");
        if (cmd == QLatin1String("get_effect"))
            return QStringLiteral("effect");
        return {};
    }

    void keep(const QString& cmd, const QJsonObject& request)
    {
        if (cmd == QLatin1String("clear_all_db")) {
            stored.clear();
        } else if (cmd == QLatin1String("set_entity")) {
            for (const char* key : { "device", "zone", "area", "group", "vmodule" }) {
                if (request.contains(QLatin1String(key)))
                    stored[QLatin1String(key)] << request.value(QLatin1String(key)).toObject();
            }
        } else if (cmd.startsWith(QLatin1String("append_"))) {
            stored[cmd.mid(7)] << request.value(cmd.mid(7)).toObject();
        }
    }

    const double rate; // bytes per ms
    const double turnaround;
    QTcpServer* server = nullptr;
    QPointer<QTcpSocket> socket;
    MySlipParser* decoder = nullptr;
    QElapsedTimer clock;
    QHash<QString, QList<QJsonObject>> stored;
    mutable QMutex mutex;
    bool answer = true;
    QList<double> arrivals;
    QList<QByteArray> frames;
    double inFree = 0;
    double outFree = 0;
    qint64 requestBytes = 0;
    qint64 replyBytes = 0;
};

struct Run
{
    int commands = 0;
    qint64 bytes = 0;
    double seconds = 0;  // first byte of the batch's first request to the last one's arrival
    double baseline = 0; // the same frames with no protocol
};

// Sleeps in an event loop until done: the panel's thread changes what done reads without an
// event here, so a 1 ms timer looks again. (processEvents with a time limit ignores
// WaitForMoreEvents and spins, which made the figures the machine's load.)
void waitUntil(const std::function<bool()>& done)
{
    if (done())
        return;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(1);
    loop.exec();
}

// The same frames through the same line with no protocol: written at once, timed from the
// first byte to the last frame's arrival.
double baselineSeconds(PacedPanel& panel, quint16 port, const QList<QByteArray>& frames)
{
    QMetaObject::invokeMethod(&panel, "reset", Qt::BlockingQueuedConnection, Q_ARG(bool, false));
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, port);
    client.waitForConnected(5000);
    for (const QByteArray& frame : frames)
        client.write(frame);
    client.flush();
    waitUntil([&] { return panel.requestCount() >= frames.size(); });
    return (panel.arrivalOf(int(frames.size())) - panel.startOf(1)) / 1000.0;
}

// Uploads with the given limits until finished, or until the panel has received `prefix`
// requests of the batch (the link is then closed and opened again).
Run upload(PanelConnectionMgr& manager, PacedPanel& panel, quint16 port, int maxSilent, int windowSize, int prefix)
{
    manager.setMaxSilent(maxSilent);
    manager.setWindowSize(windowSize);
    bool done = false;
    int result = -1;
    QObject guard;
    QObject::connect(&manager, &PanelConnectionMgr::finished, &guard, [&](int r) {
        done = true;
        result = r;
    });
    QMetaObject::invokeMethod(&panel, "reset", Qt::BlockingQueuedConnection, Q_ARG(bool, true));
    manager.uploadAll();
    const int head = 2; // "level_get" and "sys_info" come before the batch
    waitUntil([&] { return done || (prefix > 0 && panel.requestCount() >= head + prefix); });
    const bool cut = !done;
    if (cut) {
        manager.close();
        waitUntil([&] { return done; });
        bool up = false;
        QObject::connect(&manager, &PanelConnectionMgr::connected, &guard, [&] { up = true; });
        manager.open();
        waitUntil([&] { return up; });
    } else if (result != 0) {
        std::printf("upload ended with result %d\n", result);
    }
    Run run;
    const int last = cut ? head + prefix : panel.requestCount();
    run.commands = last - head;
    run.seconds = (panel.arrivalOf(last) - panel.startOf(head + 1)) / 1000.0;
    const QList<QByteArray> frames = panel.framesOf(head + 1, last);
    for (const QByteArray& f : frames)
        run.bytes += f.size();
    run.baseline = baselineSeconds(panel, port, frames);
    return run;
}

void report(const QString& label, const Run& run, double rate)
{
    std::printf("%-58s %6d cmds %9lld B %8.2f s (baseline %8.2f s)  %5.1f%% of baseline  %5.1f%% of line\n",
                qPrintable(label), run.commands, static_cast<long long>(run.bytes), run.seconds, run.baseline,
                100.0 * run.baseline / run.seconds, 100.0 * double(run.bytes) / (run.seconds * rate));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\n*.warning=false"));
    double scale = 1.0;
    int prefix = 2000;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--scale"))
            scale = std::max(0.01, args.at(i + 1).toDouble());
        if (args.at(i) == QLatin1String("--prefix"))
            prefix = std::max(1, args.at(i + 1).toInt());
    }
    const double rate = LineBytesPerSecond * scale;
    std::printf("paced loopback line: %.0f bytes/s each way (115,200 baud 8N1 x %g), turnaround %.2f ms\n", rate, scale,
                TurnaroundMs / scale);

    QThread thread;
    auto* panel = new PacedPanel(rate, TurnaroundMs / scale);
    panel->moveToThread(&thread);
    QObject::connect(&thread, &QThread::finished, panel, &QObject::deleteLater);
    thread.start();
    quint16 port = 0;
    QMetaObject::invokeMethod(panel, "start", Qt::BlockingQueuedConnection, Q_RETURN_ARG(quint16, port));

    PanelConnectionMgr manager;
    manager.buildTemplate(16);
    manager.setSyncDateTime(false);
    manager.setConnectionType(Defines::TCP_IP);
    manager.setUrl(QStringLiteral("127.0.0.1"));
    manager.setPort(port);
    bool up = false;
    QObject::connect(&manager, &PanelConnectionMgr::connected, [&] { up = true; });
    manager.open();
    waitUntil([&] { return up; });

    const Run defaults = upload(manager, *panel, port, PanelConnectionMgr::DefaultMaxSilent,
                                PanelConnectionMgr::DefaultWindowSize, 0);
    report(QStringLiteral("defaults (%1 frames, %2 bytes), whole batch")
               .arg(PanelConnectionMgr::DefaultMaxSilent)
               .arg(PanelConnectionMgr::DefaultWindowSize),
           defaults, rate);

    // Download of the facility the panel now holds.
    {
        bool done = false;
        QObject guard;
        QObject::connect(&manager, &PanelConnectionMgr::finished, &guard, [&](int r) {
            done = true;
            if (r != 0)
                std::printf("download ended with result %d\n", r);
        });
        QMetaObject::invokeMethod(panel, "reset", Qt::BlockingQueuedConnection, Q_ARG(bool, true));
        QElapsedTimer timer;
        timer.start();
        manager.downloadAll();
        waitUntil([&] { return done; });
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        std::printf("%-58s %6d cmds %9lld B answers %8.2f s  %5.1f%% of line (answers)\n", "download of the same facility",
                    panel->requestCount(), static_cast<long long>(panel->bytesOut()), seconds,
                    100.0 * double(panel->bytesOut()) / (seconds * rate));
    }

    report(QStringLiteral("screen (1024 frames, 1280 bytes), first %1 commands").arg(prefix),
           upload(manager, *panel, port, 1024, 1280, prefix), rate);
    report(QStringLiteral("stop-and-wait (maxSilent 1), first %1 commands").arg(prefix),
           upload(manager, *panel, port, 1, 0, prefix), rate);

    manager.close();
    thread.quit();
    thread.wait();
    return 0;
}

#include "bench_managers_transfer.moc"
