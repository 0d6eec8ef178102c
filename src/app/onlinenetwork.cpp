#include "onlinenetwork.h"

#include <QGuiApplication>
#include <QNetworkInformation>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>

namespace {

// The longest wait for a window's first frame before loading anyway (a window never drawn).
constexpr int LongestWaitMs = 2000;

} // namespace

OnlineNetwork::OnlineNetwork(QObject *parent) : QObject(parent)
{
    if (QNetworkInformation::instance()) {
        attach();
        return;
    }
    // Loading a back-end takes libraries and time the first frame does not need: while a
    // window is still to be drawn it waits for that frame. Until then the network counts as
    // not reachable, as it does where no back-end loads.
    bool waiting = false;
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        auto *quickWindow = qobject_cast<QQuickWindow *>(window);
        if (!quickWindow || quickWindow->isExposed())
            continue;
        m_firstFrames << connect(quickWindow, &QQuickWindow::frameSwapped, this, &OnlineNetwork::loadAfterThisEvent,
                                 Qt::QueuedConnection);
        waiting = true;
    }
    QTimer::singleShot(waiting ? LongestWaitMs : 0, this, &OnlineNetwork::loadBackend);
}

bool OnlineNetwork::online() const
{
    return m_online;
}

// Whatever else answers the same frame (the start-up's "window shown") goes first.
void OnlineNetwork::loadAfterThisEvent()
{
    stopWaitingForFrames();
    QMetaObject::invokeMethod(this, &OnlineNetwork::loadBackend, Qt::QueuedConnection);
}

void OnlineNetwork::stopWaitingForFrames()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_firstFrames))
        disconnect(connection);
    m_firstFrames.clear();
}

void OnlineNetwork::loadBackend()
{
    stopWaitingForFrames();
    if (m_loadTried)
        return;
    m_loadTried = true;
    // Without a desktop session the default backend may be missing; glib works there.
    if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend())
        QNetworkInformation::loadBackendByName(QStringLiteral("glib"));
    attach();
}

void OnlineNetwork::attach()
{
    m_info = QNetworkInformation::instance();
    if (!m_info)
        return;
    connect(m_info, &QNetworkInformation::reachabilityChanged, this, &OnlineNetwork::update);
    update();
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
