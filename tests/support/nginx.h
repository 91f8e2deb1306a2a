#pragma once

#include <string>

#include "support/web_server.h"

namespace marchland {

/// A real web server on a free loopback port. It serves the files of `root` and stores there what is put to it.
class Nginx : public WebServer {
public:
    struct Options {
        /// Directives for its server block.
        std::string directives;
        /// When set it speaks HTTPS, with a self-signed certificate for this name: "IP:127.0.0.1", "DNS:example.com".
        std::string certifiedName;
    };

    explicit Nginx(const Options& options = {});

    std::string CertificatePath() const { return home / "certificate.pem"; }
};

}  // namespace marchland
