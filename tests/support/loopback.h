#pragma once

namespace marchland {

/// A TCP socket bound to a free loopback port, which it holds until it goes.
class LoopbackSocket {
public:
    LoopbackSocket();
    /// Listens on a port that another of these holds, and so can be closed and come back.
    explicit LoopbackSocket(int heldPort);
    LoopbackSocket(const LoopbackSocket&) = delete;
    LoopbackSocket& operator=(const LoopbackSocket&) = delete;
    ~LoopbackSocket();

    int Descriptor() const { return _descriptor; }
    /// Connections to it are refused until someone listens. A server may bind it too, as a reusable address.
    int Port() const { return _port; }
    bool IsListenedOn() const;

private:
    int _descriptor;
    int _port = 0;
};

}  // namespace marchland
