#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>

class QNetworkInformation;

// Whether the platform reports the network as reachable. QML's own network information type
// is newer than the Qt this program builds against, so the window reads this instead.
class OnlineNetwork : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool online READ online NOTIFY onlineChanged)

public:
    explicit OnlineNetwork(QObject* parent = nullptr);

    bool online() const;

    static void registerQmlType();

signals:
    void onlineChanged(bool online);

private:
    void loadAfterThisEvent();
    void stopWaitingForFrames();
    void loadBackend();
    void attach();
    void update();

    QNetworkInformation* m_info = nullptr;
    bool m_online = false;
    bool m_loadTried = false;
    QList<QMetaObject::Connection> m_firstFrames;
};
