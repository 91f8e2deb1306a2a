#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace marchland {

/// One bit a layer. It is signed because scripts see it so: all layers are -1.
using LayerMask = std::int32_t;

inline constexpr LayerMask ALL_LAYERS = -1;

/// The bit of a layer. Numbers wrap at 32, so the -1 of an unknown name is layer 31.
constexpr LayerMask LayerBit(int layer) { return static_cast<LayerMask>(1u << (layer & 31)); }

/// The names of the 32 layers. A service. The platform names three; a game defines its own at start-up.
class Layers {
public:
    static constexpr int COUNT = 32;
    static constexpr int DEFAULT = 0;
    /// "NoRaycast": passed over by a ray cast that names no layers.
    static constexpr int NO_RAYCAST = 2;
    static constexpr int UI = 5;

    Layers();

    /// The number of the name, giving it the first free one from 8 on when it has none.
    int Define(std::string_view name);
    /// The number of the name, or -1.
    int Find(std::string_view name) const;

private:
    std::array<std::string, COUNT> _names;
};

/// The bit of the layer with that name.
LayerMask LayerBit(std::string_view name);

}  // namespace marchland
