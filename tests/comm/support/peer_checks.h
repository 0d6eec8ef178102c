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
// link reports disconnected at once and is NOT_CONNECTED; the batch ends once, with
// DISCONNECTED ahead of the link's report when the runner watches the link, or else when
// the command in flight times out.
QString dropMidBatch(PanelConnection* link, PeerPanelScript& panel, PeerEventLog& log);

} // namespace PeerChecks
