/*
 * Builds the byte strings that the territory tests decode: a block is a 32-bit item count followed
 * by its items, with the low byte first on any machine.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The blocks of a territory buffer, as the game server writes them.
namespace marchland {

template <class T>
std::string LittleEndian(T number) {
    std::string bytes;
    // The cast keeps the low eight bits of each shift, so -15 in 16 bits becomes F1 FF.
    for (std::size_t i = 0; i < sizeof(T); ++i) bytes += static_cast<char>(number >> 8 * i);
    return bytes;
}

inline std::string BlockCount(std::size_t count) { return LittleEndian(static_cast<std::uint32_t>(count)); }

inline std::string PairBlock(const std::vector<std::pair<std::int16_t, std::int16_t>>& pairs) {
    std::string bytes = BlockCount(pairs.size());
    for (const auto& [first, second] : pairs) bytes += LittleEndian(first) + LittleEndian(second);
    return bytes;
}

inline std::string IntegerBlock(const std::vector<std::int32_t>& numbers) {
    std::string bytes = BlockCount(numbers.size());
    for (const std::int32_t number : numbers) bytes += LittleEndian(number);
    return bytes;
}

}  // namespace marchland
