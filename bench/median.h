// Medians of timed runs, the figure every benchmark line prints: one slow run on a shared
// machine moves a median far less than a mean.
#pragma once

#include <QElapsedTimer>
#include <QList>

#include <algorithm>
#include <functional>

inline double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// Median wall time of runs calls, in milliseconds.
inline double medianMs(int runs, const std::function<void()> &work)
{
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times << timer.nsecsElapsed() / 1e6;
    }
    return median(times);
}
