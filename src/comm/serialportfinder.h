#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

// Looks for the ports that carry a panel on a worker thread: the system's port list may take
// seconds, and the window must not wait for it. The latest answer stays for the checks made
// after a search (whether a panel is on a USB port), so they never list the ports themselves.
class SerialPortFinder : public QObject
{
    Q_OBJECT
public:
    using Lister = std::function<QStringList()>;

    static SerialPortFinder* instance();

    // Starts a search and returns its number; found() and searchAnswered() hand its answer
    // over on this object's thread.
    quint64 find();
    // The answer of the latest search that has answered; empty before any answer.
    QStringList lastFound() const { return latest; }

    // Where the searches look: SerialPanelConnection::availablePorts unless a test says otherwise.
    void setListerForTesting(Lister next);

signals:
    void found(const QStringList& ports);
    // The answer of search number `search`, for a caller that waits for its own search.
    void searchAnswered(quint64 search, const QStringList& ports);

private:
    explicit SerialPortFinder(QObject* parent = nullptr);
    void take(quint64 search, const QStringList& ports);

    Lister lister;
    quint64 started = 0;
    quint64 latestAnswered = 0;
    QStringList latest;
};
