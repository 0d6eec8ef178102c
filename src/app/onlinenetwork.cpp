#include "onlinenetwork.h"

#include <QNetworkInformation>
#include <QQmlEngine>

OnlineNetwork::OnlineNetwork(QObject *parent) : QObject(parent)
{
    // Without a desktop session the default backend may be missing; glib works there.
    if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend())
        QNetworkInformation::loadBackendByName(QStringLiteral("glib"));
    m_info = QNetworkInformation::instance();
    if (!m_info)
        return;
    connect(m_info, &QNetworkInformation::reachabilityChanged, this, &OnlineNetwork::update);
    update();
}

bool OnlineNetwork::online() const
{
    return m_online;
}

void OnlineNetwork::update()
{
    const bool online = m_info && m_info->reachability() == QNetworkInformation::Reachability::Online;
    if (online == m_online)
        return;
    m_online = online;
    emit onlineChanged(m_online);
}

void OnlineNetwork::registerQmlType()
{
    qmlRegisterSingletonType<OnlineNetwork>("OnlineNetwork", 1, 0, "OnlineNetwork",
                                            [](QQmlEngine*, QJSEngine*) -> QObject* {
                                                return new OnlineNetwork;
                                            });
}
