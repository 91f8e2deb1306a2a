#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/loopback.h"
#include "support/process.h"
#include "support/temp_folder.h"

namespace marchland {

/// A real web server of the machine's on a free loopback port, serving the files of `root`. What makes each kind
/// start is in its own class.
class WebServer {
public:
    WebServer(const WebServer&) = delete;
    WebServer& operator=(const WebServer&) = delete;

    std::string Url(const std::string& path = {}) const { return _base + path; }

    /// Ends the server, so that connections are refused, and returns a line for each request that it answered:
    /// "GET /pack.zip 206".
    std::vector<std::string> Stop();

    TempFolder root;

protected:
    explicit WebServer(std::string_view scheme);
    ~WebServer() = default;

    /// Runs the server, which writes its lines to "requests.log" in `home`, and waits until it listens.
    void Start(const Command& command, std::string_view name);
    int Port() const { return _socket.Port(); }

    TempFolder home;

private:
    LoopbackSocket _socket;
    std::string _base;
    std::optional<Process> _process;
};

}  // namespace marchland
