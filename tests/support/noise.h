#pragma once

#include <random>
#include <string>

namespace marchland {

/// Bytes with no pattern, so that a piece in the wrong place shows. The same seed gives the same bytes.
inline std::string Noise(std::size_t size, unsigned seed = 1) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

}  // namespace marchland
