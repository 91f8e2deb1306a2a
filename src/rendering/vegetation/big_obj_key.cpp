#include "rendering/vegetation/big_obj_key.h"

#include <array>
#include <bit>

namespace marchland {

std::int32_t BigObjKey::GetHashCode() const {
    constexpr std::uint64_t MIX = 0x9E3779B97F4A7C15u;
    // A row each, so that the four chains of multiplications run side by side.
    std::array<std::uint64_t, 4> rows{};
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            // Adding zero turns -0 into +0.
            rows[row] = (rows[row] + std::bit_cast<std::uint32_t>(matrix[column][row] + 0.0f)) * MIX;
        }
    }
    const std::uint64_t mixed = (((rows[0] * MIX + rows[1]) * MIX + rows[2]) * MIX + rows[3]) * MIX;
    const auto matrixHash = static_cast<std::uint32_t>(mixed >> 32);
    return static_cast<std::int32_t>((17 * 23 + matrixHash) * 23 + static_cast<std::uint32_t>(meshId));
}

}  // namespace marchland
