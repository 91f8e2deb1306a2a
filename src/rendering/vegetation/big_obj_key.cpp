#include "rendering/vegetation/big_obj_key.h"

#include <bit>

namespace marchland {

std::int32_t BigObjKey::GetHashCode() const {
    std::uint64_t mixed = 0;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            // Adding zero turns -0 into +0.
            mixed = (mixed + std::bit_cast<std::uint32_t>(matrix[column][row] + 0.0f)) * 0x9E3779B97F4A7C15u;
        }
    }
    const auto matrixHash = static_cast<std::uint32_t>(mixed >> 32);
    return static_cast<std::int32_t>((17 * 23 + matrixHash) * 23 + static_cast<std::uint32_t>(meshId));
}

}  // namespace marchland
