#pragma once

#include <cstdint>
#include <functional>

#include "platform/math/matrix.h"

namespace marchland {

/// Tells shown instances apart: by where they stand and what they are.
struct BigObjKey {
    bool Equals(const BigObjKey& other) const { return meshId == other.meshId && matrix == other.matrix; }
    /// The same for equal keys, whatever the signs of their zeros.
    std::int32_t GetHashCode() const;

    bool operator==(const BigObjKey& other) const { return Equals(other); }

    Matrix4 matrix;
    int meshId = 0;
};

}  // namespace marchland

template <>
struct std::hash<marchland::BigObjKey> {
    std::size_t operator()(const marchland::BigObjKey& key) const {
        return static_cast<std::uint32_t>(key.GetHashCode());
    }
};
