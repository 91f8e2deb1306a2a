#pragma once

#include "platform/graphics/renderer.h"
#include "platform/scene/scene_object.h"

namespace marchland {

/// What the unit has written into its renderer under this name.
inline float Value(const Component& unit, std::string_view name) {
    return unit.GetSceneObject().RequireComponent<Renderer>().overrides.GetFloat(ValueId(name));
}

}  // namespace marchland
