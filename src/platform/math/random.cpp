#include "platform/math/random.h"

namespace marchland {

// The standard's distributions differ from library to library, and leave out the upper end.
float Random::Value() {
    constexpr float LARGEST_OF_24_BITS = 0xFFFFFF;
    return static_cast<float>(_source() >> 8) / LARGEST_OF_24_BITS;
}

}  // namespace marchland
