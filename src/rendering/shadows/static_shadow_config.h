#pragma once

#include "platform/graphics/texture.h"
#include "platform/math/matrix.h"
#include "rendering/tiles/tile_record.h"

namespace marchland {

/// The baked shadows of one tile.
class StaticShadowConfig final : public TileRecord {
public:
    static void Describe(TypeTable<StaticShadowConfig>& type);

    bool operator==(const StaticShadowConfig& other) const { return id == other.id; }

    /// From the world into the depth texture.
    Matrix4 mvp;
    /// Its red channel is the depth as seen from the light. As large as the manager's `_depthTexSize`.
    Handle<Texture2D> depthTex;
};

}  // namespace marchland
