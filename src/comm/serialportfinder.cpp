#include "comm/serialportfinder.h"

#include "comm/serialpanelconnection.h"

#include <QThreadPool>

SerialPortFinder::SerialPortFinder(QObject* parent)
    : QObject(parent)
    , lister(&SerialPanelConnection::availablePorts)
{
}

SerialPortFinder* SerialPortFinder::instance()
{
    // Lives as long as the program; the pool is drained before the program ends.
    static SerialPortFinder* finder = new SerialPortFinder();
    return finder;
}

quint64 SerialPortFinder::find()
{
    const quint64 search = ++started;
    QThreadPool::globalInstance()->start([this, search, list = lister] {
        const QStringList ports = list();
        QMetaObject::invokeMethod(this, [this, search, ports] { take(search, ports); }, Qt::QueuedConnection);
    });
    return search;
}

void SerialPortFinder::take(quint64 search, const QStringList& ports)
{
    // Searches may answer out of order: the one started last is what holds now.
    if (search > latestAnswered) {
        latestAnswered = search;
        latest = ports;
    }
    emit found(ports);
    emit searchAnswered(search, ports);
}

void SerialPortFinder::setListerForTesting(Lister next)
{
    lister = std::move(next);
}
