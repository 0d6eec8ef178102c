/*
 * Maps each connection type to a new transport of that type, owned by the caller.
 */
#include "panelconnectionfactory.h"

#include "cloudpanelconnection.h"
#include "networkpanelconnection.h"
#include "serialpanelconnection.h"
#include "virtualpanelconnection.h"
#include "webpanelconnection.h"

PanelConnection* createPanelConnection(Defines::ConnectionType type)
{
    switch (type) {
    case Defines::SERIAL:
        return new SerialPanelConnection;
    case Defines::TCP_IP:
        return new NetworkPanelConnection;
    case Defines::CLOUD:
        return new CloudPanelConnection;
    case Defines::WEB_SOCKET:
        return new WebPanelConnection;
    case Defines::VIRTUAL:
        return new VirtualPanelConnection;
    // Any other type gives nullptr, which callers must check before use.
    default:
        return nullptr;
    }
}
