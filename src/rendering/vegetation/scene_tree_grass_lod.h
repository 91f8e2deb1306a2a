#pragma once

#include <vector>

#include "platform/assets/asset.h"
#include "platform/graphics/drawable.h"

namespace marchland {

/// Only `close` items are drawn.
enum class SceneTreeGrassLodLevel { close = 1, mid = 5, far = 10 };

/// How a mesh is drawn at one level of detail.
struct SceneTreeGrassLodItem {
    static void Describe(TypeTable<SceneTreeGrassLodItem>& type);

    SceneTreeGrassLodLevel level{};
    /// Instanced mode needs its `instancing` on.
    Handle<Material> mat;
    /// Without one the item draws nothing.
    Handle<Mesh> mesh;
    ShadowCasting shadow = ShadowCasting::Off;
    bool receiveShadows = false;
    int layer = 0;

    // These are for authoring tools.
    float scale = 0;
    bool isRot = false;
};

/// The levels of detail of one kind of tree, grass or big object.
class SceneTreeGrassLodGroup final : public Asset {
public:
    static void Describe(TypeTable<SceneTreeGrassLodGroup>& type);

    /// The first item of that level, or none.
    const SceneTreeGrassLodItem* GetLevel(SceneTreeGrassLodLevel lv) const;

    std::vector<SceneTreeGrassLodItem> lods;
};

/// The distance at which a level begins. It means something only to the scripts.
struct LodDistance {
    static void Describe(TypeTable<LodDistance>& type);

    SceneTreeGrassLodLevel lv{};
    int distance = 0;
};

}  // namespace marchland
