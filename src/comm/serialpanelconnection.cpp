/*
 * Opens a USB serial port by name, sets it to the panel's line format and passes incoming bytes on
 * as bytesAvailable chunks. Port discovery turns the system's port list into PortDescription
 * values and filters them by USB ids in panelPorts, which also runs on descriptions made by hand.
 * open sets CONNECTED only after the port opens and accepts every required setting; otherwise it
 * closes and emits errorComm. Read and error handlers are wired only after that, and close hands
 * the device to LinkSupport::retire before the base close.
 */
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
        // Ports that report no vendor or product id are skipped before any comparison, because
        // their id fields then hold only the default 0.
        if (!p.hasVendorIdentifier || !p.hasProductIdentifier || p.productIdentifier != PanelProductId)
            continue;
        // The break ends the vendor search at the first match, so each port is added at most once.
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
    // Each QSerialPortInfo is copied into a PortDescription, so the matching rules in panelPorts
    // work the same on real and made-up port lists.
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

// Each setting maps to one QSerialPort setter, and its result is the port's own acceptance or
// refusal. The final return is reached only for a value outside the enum. Being virtual, it can be
// overridden to simulate a refused setting.
bool SerialPanelConnection::applyLineSetting(QSerialPort* device, LineSetting setting)
{
    switch (setting) {
    case BaudRateSetting:
        return device->setBaudRate(BaudRate, QSerialPort::AllDirections);
    case DataBitsSetting:
        return device->setDataBits(QSerialPort::Data8);
    case ParitySetting:
        return device->setParity(QSerialPort::NoParity);
    case StopBitsSetting:
        return device->setStopBits(QSerialPort::OneStop);
    case FlowControlSetting:
        return device->setFlowControl(QSerialPort::NoFlowControl);
    }
    return false;
}

bool SerialPanelConnection::applyLineSettings()
{
    // Without the right speed or character size every frame arrives garbled. Other
    // refusals (a pseudo terminal refuses parity) leave a working link: logged only.
    struct Item
    {
        LineSetting setting;
        const char* name;
        bool required;
    };
    static const Item items[] = {
        { BaudRateSetting, "baud rate", true },      { DataBitsSetting, "data bits", true },
        { ParitySetting, "parity", false },          { StopBitsSetting, "stop bits", false },
        { FlowControlSetting, "flow control", false },
    };
    // Every setting is tried, even after a refusal, so that each refusal is logged. For example,
    // refused parity gives a warning but usable stays true, while a refused baud rate makes the
    // result false.
    bool usable = true;
    for (const Item& item : items) {
        if (applyLineSetting(port, item.setting))
            continue;
        qWarning() << Q_FUNC_INFO << "cannot set" << item.name << port->errorString();
        usable = usable && !item.required;
    }
    // The refusals above leave an error state on the port. Clearing it here lets the link start
    // without that error.
    port->clearError();
    return usable;
}

void SerialPanelConnection::open(const QString& url, int portNumber, const QString& user,
                                 const QString& password, const QString& panelId)
{
    Q_UNUSED(portNumber)
    Q_UNUSED(user)
    Q_UNUSED(password)
    Q_UNUSED(panelId)
    setStatus(CONNECTING);

    // Opened again while open: the old device goes first. Its error handler would otherwise
    // see the new open fail on the busy port and close the link under this call.
    if (port && port->isOpen())
        LinkSupport::retire(port, this);
    // The device is made once and kept for later opens. Its read buffer is limited to
    // LinkSupport::ReadChunk.
    if (!port) {
        port = new QSerialPort(this);
        port->setReadBufferSize(LinkSupport::ReadChunk);
    }
    port->setPortName(url);
    if (!port->open(QIODevice::ReadWrite)) {
        qWarning() << Q_FUNC_INFO << "cannot open" << url << port->errorString();
        // close runs before errorComm is emitted, so listeners of the error find the link already
        // closed.
        close();
        emit errorComm(ERROR_OPENING_PORT);
        return;
    }
    if (!applyLineSettings()) {
        qWarning() << Q_FUNC_INFO << "line settings refused on" << url;
        close();
        emit errorComm(ERROR_OPENING_PORT);
        return;
    }

    // Wired after the settings, so that a refused setting does not close the link.
    connect(port, &QSerialPort::readyRead, this, qOverload<>(&SerialPanelConnection::readyRead));
    connect(port, &QSerialPort::errorOccurred, this, &SerialPanelConnection::errorOcurred);
    // Discards whatever the port buffered before the handlers were wired.
    port->clear(QSerialPort::AllDirections);
    setStatus(CONNECTED);
    emit connected();
}

void SerialPanelConnection::readyRead()
{
    // LinkSupport::drain hands the port's pending bytes over in chunks, each emitted as
    // bytesAvailable.
    LinkSupport::drain(port, [this](const QByteArray& chunk) { emit bytesAvailable(chunk); });
}

void SerialPanelConnection::errorOcurred(QSerialPort::SerialPortError error)
{
    // The port also reports "no error" whenever its error state is cleared.
    if (error == QSerialPort::NoError)
        return;
    // The handler unhooks itself first, so errors the closing port may raise do not run close a
    // second time.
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
    // The outcome of the write goes to sendResult.
    sendResult(LinkSupport::writeDevice(port, ba, flush));
}
