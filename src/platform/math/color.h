#pragma once

namespace marchland {

/// Channels from 0 to 1, alpha not multiplied in.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    bool operator==(const Color&) const = default;
};

inline constexpr Color WHITE{1, 1, 1, 1};
inline constexpr Color BLACK{0, 0, 0, 1};

}  // namespace marchland
