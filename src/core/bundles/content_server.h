#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "platform/scene/routine.h"

namespace marchland {

/// How patient the game is with the server that holds a small package's bundles. A service.
struct ContentServer {
    static constexpr int MAX_ATTEMPTS = 10;
    /// Game time between two attempts.
    static constexpr float RETRY_SECONDS = 1;

    /// One attempt. `body` is set when it succeeds.
    static Routine Fetch(std::string url, std::optional<std::string>* body);

    /// Real time, which is what a network takes whatever the game's clock does.
    std::chrono::milliseconds timeout = std::chrono::seconds(30);
};

}  // namespace marchland
