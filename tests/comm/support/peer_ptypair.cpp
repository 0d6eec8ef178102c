/*
 * Runs socat to link two pseudo terminals inside a temporary folder. start waits until both
 * symbolic links exist, and the destructor stops the process.
 */
#include "peer_ptypair.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

PeerPtyPair::~PeerPtyPair()
{
    // Asks socat to end, then kills it if it has not ended within 2 s.
    if (socat.state() != QProcess::NotRunning) {
        socat.terminate();
        if (!socat.waitForFinished(2000)) {
            socat.kill();
            socat.waitForFinished(2000);
        }
    }
}

bool PeerPtyPair::start()
{
    if (!dir.isValid()) {
        failure = QStringLiteral("no temporary folder");
        return false;
    }
    // raw with echo=0 passes bytes unchanged and echoes nothing back, as a serial line would.
    const QString options = QStringLiteral("pty,raw,echo=0,link=");
    socat.start(QStringLiteral("socat"), { QStringLiteral("-d"), QStringLiteral("-d"), options + linkEnd(),
                                           options + panelEnd() });
    if (!socat.waitForStarted(5000)) {
        failure = QStringLiteral("socat did not start: ") + socat.errorString();
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    // Polls every 10 ms for up to 5 s. It stops early if socat has exited, and then socat's
    // standard error, raised by -d -d, becomes the failure text.
    while (clock.elapsed() < 5000) {
        if (QFileInfo::exists(linkEnd()) && QFileInfo::exists(panelEnd()))
            return true;
        if (socat.state() == QProcess::NotRunning)
            break;
        QThread::msleep(10);
    }
    failure = QStringLiteral("socat made no pair: ") + QString::fromLocal8Bit(socat.readAllStandardError());
    return false;
}
