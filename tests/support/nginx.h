#pragma once

#include <optional>
#include <string>
#include <vector>

#include "support/loopback.h"
#include "support/process.h"
#include "support/temp_folder.h"

namespace marchland {

/// A real web server on a free loopback port. It serves the files of `root` and stores there what is put to it.
class Nginx {
public:
    struct Options {
        /// Directives for its server block.
        std::string directives;
        /// When set it speaks HTTPS, with a self-signed certificate for this name: "IP:127.0.0.1", "DNS:example.com".
        std::string certifiedName;
    };

    explicit Nginx(const Options& options = {});

    std::string Url(const std::string& path = {}) const { return _base + path; }
    std::string CertificatePath() const { return _home / "certificate.pem"; }

    /// Ends the server, so that connections are refused, and returns a line for each request that it answered:
    /// "GET /pack.zip 206".
    std::vector<std::string> Stop();

    TempFolder root;

private:
    TempFolder _home;
    LoopbackSocket _socket;
    std::string _base;
    std::optional<Process> _process;
};

}  // namespace marchland
