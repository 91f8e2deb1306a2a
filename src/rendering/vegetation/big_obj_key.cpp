#include "rendering/vegetation/big_obj_key.h"

#include <bit>

namespace marchland {

// A key is looked up for every instance that comes or goes, so the elements are mixed side by side rather than one
// after the other: the multiplications do not wait for each other.
std::int32_t BigObjKey::GetHashCode() const {
    std::uint64_t lanes[4] = {};
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            // Adding zero turns -0 into +0.
            const std::uint64_t bits = std::bit_cast<std::uint32_t>(matrix[column][row] + 0.0f);
            lanes[row] = (lanes[row] ^ bits) * 0x9E3779B97F4A7C15u + static_cast<std::uint64_t>(column);
        }
    }
    const std::uint64_t mixed =
        (lanes[0] ^ std::rotl(lanes[1], 16) ^ std::rotl(lanes[2], 32) ^ std::rotl(lanes[3], 48)) * 0xFF51AFD7ED558CCDu;
    const auto matrixHash = static_cast<std::uint32_t>(mixed >> 32);
    return static_cast<std::int32_t>((17 * 23 + matrixHash) * 23 + static_cast<std::uint32_t>(meshId));
}

}  // namespace marchland
