#pragma once

#include "platform/math/vector.h"
#include "platform/scene/component.h"

namespace marchland {

class TrailRenderer;

/// Gives an effect one uniform scale, and makes the width of its first trail follow. It acts only when it is called.
class EffectScaler final : public Component {
public:
    static void Describe(TypeTable<EffectScaler>& type);

    void SetScale(float val);
    /// Whether the ancestors' scale is cancelled, so that the world scale is the object's scale at creation times the
    /// one asked for. While it is, an object without a parent, or under a scale of 0, is left as it is.
    void IgnoreParent(bool val);
    void UpdateScale();

private:
    /// The product of the local scales of the transform and all its ancestors.
    static Vector3 KRVGetParentScale(const Transform& t);

    void OnCreate() override;
    void Apply(float scale);

    float _scaleVal = 1;
    float _originalScale = 1;
    Handle<TrailRenderer> _trail;
    float _trailWidth = 0;
    bool _ignoreParent = false;
};

}  // namespace marchland
