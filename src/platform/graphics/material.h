#pragma once

#include "platform/assets/asset.h"
#include "platform/graphics/value_block.h"

namespace marchland {

class Shader;

/// A shader with its values.
class Material final : public Asset {
public:
    static constexpr int OPAQUE_QUEUE = 2000;
    static constexpr int LAST_OPAQUE_QUEUE = 2500;
    static constexpr int TRANSPARENT_QUEUE = 3000;

    static void Describe(TypeTable<Material>& type);

    Material() = default;
    explicit Material(Shader& shader);

    Handle<Material> Copy() const;
    /// The queue that it draws in: its own, else its shader's.
    int Queue() const;
    /// An Error that names the material when it has none.
    Shader& RequireShader() const;

    Handle<Shader> shader;
    ValueBlock values;
    /// Lower queues draw first, and those above 2500 from back to front. -1 takes the shader's.
    int renderQueue = -1;
    /// Whether Graphics::DrawInstanced() takes the material.
    bool instancing = false;
};

}  // namespace marchland
