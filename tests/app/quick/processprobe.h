#ifndef VYR_TESTS_PROCESSPROBE_H
#define VYR_TESTS_PROCESSPROBE_H

#include <QList>
#include <QObject>
#include <QPointer>

class QAnimationDriver;

// What the process holds and runs beside the window, as the system sees it: its threads and
// inotify instances (read from /proc), and whether the timer that drives the QML animations
// is ticking. QML tests reach it as the context property "processProbe".
class ProcessProbe : public QObject
{
    Q_OBJECT

public:
    explicit ProcessProbe(QObject *parent = nullptr);

    Q_INVOKABLE int threadCount() const;
    Q_INVOKABLE int inotifyCount() const;
    // True while an animation driver seen ticking since the start still runs. A driver that
    // never ticked never ran.
    Q_INVOKABLE bool animationRunning() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QPointer<QAnimationDriver>> drivers;
};

#endif
