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
/// start, and reads its lines of requests, is in its own class.
class WebServer {
public:
    WebServer(const WebServer&) = delete;
    WebServer& operator=(const WebServer&) = delete;
    virtual ~WebServer() = default;

    std::string Url(const std::string& path = {}) const { return _base + path; }

    /// Ends the server, so that connections are refused, and returns a line for each request that it answered:
    /// "GET /pack.zip 206", unless its kind says otherwise.
    std::vector<std::string> Stop();

    TempFolder root;

protected:
    explicit WebServer(std::string_view scheme);

    /// Runs the server and waits until it listens.
    void Start(const Command& command, std::string_view name);
    int Port() const { return _socket.Port(); }
    /// What the server has written to its error stream.
    std::string ServerErrors() const { return _process->Errors(); }
    /// The lines of the requests that the ended server answered. By default, those that it wrote to "requests.log" in
    /// `home`.
    virtual std::vector<std::string> Answered() const;

    TempFolder home;

private:
    LoopbackSocket _socket;
    std::string _base;
    std::optional<Process> _process;
};

}  // namespace marchland
