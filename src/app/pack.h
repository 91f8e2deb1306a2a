#pragma once

#include <optional>
#include <string>
#include <vector>

namespace marchland {

struct PackOptions {
    std::string source;
    std::string out;
    /// The content server's folder. When it is set the package is a small one.
    std::optional<std::string> server;
    /// Patterns of the bundles that a small package carries.
    std::vector<std::string> shipped;
};

/// The command "pack": turns content sources into a package. It needs no display.
int Pack(const PackOptions& options);

}  // namespace marchland
