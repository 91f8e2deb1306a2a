#pragma once

#include "platform/math/color.h"
#include "platform/scene/component.h"

namespace marchland {

enum class LightShadows { None = 0, Hard = 1 };

/// A directional light along its object's forward axis. Shaders see the one that has been running longest.
class Light final : public Component {
public:
    static void Describe(TypeTable<Light>& type);

    /// The light that shaders see, or none.
    static Light* Main();

    Color color = WHITE;
    float intensity = 1;
    LightShadows shadows = LightShadows::None;

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace marchland
