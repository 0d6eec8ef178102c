// The maneuver viewer offscreen over the largest installation (4096 maneuvers): selectAll()
// and one dropped cause chip, each next to a bare step of the same work in the same run.
// Select all: every row as one range on a plain QItemSelectionModel over a plain filter, and
// the selected indexes listed, as the viewer's counter lists them. The chip: every maneuver's
// causes read from the rule tables and their sources compared with the chip's, written here
// (not the program's filter). Prints the median of several rounds and the ratios to the bare
// steps. Targets: Select all within 100 ms; the program's filter, set to the chip, within 2
// times the bare scan (the drop on the viewer as a whole is shown next to it).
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
#include "maneuvers/cause.h"
#include "maneuvers/maneuverfilterproxymodel.h"
#include "maneuvers/maneuvermanager.h"
#include "maneuvers/maneuvermodel.h"

#include "largestinstallation.h"
#include "verdict.h"

namespace {

constexpr int Rounds = 7;

// The bare chip step: how many causes name the chip's source in their own panel.
int bareScan(const EntitySource &chip)
{
    const ManeuverManager *rules = ManeuverManager::instance();
    int found = 0;
    for (int id : rules->getManeuverIds()) {
        for (const Cause *cause : rules->getCauses(id, false)) {
            EntitySource source = cause->getSource();
            source.panel = cause->getRemote();
            found += int(source == chip);
        }
    }
    return found;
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

QByteArray microseconds(qint64 ns)
{
    return QByteArray::number(ns / 1000) + " us";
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

    buildInstallation(Defines::MAX_LOOPS);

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
    qsizetype bareSelected = 0;
    const qint64 bareSelect = median([&] { bareSelection.clear(); }, [&] {
        bareSelection.select(QItemSelection(bareProxy.index(0, 0), bareProxy.index(bareProxy.rowCount() - 1, 0)),
                             QItemSelectionModel::ClearAndSelect);
        bareSelected = bareSelection.selectedIndexes().size();
    });
    out << "selectAll: viewer " << microseconds(viewerSelect) << ", bare " << microseconds(bareSelect) << ", ratio "
        << QString::number(double(viewerSelect) / double(std::max<qint64>(bareSelect, 1)), 'f', 2) << " (no target); "
        << QString::number(viewerSelect / 1e6, 'f', 2) << " ms " << limitVerdict(viewerSelect / 1e6, 100) << ", "
        << viewer->property("selectedRows").toInt() << " rows selected (bare " << bareSelected << ")\n";

    // The chip is dropped with nothing selected, as on a view just opened.
    QMetaObject::invokeMethod(viewer, "clearSelection");
    // Cause 17 of the installation names device 18 of loop 1.
    const EntitySource chipSource(Defines::DEVICE, 17 % Defines::MAX_DEVICES + 1, 0, 17 % Defines::MAX_LOOPS);
    const QVariantMap chip{{"source", chipSource.toString(true, false, true, false)}, {"description", QString()}};
    const QVariantMap drag{{"inOutType", "in"}, {"draggedList", QVariantList{chip}}};
    const qint64 viewerChip = median([&] { QMetaObject::invokeMethod(viewer, "resetChips"); },
                                     [&] { QMetaObject::invokeMethod(viewer, "filterDropped", Q_ARG(QVariant, drag)); });
    int scanned = 0;
    const qint64 bareChip = median([] {}, [&] { scanned = bareScan(chipSource); });
    const qint64 proxyChip = median([&] { bareProxy.setCausesFilter({}); },
                                    [&] { bareProxy.setCausesFilter(QVariantList{chip}); });
    const auto overBare = [&](qint64 ns) { return double(ns) / double(std::max<qint64>(bareChip, 1)); };
    out << "cause filter, one chip set on the program's proxy: " << microseconds(proxyChip)
        << ", bare scan of the causes " << microseconds(bareChip) << " " << ratioVerdict(overBare(proxyChip), 2)
        << "\n";
    out << "  the chip dropped on the viewer as a whole (its chip list and table included): " << microseconds(viewerChip)
        << " (x" << QString::number(overBare(viewerChip), 'f', 2) << " of the bare scan, no target)\n";
    out << "shown after the chip: " << viewer->property("rows").toInt() << ", on the plain proxy "
        << bareProxy.rowCount() << ", causes found by the bare scan " << scanned << "\n";
    delete viewer;
    return 0;
}
