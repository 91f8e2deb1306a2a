#pragma once

#include "platform/math/color.h"
#include "platform/scene/component.h"

namespace marchland {

enum class LightShadows { None = 0, Hard = 1 };

/// A directional light along its object's forward axis. Shaders see the one that has been running longest.
class Light final : public Component {
public:
    static void Describe(TypeTable<Light>& type);

    Color color = WHITE;
    float intensity = 1;
    LightShadows shadows = LightShadows::None;
};

}  // namespace marchland
