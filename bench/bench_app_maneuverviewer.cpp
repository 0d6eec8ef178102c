// The maneuver viewer offscreen over 4096 maneuvers: selectAll() and one dropped cause chip,
// each next to its bare step in the same run (every row as one range on a plain
// QItemSelectionModel over a plain filter; setCausesFilter on a plain filter). Prints the
// median of several rounds and the ratio viewer / bare. Targets: Select all within 100 ms,
// the chip within 3 times its bare step.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>

#include "app/qmltypes.h"
#include "core/defines.h"
#include "core/entitysource.h"
#include "maneuvers/maneuverfilterproxymodel.h"
#include "maneuvers/maneuvermodel.h"

namespace {

const int Maneuvers = qEnvironmentVariableIntValue("BENCH_MANEUVERS") > 0 ? qEnvironmentVariableIntValue("BENCH_MANEUVERS") : 4096;
constexpr int Rounds = 7;

QString device(int n)
{
    return EntitySource(Defines::DEVICE, n % 200, n / 3200, (n / 200) % 16).toString(true, false, true, false);
}

qint64 median(const std::function<void()> &prepare, const std::function<void()> &step)
{
    QList<qint64> times;
    for (int round = 0; round < Rounds; ++round) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        step();
        times << timer.nsecsElapsed();
    }
    std::sort(times.begin(), times.end());
    return times.at(Rounds / 2);
}

void report(QTextStream &out, const char *name, qint64 viewer, qint64 bare)
{
    out << name << ": viewer " << viewer / 1000 << " us, bare " << bare / 1000 << " us, ratio "
        << QString::number(double(viewer) / double(std::max<qint64>(bare, 1)), 'f', 2) << "\n";
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    QGuiApplication app(argc, argv);
    QTemporaryDir workDir;
    QDir::setCurrent(workDir.path());
    registerQmlTypes();

    {
        ManeuverModel filler;
        for (int n = 0; n < Maneuvers; ++n) {
            filler.addManeuver(QJsonObject{{"maneuver", QJsonObject{{"flags", 1}, {"type", 1}}},
                                           {"causes", QJsonArray{device(n)}},
                                           {"effects", QJsonArray{device(n + 1)}}});
        }
    }

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQuickWindow window;
    window.resize(1400, 900);
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport sources\nManeuverViewer { width: 1400; height: 900 }\n", QUrl());
    auto *viewer = qobject_cast<QQuickItem *>(component.create());
    if (!viewer) {
        QTextStream(stderr) << component.errorString();
        return 1;
    }
    viewer->setParentItem(window.contentItem());
    window.show();
    QMetaObject::invokeMethod(viewer, "updateModel");
    QCoreApplication::processEvents();

    ManeuverModel bareModel;
    ManeuverFilterProxyModel bareProxy;
    bareProxy.setSourceModel(&bareModel);
    QItemSelectionModel bareSelection(&bareProxy);

    QTextStream out(stdout);
    out << "maneuvers: " << viewer->property("rows").toInt() << "\n";

    const qint64 viewerSelect = median([&] { QMetaObject::invokeMethod(viewer, "clearSelection"); },
                                       [&] { QMetaObject::invokeMethod(viewer, "selectAll"); });
    const qint64 bareSelect = median([&] { bareSelection.clear(); }, [&] {
        bareSelection.select(QItemSelection(bareProxy.index(0, 0), bareProxy.index(bareProxy.rowCount() - 1, 0)),
                             QItemSelectionModel::ClearAndSelect);
    });
    report(out, "selectAll", viewerSelect, bareSelect);
    out << "selectAll: " << QString::number(viewerSelect / 1e6, 'f', 2) << " ms (target 100 ms), "
        << viewer->property("selectedRows").toInt() << " rows selected\n";

    const QVariantMap chip{{"source", device(17)}, {"description", QString()}};
    const QVariantMap drag{{"inOutType", "in"}, {"draggedList", QVariantList{chip}}};
    const qint64 viewerChip = median([&] { QMetaObject::invokeMethod(viewer, "resetChips"); },
                                     [&] { QMetaObject::invokeMethod(viewer, "filterDropped", Q_ARG(QVariant, drag)); });
    const qint64 bareChip = median([&] { bareProxy.setCausesFilter({}); },
                                   [&] { bareProxy.setCausesFilter(QVariantList{chip}); });
    report(out, "dropped cause chip", viewerChip, bareChip);
    out << "shown after the chip: " << viewer->property("rows").toInt() << "\n";
    delete viewer;
    return 0;
}
