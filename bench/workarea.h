// What the benchmarks of the work area share: an offscreen application with the program's
// QML types, Material style and the rule engines its screens use, and the process's memory.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

#include "app/qmltypes.h"
#include "maneuvers/incidentmanager.h"
#include "maneuvers/maneuverengine.h"

// Before the application is made: the offscreen platform and quiet logs.
inline void prepareOffscreen()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\nqml.info=false\njs.info=false"));
}

// Once it is made: types, style and engines, and a working folder of its own for the settings
// the screens write, returned to be kept for the run.
inline std::unique_ptr<QTemporaryDir> prepareWorkArea()
{
    auto workDir = std::make_unique<QTemporaryDir>();
    QDir::setCurrent(workDir->path());
    QQuickStyle::setStyle(QStringLiteral("Material"));
    registerQmlTypes();
    ManeuverEngine::instance();
    IncidentManager::instance();
    return workDir;
}

// Resident set of this process, in bytes (0 where /proc is not there).
inline qint64 residentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
}

// A window of the size the benchmarks use holding the real MainView, created in engine (whose
// import path it sets): open(name) shows a screen as its menu entry does ("devices" the loop
// view, "areas" the zones and areas, "maneuvers", "groups", "vmodules", "panels",
// "simulator"), update() tells the screen the installation changed, close() empties the area,
// and screen is the screen shown. Null, with the reason printed, when it cannot be made.
inline QObject *createWorkAreaWindow(QQmlEngine &engine)
{
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import QtQuick.Controls
        import sources
        import tools
        ApplicationWindow {
            width: 1600; height: 1000; visible: true
            readonly property var options: ({ devices: DefinesQML.Loop, maneuvers: DefinesQML.Maneuver,
                areas: DefinesQML.Entity, groups: DefinesQML.Group, vmodules: DefinesQML.VM,
                panels: DefinesQML.PanelsEditor, simulator: DefinesQML.Simulator })
            readonly property alias screen: main.screen
            function open(name) { main.setSource(options[name]) }
            function update() { main.update() }
            function close() { main.loader.source = "" }
            MainView { id: main; anchors.fill: parent }
        })", QUrl(QStringLiteral("qrc:/bench/workarea.qml")));
    QObject *root = component.create();
    if (!root)
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
    return root;
}
