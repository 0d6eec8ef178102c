/*
 * Replaces the port lister of the SerialPortFinder singleton for QML tests. The destructor puts
 * the system lister back, so a test's fake ports do not outlive its engine.
 */
#include "serialportsfixture.h"

#include "quicktestsetup.h"

#include "comm/serialpanelconnection.h"
#include "comm/serialportfinder.h"

#include <QQmlContext>
#include <QQmlEngine>

SerialPortsFixture::SerialPortsFixture(QObject *parent)
    : QObject(parent)
{
}

SerialPortsFixture::~SerialPortsFixture()
{
    useSystemPorts();
}

void SerialPortsFixture::plug(const QStringList &ports)
{
    // The search runs on a worker thread: it gets its own copy of the list.
    SerialPortFinder::instance()->setListerForTesting([ports] { return ports; });
}

void SerialPortsFixture::useSystemPorts()
{
    SerialPortFinder::instance()->setListerForTesting(&SerialPanelConnection::availablePorts);
}

static QuickTestSetup serialPortsSetup([](QQmlEngine *engine) {
    engine->rootContext()->setContextProperty(QStringLiteral("serialPorts"), new SerialPortsFixture(engine));
});
