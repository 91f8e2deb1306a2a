/*
 * Resolves host names and runs one TCP connection on a background thread. Connect() starts the
 * worker on first use and gives each attempt a Connection of its own, whose handlers go from the
 * lookup through the addresses until one is connected or none is left. The owner's calls and the
 * worker's handlers take turns through the owner's mutex, and a handler acts only while its
 * Connection is still the client's current one.
 */
#include "platform/net/tcp_client.h"

#include <array>
#include <thread>

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include "platform/base/console.h"
#include "platform/base/error.h"

namespace marchland {

using asio::ip::tcp;

std::vector<HostAddress> ResolveHost(const std::string& name) {
    asio::io_context context;
    std::error_code error;
    // Without flags the answers are not narrowed to the address families this machine is
    // configured for, as the default would do.
    const auto answers = tcp::resolver(context).resolve(name, "", tcp::resolver::flags(), error);
    if (error) Fail("cannot find the host \"{}\": {}", name, error.message());
    std::vector<HostAddress> addresses;
    for (const auto& answer : answers) {
        const asio::ip::address address = answer.endpoint().address();
        addresses.push_back({address.is_v4() ? "IPv4" : "IPv6", address.to_string()});
    }
    return addresses;
}

struct TcpClient::Worker {
    asio::io_context context;
    asio::executor_work_guard<asio::io_context::executor_type> keepRunning{context.get_executor()};
    // Last, since the thread starts at once and uses the context; the guard keeps run() from
    // returning while there is nothing to do.
    std::thread thread{[this] { context.run(); }};
};

class TcpClient::Connection : public std::enable_shared_from_this<Connection> {
    /// Makes a completion handler that runs `step` under the lock, unless this connection has been closed by then.
    template <class Step>
    auto WhileOpen(Step step) {
        // `self` keeps the socket and buffer alive until the handler has run or been dropped. It
        // also keeps the address from being reused, so the comparison below cannot mistake a newer
        // connection for this one.
        return [self = shared_from_this(), step](const auto&... results) {
            const std::lock_guard lock(self->_client._lock);
            if (self->_client._connection == self) Guarded([&] { step(results...); });
        };
    }

public:
    explicit Connection(TcpClient& client)
        : _client(client), _resolver(client._worker->context), _socket(client._worker->context) {}

    bool IsConnected() const { return _connected; }

    void Connect(const std::string& host, int port) {
        _resolver.async_resolve(host, std::to_string(port), tcp::resolver::numeric_service,
                                WhileOpen([this](std::error_code, const tcp::resolver::results_type& answers) {
                                    // The error is not looked at: a failed lookup brings no
                                    // addresses, so TryAddress(0) reports ConnectFailed at once.
                                    _addresses.assign(answers.begin(), answers.end());
                                    TryAddress(0);
                                }));
    }

    void Close() {
        std::error_code ignored;
        _resolver.cancel();
        _socket.close(ignored);
    }

    std::optional<std::size_t> Send(std::string_view bytes) {
        if (_full) return 0;
        std::error_code error;
        const std::size_t taken = _socket.write_some(asio::buffer(bytes), error);
        if (error && error != asio::error::would_block) return std::nullopt;
        // Of 1000 bytes the system may take 600: the caller gets 600 and can offer the other 400
        // after Writable. would_block counts as 0 taken.
        if (taken < bytes.size()) WaitForRoom();
        return taken;
    }

    void ReceiveOnce() {
        _socket.async_read_some(asio::buffer(_buffer), WhileOpen([this](std::error_code error, std::size_t) {
                                    if (error) Report(error == asio::error::eof ? Event::ClosedByPeer : Event::Broken);
                                }));
    }

private:
    void TryAddress(std::size_t index) {
        if (index == _addresses.size()) return Report(Event::ConnectFailed);
        if (!OpenSocket(_addresses[index].protocol())) return TryAddress(index + 1);
        _socket.async_connect(_addresses[index], WhileOpen([this, index](std::error_code error) {
                                  if (error) return TryAddress(index + 1);
                                  _connected = true;
                                  Report(Event::Connected);
                              }));
    }

    bool OpenSocket(tcp protocol) {
        std::error_code error;
        _socket.close(error);
        _socket.open(protocol, error);
        if (!error) _socket.set_option(tcp::socket::keep_alive(true), error);
        // Makes write_some() return would_block instead of holding up the caller, who has the
        // lock.
        if (!error) _socket.non_blocking(true, error);
        return !error;
    }

    void WaitForRoom() {
        _full = true;
        _socket.async_wait(tcp::socket::wait_write, WhileOpen([this](std::error_code error) {
                               _full = false;
                               Report(error ? Event::Broken : Event::Writable);
                           }));
    }

    // Runs inside a handler, so the lock is held and the listener must not take it again.
    void Report(Event event) const { _client._listener(event); }

    TcpClient& _client;
    tcp::resolver _resolver;
    tcp::socket _socket;
    std::vector<tcp::endpoint> _addresses;
    std::array<char, 1024> _buffer{};
    bool _connected = false;
    bool _full = false;
};

TcpClient::TcpClient(std::mutex& lock, std::function<void(Event)> listener)
    : _lock(lock), _listener(std::move(listener)) {}

TcpClient::~TcpClient() {
    if (!_worker) return;
    _worker->context.stop();
    // Waits for a handler that is running, which may itself be waiting for the lock; if the caller
    // held it, the wait would never end.
    _worker->thread.join();
}

void TcpClient::Connect(const std::string& host, int port) {
    Close();
    if (!_worker) _worker = std::make_unique<Worker>();
    _connection = std::make_shared<Connection>(*this);
    _connection->Connect(host, port);
}

void TcpClient::Close() {
    // Emptied first, so the handlers that closing cancels find themselves out of date and report
    // nothing.
    if (const auto closing = std::move(_connection)) closing->Close();
}

bool TcpClient::IsOpen() const { return _connection != nullptr; }
bool TcpClient::IsConnected() const { return _connection && _connection->IsConnected(); }

std::optional<std::size_t> TcpClient::Send(std::string_view bytes) {
    return IsConnected() ? _connection->Send(bytes) : std::nullopt;
}

void TcpClient::ReceiveOnce() {
    if (IsConnected()) _connection->ReceiveOnce();
}

}  // namespace marchland
