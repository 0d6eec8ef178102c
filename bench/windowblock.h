// How long the window thread stays away from its event loop while some work runs: a timer
// that should fire every few milliseconds notes the longest gap between two of its ticks.
// That gap is what an installer feels as a frozen window.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class WindowBlockMeter : public QObject
{
public:
    explicit WindowBlockMeter(QObject *parent = nullptr)
        : QObject(parent)
    {
        m_timer.setInterval(2);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
    }

    // Starts a new measurement on the calling (window) thread.
    void start()
    {
        m_longestNs = 0;
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }

    // Ends the measurement; the gap since the last tick counts too.
    void stop()
    {
        tick();
        m_timer.stop();
    }

    double longestMs() const { return m_longestNs / 1e6; }

private:
    void tick()
    {
        const qint64 now = m_clock.nsecsElapsed();
        m_longestNs = qMax(m_longestNs, now - m_last);
        m_last = now;
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longestNs = 0;
};
