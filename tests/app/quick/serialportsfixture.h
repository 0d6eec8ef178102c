#ifndef VYR_TESTS_SERIALPORTSFIXTURE_H
#define VYR_TESTS_SERIALPORTSFIXTURE_H

#include <QObject>
#include <QStringList>

// The panel ports that the port searches find, as a test sets them: a panel plugged in,
// pulled out or moved to another port. QML tests reach it as the context property
// "serialPorts"; it answers with the system's ports until a test sets others.
class SerialPortsFixture : public QObject
{
    Q_OBJECT

public:
    explicit SerialPortsFixture(QObject *parent = nullptr);
    ~SerialPortsFixture() override;

    // The ports every later search finds.
    Q_INVOKABLE void plug(const QStringList &ports);
    // The searches list the system's ports again.
    Q_INVOKABLE void useSystemPorts();
};

#endif
