#pragma once

#include <string>

namespace marchland {

struct PackOptions {
    std::string source;
    std::string out;
};

/// The command "pack": turns content sources into a package. It needs no display.
int Pack(const PackOptions& options);

}  // namespace marchland
