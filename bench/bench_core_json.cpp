// Figures for building and reading a facility-sized document through paths: writes should
// grow linearly with the number of values.
#include "core/json.h"

#include <QElapsedTimer>

#include <cstdio>

int main()
{
    // Each size is four times the one before, so if writes are linear the microseconds per value
    // stay flat across the three lines.
    for (int devices : { 4000, 16000, 64000 }) {
        QElapsedTimer timer;
        timer.start();
        Json doc;
        for (int i = 0; i < devices; ++i) {
            // Devices spread over 32 panels by i % 32. For example, i = 33 gives
            // "panels.1.devices.33.".
            const QString base = QStringLiteral("panels.%1.devices.%2.").arg(i % 32).arg(i);
            doc.setText(base + QStringLiteral("txt"), QStringLiteral("Room %1").arg(i));
            doc.setValue(base + QStringLiteral("ctype"), QStringLiteral("[1,2]"));
        }
        const qint64 writeMs = timer.restart();
        qsizetype found = 0;
        for (int i = 0; i < devices; ++i)
            found += doc.getValue(QStringLiteral("panels.%1.devices.%2.ctype").arg(i % 32).arg(i)).toList().size();
        const qint64 readMs = timer.restart();
        const qsizetype bytes = doc.toString().size();
        const qint64 textMs = timer.elapsed();
        // The time per value divides by two, because each device gets two writes.
        std::printf("devices %6d: write %5lld ms (%.2f us/value), read %4lld ms, text %4lld ms (%lld chars, %lld found)\n",
                    devices, static_cast<long long>(writeMs), writeMs * 1000.0 / (2.0 * devices),
                    static_cast<long long>(readMs), static_cast<long long>(textMs), static_cast<long long>(bytes),
                    static_cast<long long>(found));
    }
    return 0;
}
