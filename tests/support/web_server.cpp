/*
 * Runs a server process on a loopback port and, once it is stopped, reads back the requests it
 * logged.
 */
#include "support/web_server.h"

#include <thread>

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/text.h"

namespace marchland {

// `_socket` is declared before `_base`, so its port is already known here.
WebServer::WebServer(std::string_view scheme) : _base(fmt::format("{}://127.0.0.1:{}/", scheme, _socket.Port())) {}

void WebServer::Start(const Command& command, std::string_view name) {
    _process.emplace(command);
    while (!_socket.IsListenedOn()) {
        // Without this check, a server that exits early would keep the loop waiting for ever.
        if (!_process->IsRunning()) Fail("{} did not start: {}", name, _process->Errors());
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

std::vector<std::string> WebServer::Stop() {
    _process->Kill(SIGTERM);
    return Answered();
}

std::vector<std::string> WebServer::Answered() const {
    const std::string log = ReadFile(home / "requests.log");
    std::vector<std::string> requests;
    for (const std::string_view line : Split(log, '\n')) {
        if (!line.empty()) requests.emplace_back(line);
    }
    return requests;
}

}  // namespace marchland
