#pragma once

#include <span>

#include "platform/math/matrix.h"
#include "platform/scene/component.h"

namespace marchland {

class Camera;
class Material;
class Mesh;
class ValueBlock;

enum class ShadowCasting { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };

/// One mesh to draw. What it points to stays valid until the camera has drawn.
struct Draw {
    Mesh* mesh = nullptr;
    Material* material = nullptr;
    /// Object to world, one for each copy.
    std::span<const Matrix4> matrices;
    const ValueBlock* overrides = nullptr;
    int layer = 0;
    ShadowCasting casting = ShadowCasting::Off;
    bool receivesShadows = false;
    /// Within a render queue a lower order draws first, whatever the distances.
    int order = 0;
};

/// The draws of one camera, collected before they are sorted and merged.
class DrawList {
public:
    /// Leaves out a draw on a layer that the camera does not see, or without mesh or material.
    void Add(const Draw& draw);
};

/// A component that cameras ask for draws while it runs. A class that overrides OnEnable() or OnDisable() calls these.
class Drawable : public Component {
public:
    virtual void CollectDraws(const Camera& camera, DrawList& draws) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace marchland
