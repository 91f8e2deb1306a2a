#pragma once

#include "support/web_server.h"

namespace marchland {

/// A second kind of real web server, which marks the versions of its files by its own rules: it serves the files of
/// `root`, over plain HTTP.
class Lighttpd : public WebServer {
public:
    Lighttpd();
};

}  // namespace marchland
