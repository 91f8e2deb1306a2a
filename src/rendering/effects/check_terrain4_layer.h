#pragma once

#include "platform/math/color.h"
#include "platform/scene/component.h"

namespace marchland {

class Image;
class TerrainData;
class Texture2D;

/// An aid for authors. While it is enabled, an overlay shows how many layers are painted on each texel of the first
/// terrain on its object or a descendant, as the paint was at the moment of enabling.
class CheckTerrain4Layer final : public Component {
public:
    static void Describe(TypeTable<CheckTerrain4Layer>& type);

    /// For the allowed count of layers; fewer are darker.
    Color _rightColor{0, 1, 0, 1};
    /// For more.
    Color _wrongColor{1, 0, 0, 1};
    float _alpha = 0.1f;
    int _maxWeightCount = 3;

private:
    void OnEnable() override;
    void OnDisable() override { RemoveOverlay(); }

    /// What a copy gets for `_checkTex`. Given the original's, it would destroy that on being enabled.
    Handle<Texture2D> NoTexture() const { return nullptr; }
    void SetTexture(Handle<Texture2D> texture);

    Color ColorFor(int layerCount) const;
    Image ChartOf(const TerrainData& data) const;
    void AddQuad(const TerrainData& data);
    void RemoveOverlay();

    Handle<Texture2D> _checkTex;
    Handle<SceneObject> _checkObj;
};

}  // namespace marchland
