#pragma once

#include "comm/panelconnection.h"

// A built-in stand-in for a panel: every frame written to it is decoded on the spot and
// answered from a few templates, at once or after a delay. It keeps no state.
class VirtualPanelConnection : public PanelConnection
{
    Q_OBJECT
public:
    static constexpr int DefaultClearEntitiesDelay = 4000;

    explicit VirtualPanelConnection(QObject* parent = nullptr);

    // How long "clear_entities" takes to answer, whatever the delay given to open.
    void setClearEntitiesDelay(int ms) { clearEntitiesDelay = ms; }
    int getClearEntitiesDelay() const { return clearEntitiesDelay; }
    int getDelay() const { return delay; }

public:
    using PanelConnection::sendFrame;

public slots:
    // port: the answer delay in ms (negative = at once, inside the write). The other
    // arguments are not used.
    void open(const QString& url, int port, const QString& user, const QString& password,
              const QString& panelId) override;
    void close() override;
    void frameCompleted(const QByteArray& ba);
    void sendFrame(const QByteArray& ba, bool flush) override;

private:
    int delay = -1;
    int clearEntitiesDelay = DefaultClearEntitiesDelay;
    // Bumped on close: an answer still on its way when the link closes is dropped.
    int session = 0;
};
