#pragma once

#include <vector>

#include "platform/assets/asset.h"
#include "platform/graphics/drawable.h"
#include "platform/math/color.h"

namespace marchland {

class Texture2D;

/// A level piece of ground, and how it is painted.
class TerrainData final : public Asset {
public:
    static constexpr std::size_t MAX_SPLAT_MAPS = 4;
    static constexpr std::size_t LAYERS_PER_MAP = 4;

    static void Describe(TypeTable<TerrainData>& type);

    /// Along x and z.
    Vector2 size{100, 100};
    /// Each is stretched over the whole ground, and holds the weights of four layers in its channels.
    std::vector<Handle<Texture2D>> splatMaps;
    /// In the order of the maps and their channels. A layer without one is black.
    std::vector<Color> layerColors;

private:
    void CheckCounts();
};

/// Draws the ground of its data, lit, from its object's origin towards x and z.
class Terrain final : public Drawable {
public:
    static void Describe(TypeTable<Terrain>& type);

    void CollectDraws(const Camera& camera, DrawList& draws) override;

    /// May be none.
    Handle<TerrainData> terrainData;

private:
    Handle<Material> _material;
    Matrix4 _quadToWorld;
};

}  // namespace marchland
