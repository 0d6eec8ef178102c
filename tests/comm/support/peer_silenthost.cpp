/*
 * Makes a loopback port whose listen queue is filled by one connected but never accepted socket,
 * so later connection attempts get no answer. closedPort gives a port that was free when probed.
 */
#include "peer_silenthost.h"

#include <QHostAddress>
#include <QTcpServer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>


PeerSilentHost::PeerSilentHost()
{
    listener = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener < 0)
        return;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    // The port in the zeroed address is 0, so bind takes any free port, and getsockname reads back
    // which one.
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof(addr);
    // A backlog of 0 lets a single completed handshake fill the queue.
    if (::bind(listener, reinterpret_cast<sockaddr*>(&addr), len) != 0 || ::listen(listener, 0) != 0
        || ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(listener);
        listener = -1;
        return;
    }
    portNumber = ntohs(addr.sin_port);
    // One finished handshake that nobody accepts fills a queue of length zero.
    filler = ::socket(AF_INET, SOCK_STREAM, 0);
    // A blocking connect completes in the kernel without any accept. If it fails, filler stays -1
    // and isValid reports false.
    if (filler >= 0 && ::connect(filler, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
        ::close(filler);
        filler = -1;
    }
}

PeerSilentHost::~PeerSilentHost()
{
    if (filler >= 0)
        ::close(filler);
    if (listener >= 0)
        ::close(listener);
}

// The probe listens on a free port and closes it again, so nothing listens there once this
// returns.
quint16 PeerSilentHost::closedPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}
