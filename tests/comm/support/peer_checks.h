#pragma once

#include <QString>

class PanelConnection;
class PeerEventLog;
class PeerPanelScript;

// Exchanges every link must carry the same way, whatever its transport. Each returns an
// empty text when all went as it should, else what went wrong.
namespace PeerChecks {

// The link is CONNECTED: a batch of three commands answered with "ack", "prt" + "ack"
// with "bulk", and "dly" + "ack" ends with OK and every answer in place.
QString exchange(PanelConnection* link, PeerPanelScript& panel);

// The link is CONNECTED: the panel drops the link on the second command of a batch. The
// link is NOT_CONNECTED at once; the batch ends once, with DISCONNECTED, then the link
// reports disconnected once, and the command that was in flight ends nothing later.
QString dropMidBatch(PanelConnection* link, PeerPanelScript& panel, PeerEventLog& log);

} // namespace PeerChecks
