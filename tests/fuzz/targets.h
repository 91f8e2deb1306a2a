#pragma once

#include <span>
#include <string_view>

namespace marchland::fuzz {

class SmallGame;

/// One way in which bytes come from outside. Its seeds, and the inputs that once broke it, are in inputs/<name>.
struct Target {
    /// An Error is the right answer to a bad input. Any other exception is a fault, and leaves this call.
    void Run(SmallGame& game, std::string_view input) const;

    std::string_view name;
    void (*consume)(SmallGame& game, std::string_view input);
};

std::span<const Target> Targets();

}  // namespace marchland::fuzz
