#pragma once

#include "comm/panelconnection.h"

#include <QList>
#include <QSerialPort>
#include <QStringList>

// Panel link over a USB serial port at 115200 baud, 8N1, no flow control.
class SerialPanelConnection : public PanelConnection
{
    Q_OBJECT
public:
    // What the port search needs to know of one port.
    struct PortDescription
    {
        QString systemLocation;
        bool hasVendorIdentifier = false;
        quint16 vendorIdentifier = 0;
        bool hasProductIdentifier = false;
        quint16 productIdentifier = 0;
    };

    static constexpr qint32 BaudRate = 115200;

    explicit SerialPanelConnection(QObject* parent = nullptr);

    // System locations of the ports that carry a panel's USB ids.
    static QStringList availablePorts();
    // The same choice over given descriptions: vendor 0x0483 or 0x0484 with product
    // 0x5710; a port that reports no vendor or product id does not match.
    static QStringList panelPorts(const QList<PortDescription>& ports);

public:
    using PanelConnection::readyRead;
    using PanelConnection::sendFrame;

public slots:
    // url: the serial port name. The other arguments are not used.
    void open(const QString& url, int port, const QString& user, const QString& password,
              const QString& panelId) override;
    void close() override;
    void readyRead();
    void errorOcurred(QSerialPort::SerialPortError error);
    void sendFrame(const QByteArray& ba, bool flush) override;

protected:
    enum LineSetting { BaudRateSetting, DataBitsSetting, ParitySetting, StopBitsSetting, FlowControlSetting };
    // Applies one line setting to the open port; false when the port refuses it.
    virtual bool applyLineSetting(QSerialPort* device, LineSetting setting);

private:
    // False when the port refuses a setting the link cannot work without.
    bool applyLineSettings();

    QSerialPort* port = nullptr;
};
