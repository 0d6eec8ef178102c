#pragma once

#include <QtGlobal>

// A loopback TCP port that never answers a connection attempt: its listen queue is
// already full, so the kernel drops every new handshake and the caller waits.
class PeerSilentHost
{
public:
    PeerSilentHost();
    ~PeerSilentHost();
    PeerSilentHost(const PeerSilentHost&) = delete;
    PeerSilentHost& operator=(const PeerSilentHost&) = delete;

    bool isValid() const { return listener >= 0 && filler >= 0; }
    quint16 port() const { return portNumber; }

    // A loopback port where nothing listens, so a connection attempt is refused at once;
    // 0 when no port could be had.
    static quint16 closedPort();

private:
    int listener = -1;
    int filler = -1;
    quint16 portNumber = 0;
};
