/*
 * Registers the C++ types and singletons that the QML files import, once per process. Creatable
 * types are registered by type. The EntityMgrBridge and Settings factories give each engine the
 * one process-wide instance, marked as owned by C++. OnlineNetwork and TintedIcons register
 * themselves. A std::call_once guard turns every call after the first into nothing.
 */
#include "app/qmltypes.h"

#include "app/onlinenetwork.h"
#include "app/repaintarea.h"
#include "app/tintedicons.h"

#include "core/settings.h"
#include "core/tools.h"
#include "core/treefilterproxymodel.h"
#include "core/treerowsmodel.h"
#include "facility/dynamictreemodel.h"
#include "facility/entitymgrbridge.h"
#include "facility/xlsxmgr.h"
#include "maneuvers/incidentmodel.h"
#include "maneuvers/maneuverfilterproxymodel.h"
#include "maneuvers/maneuvermodel.h"
#include "managers/memorymanager.h"
#include "managers/panelconnectionmgr.h"
#include "managers/paneltestmgr.h"

#include <QJSEngine>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>

#include <mutex>

// The static QML modules of qml/ (generated from the folders that hold files).
#include "vyr_qml_plugins.h"

namespace {

// The engine must never delete a process-wide object it was handed.
template<typename T>
QObject *processWide(T *object)
{
    // Without C++ ownership an engine would delete a singleton it was given when that engine is
    // destroyed, leaving other engines and C++ callers with a dangling pointer.
    QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
    return object;
}

} // namespace

void registerQmlTypes()
{
    // call_once also makes a second thread wait until the first registration has finished, so no
    // caller sees a half-filled table.
    static std::once_flag registered;
    std::call_once(registered, [] {
        // In the order of the published table; each later type joins at its place.
        qmlRegisterType<PanelConnectionMgr>("PanelConnectionMgr", 1, 0, "PanelConnectionMgr");
        qmlRegisterType<DynamicTreeModel>("MyTree", 1, 0, "DynamicTreeModel");
        qmlRegisterType<TreeFilterProxyModel>("MyTree", 1, 0, "TreeFilterProxy");
        qmlRegisterType<TreeRowsModel>("MyTree", 1, 0, "TreeRowsModel");
        qmlRegisterType<RepaintArea>("MyTree", 1, 0, "RepaintArea");
        qmlRegisterType<Tools>("Tools", 1, 0, "Tools");
        qmlRegisterType<ManeuverModel>("Maneuver", 1, 0, "ManeuverModel");
        qmlRegisterType<ManeuverFilterProxyModel>("Maneuver", 1, 0, "ManeuverFilterProxy");
        qmlRegisterType<IncidentModel>("Maneuver", 1, 0, "IncidentModel");
        qmlRegisterType<PanelTestMgr>("PanelTestMgr", 1, 0, "PanelTestMgr");
        qmlRegisterType<MemoryManager>("MemoryManager", 1, 0, "Memory");
        // The factory runs once per engine, and every engine gets the same instance.
        qmlRegisterSingletonType<EntityMgrBridge>("EntityMgrBridge", 1, 0, "EntityMgrBridge",
                                                  [](QQmlEngine *, QJSEngine *) {
                                                      return processWide(EntityMgrBridge::instance());
                                                  });
        // The workbook and report jobs' results, which the bridge's calls return.
        qmlRegisterUncreatableMetaObject(XlsxMgr::staticMetaObject, "EntityMgrBridge", 1, 0, "XlsxMgr",
                                         QStringLiteral("only its results are read"));
        qmlRegisterSingletonType<Settings>("AppSettings", 1, 0, "AppSettings",
                                           [](QQmlEngine *, QJSEngine *) { return processWide(Settings::instance()); });

        // OnlineNetwork's factory, unlike those above, builds a new object for each engine.
        OnlineNetwork::registerQmlType();
        TintedIcons::registerQmlType();
    });
}
