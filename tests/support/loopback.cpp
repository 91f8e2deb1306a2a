/*
 * Reserves loopback ports and tells whether somebody listens on them. The first constructor binds
 * without listening, so the port is taken while connections are still refused. The second binds
 * the same port again and listens, which works because both sockets set SO_REUSEADDR.
 */
#include "support/loopback.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/base/error.h"

namespace marchland {
namespace {

int NewSocket() { return socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0); }

sockaddr_in LoopbackAddress(int port) {
    return {.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
}

void ShareAddress(int descriptor) {
    const int on = 1;
    setsockopt(descriptor, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
}

}  // namespace

LoopbackSocket::LoopbackSocket() : _descriptor(NewSocket()) {
    // Port 0 lets the system choose a free one, and getsockname then reads back which it was.
    sockaddr_in address = LoopbackAddress(0);
    socklen_t size = sizeof address;
    auto* any = reinterpret_cast<sockaddr*>(&address);
    if (bind(_descriptor, any, size) != 0 || getsockname(_descriptor, any, &size) != 0) {
        Fail("no loopback port is free");
    }
    _port = ntohs(address.sin_port);
    ShareAddress(_descriptor);
}

LoopbackSocket::LoopbackSocket(int heldPort) : _descriptor(NewSocket()), _port(heldPort) {
    // This has to come before the bind, which would otherwise fail because of the socket that
    // holds the port.
    ShareAddress(_descriptor);
    const sockaddr_in address = LoopbackAddress(_port);
    const bool bound = bind(_descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (!bound || listen(_descriptor, SOMAXCONN) != 0) Fail("cannot listen on port {}", _port);
}

LoopbackSocket::~LoopbackSocket() { close(_descriptor); }

bool LoopbackSocket::IsListenedOn() const {
    // The probe is a real connection, so a listener finds it in its queue, already closed again.
    const int probe = NewSocket();
    const sockaddr_in address = LoopbackAddress(_port);
    const bool connected = connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(probe);
    return connected;
}

}  // namespace marchland
