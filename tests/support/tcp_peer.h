#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "support/loopback.h"

namespace marchland {

/// The server's end of a connection. Nothing here waits for longer than half a minute.
class TcpPeer {
public:
    /// Takes the next connection to a socket that listens. An Error when none comes.
    explicit TcpPeer(const LoopbackSocket& server);
    TcpPeer(const TcpPeer&) = delete;
    TcpPeer& operator=(const TcpPeer&) = delete;
    ~TcpPeer();

    /// Whether a connection is there to be taken.
    static bool IsWaiting(const LoopbackSocket& server);

    /// Fewer bytes when the connection ends first.
    std::string Read(std::size_t count = SIZE_MAX) const;
    void Write(std::string_view bytes) const;

private:
    int _descriptor;
};

}  // namespace marchland
