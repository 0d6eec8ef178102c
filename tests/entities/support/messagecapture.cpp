/*
 * Sends every Qt log message, while a MessageCapture lives, into one process-wide list guarded by
 * a mutex; the constructor empties the list before installing the handler, so earlier lines never
 * show.
 */
#include "messagecapture.h"

#include <QMutex>
#include <QMutexLocker>

namespace {
QMutex mutex;
QStringList captured;

void capture(QtMsgType, const QMessageLogContext&, const QString& message)
{
    QMutexLocker lock(&mutex);
    captured.append(message);
}
} // namespace

MessageCapture::MessageCapture()
{
    {
        QMutexLocker lock(&mutex);
        captured.clear();
    }
    // Keeps the handler it replaces so that the destructor can put it back.
    previous = qInstallMessageHandler(capture);
}

MessageCapture::~MessageCapture()
{
    qInstallMessageHandler(previous);
}

QStringList MessageCapture::messages() const
{
    QMutexLocker lock(&mutex);
    return captured;
}

bool MessageCapture::contains(const QString& text) const
{
    const QStringList lines = messages();
    for (const QString& line : lines) {
        if (line.contains(text))
            return true;
    }
    return false;
}
