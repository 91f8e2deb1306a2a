#pragma once

#include <atomic>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

#include "core/services/singleton.h"
#include "core/services/text_backlog.h"
#include "platform/net/tcp_client.h"

namespace marchland {

/// The remote log: texts as they are, in order, over one TCP connection. Sending never waits.
///
/// Any text opens the connection when there is none; there is no timer. Until it is up the texts wait in a cache.
class ServerLog final : public Singleton<ServerLog> {
public:
    /// How many bytes wait while there is no connection. Beyond that the oldest are dropped, and the console hears
    /// how many once the cache has been sent or the connection has ended.
    static constexpr std::size_t CACHE_LIMIT = 1 << 20;
    /// The same for a server that is connected and falls behind.
    static constexpr std::size_t BACKLOG_LIMIT = 64 << 20;

    ServerLog();

    /// Enables the log, without connecting. A host with ".com" or ".net" in it is looked up now, which waits for the
    /// name service and is an Error when that fails.
    void Start(const std::string& host, int port);
    /// Disables the log, closes the connection and empties the cache.
    void Stop();
    /// The text is dropped while the log is disabled or was never started.
    void Send(std::string_view text);
    /// Closes the connection. The cache is kept while the log is enabled.
    void Close();

    std::atomic<bool> enabled = false;

private:
    // These run under the lock.
    void OnSocketEvent(TcpClient::Event event);
    void HandleSocketEvent(TcpClient::Event event);
    void Flush();
    void Disconnect();
    /// The bytes dropped since the last report, when the time has come to report them; else 0.
    std::size_t TakeDueReport();

    /// Says on the console how much text was dropped, after letting go of the lock.
    static void ReportDropped(std::size_t dropped, std::unique_lock<std::mutex>& lock);
    static std::string DropReport(std::size_t dropped);

    std::mutex _lock;
    std::string _host;
    int _port = 0;
    TextBacklog _cache;
    /// Bytes dropped and not yet reported.
    std::size_t _dropped = 0;
    /// The server caught up, or the connection ended, since the last report.
    bool _reportDue = false;
    /// Last, so that its thread has ended before the other fields go.
    TcpClient _socket;
};

/// The last IPv4 address, else the first IPv6 address, else the empty text.
std::string ChooseLogAddress(std::span<const HostAddress> answers);

}  // namespace marchland
