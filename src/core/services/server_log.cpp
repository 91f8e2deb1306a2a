/*
 * Queues texts in _cache and sends them as the connection allows. Public calls take _lock
 * themselves; the socket is given the same mutex, and its events run with the lock held. Both
 * sides meet in Flush: Send tries at once, and the Connected and Writable events carry on with
 * what is left. Lost bytes add up in _dropped until _reportDue says that they may be reported.
 */
#include "core/services/server_log.h"

#include <utility>

#include "platform/base/console.h"
#include "platform/base/error.h"

namespace marchland {
namespace {

bool IsLookedUpAtOnce(std::string_view host) {
    return host.find(".com") != host.npos || host.find(".net") != host.npos;
}

}  // namespace

std::string ChooseLogAddress(std::span<const HostAddress> answers) {
    std::string chosen;
    for (const HostAddress& answer : answers) {
        if (answer.family == "IPv4") {
            // A later IPv4 answer replaces an earlier one, while IPv6 only fills an empty choice:
            // the answers A (IPv6), B (IPv4), C (IPv4) choose A, then B, then C.
            chosen = answer.text;
        } else if (answer.family != "IPv6") {
            Console::Info("Unknown addressFamily " + answer.family);
        } else if (chosen.empty()) {
            chosen = answer.text;
        }
    }
    return chosen;
}

ServerLog::ServerLog() : _socket(_lock, [this](TcpClient::Event event) { OnSocketEvent(event); }) {}

void ServerLog::Start(const std::string& host, int port) {
    if (port < 0 || port > 65535) Fail("{} is not a port number", port);
    // Looked up before the lock is taken, so that a slow name service does not hold up Send or the
    // socket's events. If it fails, the old settings stay.
    std::string address = IsLookedUpAtOnce(host) ? ChooseLogAddress(ResolveHost(host)) : host;
    const std::lock_guard lock(_lock);
    _host = std::move(address);
    _port = port;
    enabled = true;
}

void ServerLog::Stop() {
    std::unique_lock lock(_lock);
    // Has to precede Disconnect, which empties the cache only when the log is disabled.
    enabled = false;
    Disconnect();
    ReportDropped(TakeDueReport(), lock);
}

void ServerLog::Send(std::string_view text) {
    std::unique_lock lock(_lock);
    if (!enabled || _host.empty()) return;
    if (!_socket.IsOpen()) _socket.Connect(_host, _port);
    _cache.Append(text);
    Flush();
    // Trimmed after Flush, so that bytes the socket has just taken are not counted as lost.
    // Without a connection, 1,048,500 waiting bytes plus 100 new ones exceed the limit of
    // 1,048,576 by 24, so the oldest 24 go, or slightly more to end on a whole character.
    _dropped += _cache.KeepNewest(_socket.IsConnected() ? BACKLOG_LIMIT : CACHE_LIMIT);
    ReportDropped(TakeDueReport(), lock);
}

void ServerLog::Close() {
    std::unique_lock lock(_lock);
    Disconnect();
    ReportDropped(TakeDueReport(), lock);
}

void ServerLog::OnSocketEvent(TcpClient::Event event) {
    HandleSocketEvent(event);
    // The lock stays: a console line from this thread reaches no listener that could come back here.
    if (const std::size_t dropped = TakeDueReport()) Console::Warning(DropReport(dropped));
}

void ServerLog::HandleSocketEvent(TcpClient::Event event) {
    switch (event) {
        case TcpClient::Event::Connected:
            Console::Info("SrvLog Connect success!!!!!!!");
            _socket.ReceiveOnce();
            return Flush();
        case TcpClient::Event::Writable:
            return Flush();
        case TcpClient::Event::ConnectFailed:
            Console::Error("SrvLog Connect error!!!!!!!");
            // Nothing reconnects here; the next Send finds the socket closed and tries again with
            // the cache that was kept.
            return Disconnect();
        case TcpClient::Event::ClosedByPeer:
            Console::Info("Lost connection from log server!!");
            return Disconnect();
        case TcpClient::Event::Broken:
            return Disconnect();
    }
}

void ServerLog::Flush() {
    if (!enabled || !_socket.IsConnected() || _cache.Text().empty()) return;
    const std::optional<std::size_t> taken = _socket.Send(_cache.Text());
    if (!taken) return Disconnect();
    // The socket may take only part of the text. The rest stays at the front, in order, for the
    // next Send or Writable event.
    _cache.Drop(*taken);
    // Told once the server has caught up, so that a server that lags for long is told of once.
    if (_cache.Text().empty()) _reportDue = true;
}

void ServerLog::Disconnect() {
    _socket.Close();
    _reportDue = true;
    if (!enabled) _cache.Clear();
}

std::size_t ServerLog::TakeDueReport() {
    // Both values are reset as they are read, so no byte is reported twice. A due report with
    // nothing dropped yields 0 and prints nothing.
    if (!std::exchange(_reportDue, false)) return 0;
    return std::exchange(_dropped, 0);
}

// The lock may be gone on return, so callers must make this their last step and touch no guarded
// field afterwards.
void ServerLog::ReportDropped(std::size_t dropped, std::unique_lock<std::mutex>& lock) {
    if (dropped == 0) return;
    // A listener of the main thread's console lines may write to this log.
    lock.unlock();
    Console::Warning(DropReport(dropped));
}

std::string ServerLog::DropReport(std::size_t dropped) {
    // On the console alone: through the log it would only add to what waits.
    return fmt::format("the remote log dropped {} bytes of its oldest text, which waited too long to be sent", dropped);
}

}  // namespace marchland
