#pragma once

#include <QString>
#include <QStringList>
#include <QtMessageHandler>

// Collects every debug, info and warning line written while it lives (the test framework's
// own handler is put back afterwards), so a test can check what reached the log.
class MessageCapture
{
public:
    MessageCapture();
    ~MessageCapture();
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;

    QStringList messages() const;
    // True when some line contains text.
    bool contains(const QString& text) const;

private:
    QtMessageHandler previous = nullptr;
};
