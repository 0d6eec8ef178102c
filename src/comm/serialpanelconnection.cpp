#include "comm/serialpanelconnection.h"

#include "comm/linksupport.h"

#include <QDebug>
#include <QMetaEnum>
#include <QSerialPortInfo>

namespace {
constexpr quint16 PanelProductId = 0x5710;
constexpr quint16 PanelVendorIds[] = { 0x0483, 0x0484 };
} // namespace

SerialPanelConnection::SerialPanelConnection(QObject* parent)
    : PanelConnection(parent)
{
}

QStringList SerialPanelConnection::panelPorts(const QList<PortDescription>& ports)
{
    QStringList result;
    for (const PortDescription& p : ports) {
        if (!p.hasVendorIdentifier || !p.hasProductIdentifier || p.productIdentifier != PanelProductId)
            continue;
        for (quint16 vendor : PanelVendorIds) {
            if (p.vendorIdentifier == vendor) {
                result << p.systemLocation;
                break;
            }
        }
    }
    return result;
}

QStringList SerialPanelConnection::availablePorts()
{
    QList<PortDescription> ports;
    const auto infos = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo& info : infos) {
        PortDescription d;
        d.systemLocation = info.systemLocation();
        d.hasVendorIdentifier = info.hasVendorIdentifier();
        d.vendorIdentifier = info.vendorIdentifier();
        d.hasProductIdentifier = info.hasProductIdentifier();
        d.productIdentifier = info.productIdentifier();
        ports << d;
    }
    return panelPorts(ports);
}

void SerialPanelConnection::applyLineSettings()
{
    // Some devices (pseudo terminals among them) refuse a setting they cannot change;
    // the link works without it, so a refusal is logged and passed over.
    const bool ok[] = {
        port->setBaudRate(BaudRate, QSerialPort::AllDirections),
        port->setDataBits(QSerialPort::Data8),
        port->setParity(QSerialPort::NoParity),
        port->setStopBits(QSerialPort::OneStop),
        port->setFlowControl(QSerialPort::NoFlowControl),
    };
    static const char* const names[] = { "baud rate", "data bits", "parity", "stop bits", "flow control" };
    for (size_t i = 0; i < sizeof(ok) / sizeof(ok[0]); ++i) {
        if (!ok[i])
            qWarning() << Q_FUNC_INFO << "cannot set" << names[i] << port->errorString();
    }
    port->clearError();
}

void SerialPanelConnection::open(const QString& url, int portNumber, const QString& user,
                                 const QString& password, const QString& panelId)
{
    Q_UNUSED(portNumber)
    Q_UNUSED(user)
    Q_UNUSED(password)
    Q_UNUSED(panelId)
    setStatus(CONNECTING);

    if (!port) {
        port = new QSerialPort(this);
        port->setReadBufferSize(LinkSupport::ReadChunk);
    }
    port->setPortName(url);
    if (!port->open(QIODevice::ReadWrite)) {
        qWarning() << Q_FUNC_INFO << "cannot open" << url << port->errorString();
        close();
        emit errorComm(ERROR_OPENING_PORT);
        return;
    }
    applyLineSettings();

    // Wired after the settings, so that a refused setting does not close the link.
    connect(port, &QSerialPort::readyRead, this, qOverload<>(&SerialPanelConnection::readyRead));
    connect(port, &QSerialPort::errorOccurred, this, &SerialPanelConnection::errorOcurred);
    port->clear(QSerialPort::AllDirections);
    setStatus(CONNECTED);
    emit connected();
}

void SerialPanelConnection::readyRead()
{
    LinkSupport::drain(port, [this](const QByteArray& chunk) { emit bytesAvailable(chunk); });
}

void SerialPanelConnection::errorOcurred(QSerialPort::SerialPortError error)
{
    // The port also reports "no error" whenever its error state is cleared.
    if (error == QSerialPort::NoError)
        return;
    if (port)
        disconnect(port, &QSerialPort::errorOccurred, this, &SerialPanelConnection::errorOcurred);
    qWarning() << Q_FUNC_INFO << QMetaEnum::fromType<QSerialPort::SerialPortError>().valueToKey(error);
    close();
}

void SerialPanelConnection::close()
{
    LinkSupport::retire(port, this);
    PanelConnection::close();
}

void SerialPanelConnection::sendFrame(const QByteArray& ba, bool flush)
{
    sendResult(LinkSupport::writeDevice(port, ba, flush));
}
