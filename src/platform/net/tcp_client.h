#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marchland {

struct HostAddress {
    /// "IPv4" or "IPv6"
    std::string family;
    std::string text;
};

/// The name service's answers, in its order. It waits for them; an Error when there are none.
std::vector<HostAddress> ResolveHost(const std::string& name);

/// One TCP connection at a time, which never makes its caller wait.
///
/// It shares a lock with its owner: hold that for every call, but not while destroying the client. Events come on the
/// client's own thread, with the lock held. A connection that was closed has no more events.
class TcpClient {
public:
    enum class Event { Connected, ConnectFailed, Writable, ClosedByPeer, Broken };

    TcpClient(std::mutex& lock, std::function<void(Event)> listener);
    ~TcpClient();

    /// Tries each address of the host in turn, whatever its family, with keep-alive on.
    void Connect(const std::string& host, int port);
    void Close();
    /// From Connect() until Close(), also after a failure.
    bool IsOpen() const;
    bool IsConnected() const;

    /// Returns how many bytes the system took; if those are not all, a Writable event follows. None when the connection
    /// is broken.
    std::optional<std::size_t> Send(std::string_view bytes);
    /// Waits for what the peer does next. Bytes that it sends are dropped; its going away is an event.
    void ReceiveOnce();

private:
    struct Worker;
    class Connection;

    std::mutex& _lock;
    std::function<void(Event)> _listener;
    std::unique_ptr<Worker> _worker;
    std::shared_ptr<Connection> _connection;
};

}  // namespace marchland
