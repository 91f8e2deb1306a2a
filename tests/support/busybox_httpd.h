#pragma once

#include <string>
#include <vector>

#include "support/web_server.h"

namespace marchland {

/// A small real web server, which answers a ranged request with a piece of the file that it has now whatever the
/// request's If-Range says: it serves the files of `root`, over plain HTTP. Its lines of requests lack the method:
/// "/pack.zip 206".
class BusyboxHttpd : public WebServer {
public:
    BusyboxHttpd();

private:
    std::vector<std::string> Answered() const override;
};

}  // namespace marchland
