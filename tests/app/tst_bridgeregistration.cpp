// The installation bridge as the screens reach it: through the shared registration.
#include "app/qmltypes.h"
#include "facility/entitymgrbridge.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

#include <memory>

class TestBridgeRegistration : public QObject
{
    Q_OBJECT

private slots:
    // The engine is handed the process-wide bridge; deleting the engine must leave it alive
    // for the C++ side and for the next engine.
    void bridgeOutlivesADestroyedEngine()
    {
        registerQmlTypes();
        const QPointer<EntityMgrBridge> bridge(EntityMgrBridge::instance());
        for (int round = 0; round < 2; ++round) {
            QQmlEngine engine;
            QQmlComponent component(&engine);
            component.setData("import QtQml\nimport EntityMgrBridge 1.0\n"
                              "QtObject { property bool same: EntityMgrBridge.getEntity('9,9').entityType === undefined;"
                              " property var bridge: EntityMgrBridge }",
                              QUrl());
            std::unique_ptr<QObject> object(component.create());
            QVERIFY2(object, qPrintable(component.errorString()));
            QVERIFY(object->property("same").toBool());
            QCOMPARE(object->property("bridge").value<QObject *>(), bridge.data());
        }
        QVERIFY(bridge);
        QCOMPARE(EntityMgrBridge::instance(), bridge.data());
    }
};

QTEST_MAIN(TestBridgeRegistration)
#include "tst_bridgeregistration.moc"
