/*
 * Plays the server's end of a TCP connection from the test's own thread. Accepting and reading
 * first wait for the socket to become readable, so a silent client leads to an Error or a short
 * result and not to a test that hangs.
 */
#include "support/tcp_peer.h"

#include <algorithm>
#include <array>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/base/error.h"

namespace marchland {
namespace {

bool BecomesReadable(int descriptor, int milliseconds = 30'000) {
    pollfd watched{descriptor, POLLIN, 0};
    return poll(&watched, 1, milliseconds) == 1;
}

int Accept(int server) {
    const int descriptor = BecomesReadable(server) ? accept4(server, nullptr, nullptr, SOCK_CLOEXEC) : -1;
    if (descriptor < 0) Fail("nobody connected");
    return descriptor;
}

}  // namespace

TcpPeer::TcpPeer(const LoopbackSocket& server) : _descriptor(Accept(server.Descriptor())) {}

TcpPeer::~TcpPeer() { close(_descriptor); }

// With a timeout of 0 poll only looks, and the connection stays in the queue for a later TcpPeer.
bool TcpPeer::IsWaiting(const LoopbackSocket& server) { return BecomesReadable(server.Descriptor(), 0); }

std::string TcpPeer::Read(std::size_t count) const {
    std::string bytes;
    std::array<char, 1 << 16> piece;
    // The time limit starts anew for each piece. With the default count this reads until the
    // client closes or falls silent.
    while (bytes.size() < count && BecomesReadable(_descriptor)) {
        // Asks for no more than is still wanted, so later bytes stay in the socket for the next
        // Read.
        const ssize_t got = read(_descriptor, piece.data(), std::min(piece.size(), count - bytes.size()));
        if (got <= 0) break;
        bytes.append(piece.data(), static_cast<std::size_t>(got));
    }
    return bytes;
}

void TcpPeer::Write(std::string_view bytes) const { send(_descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

}  // namespace marchland
