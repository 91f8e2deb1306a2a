#pragma once

#include <string_view>
#include <variant>

#include "platform/graphics/texture.h"
#include "platform/graphics/value_id.h"

namespace marchland {

class Material;

/// A texture, or a command buffer's temporary target by its name.
using TargetId = std::variant<Handle<Texture>, ValueId>;

/// Drawing steps to be run later, in order. A blit uses its material's values as they were when it was recorded.
class CommandBuffer {
public:
    /// Takes a target from the pool and publishes it under its name. What is not released goes back by itself when
    /// the camera has finished.
    void TakeTemporary(ValueId name, const TargetDescription& description);
    void ReleaseTemporary(ValueId name);
    void SetGlobalTexture(ValueId name, TargetId texture);
    /// As Graphics::Blit().
    void Blit(TargetId source, TargetId destination, Material* material = nullptr, int pass = 0);
};

}  // namespace marchland
