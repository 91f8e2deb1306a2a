/*
 * Vector and rounding helpers that settle their edge cases themselves, so that callers get a
 * defined number even for zero vectors and values outside the integers' range.
 */
#include "platform/math/vector.h"

#include <cmath>
#include <limits>

namespace marchland {

float AngleBetween(Vector3 a, Vector3 b) {
    const float lengths = glm::length(a) * glm::length(b);
    // The negated test also catches a product that is "not a number", which a plain "less than"
    // would let through.
    if (!(lengths >= 1e-15f)) return 0;
    // Rounding can push the quotient just past 1, where acos gives "not a number".
    return std::acos(Clamp(glm::dot(a, b) / lengths, -1, 1)) * RADIANS_TO_DEGREES;
}

bool IsFinite(Vector3 vector) { return std::isfinite(vector.x) && std::isfinite(vector.y) && std::isfinite(vector.z); }

int FloorToInt(float value) {
    using Limits = std::numeric_limits<int>;
    if (std::isnan(value)) return 0;
    // The bound is 2147483648, which a float holds exactly; Limits::max() would be rounded. The
    // cast below is undefined from here upwards.
    if (value >= -static_cast<float>(Limits::min())) return Limits::max();
    if (value <= static_cast<float>(Limits::min())) return Limits::min();
    return static_cast<int>(std::floor(value));
}

}  // namespace marchland
