#include "support/busybox_httpd.h"

#include <map>

#include <fmt/core.h>

#include "platform/base/text.h"

namespace marchland {

BusyboxHttpd::BusyboxHttpd() : WebServer("http") {
    // An empty configuration of its own keeps the machine's out. In the foreground it logs to its error stream.
    home.Write("httpd.conf", "");
    Start({{"busybox", "httpd", "-f", "-vv", "-c", home / "httpd.conf", "-p", fmt::format("127.0.0.1:{}", Port()), "-h",
            root.Path()}},
          "busybox httpd");
}

std::vector<std::string> BusyboxHttpd::Answered() const {
    // Each connection is a process of its own, whose lines begin with the client's address and port:
    // "127.0.0.1:43882: url:/pack.zip", then "127.0.0.1:43882: response:206".
    constexpr std::string_view URL = "url:", RESPONSE = "response:";
    std::map<std::string, std::string> urls;
    std::vector<std::string> requests;
    const std::string log = ServerErrors();
    for (const std::string_view line : Split(log, '\n')) {
        const std::size_t end = line.find(": ");
        if (end == std::string_view::npos) continue;
        const std::string client(line.substr(0, end));
        const std::string_view said = line.substr(end + 2);
        if (said.starts_with(URL)) urls[client] = said.substr(URL.size());
        if (said.starts_with(RESPONSE)) {
            requests.push_back(fmt::format("{} {}", urls[client], said.substr(RESPONSE.size())));
        }
    }
    return requests;
}

}  // namespace marchland
