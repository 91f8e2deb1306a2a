/*
 * Works out one local scale from the requested value and, if parents are ignored, from the scales
 * of all ancestors. OnCreate records the starting scale and trail width that later results are
 * based on, and both setters apply their change at once.
 */
#include "rendering/effects/effect_scaler.h"

#include <cmath>

#include "platform/graphics/trail_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_table.h"

namespace marchland {

void EffectScaler::Describe(TypeTable<EffectScaler>& type) {
    type.Name("EffectScaler")
        .Field<&EffectScaler::_scaleVal>("_scaleVal")
        .Field<&EffectScaler::_ignoreParent>("_ignoreParent");
}

void EffectScaler::OnCreate() {
    _originalScale = GetTransform().LocalScale().x;
    _trail = GetSceneObject().ComponentInTree<TrailRenderer>();
    if (_trail) _trailWidth = _trail->widthMultiplier;
}

void EffectScaler::SetScale(float val) {
    _scaleVal = val;
    UpdateScale();
}

void EffectScaler::IgnoreParent(bool val) {
    _ignoreParent = val;
    UpdateScale();
}

void EffectScaler::UpdateScale() {
    if (!_ignoreParent) return Apply(_scaleVal);
    const Transform* parent = GetTransform().Parent();
    // With an original scale of 1, ancestors that multiply to 2 and a request of 3, the local
    // scale becomes 1 / 2 * 3 = 1.5. Only x is used.
    if (parent) Apply(_originalScale / KRVGetParentScale(*parent).x * _scaleVal);
}

void EffectScaler::Apply(float scale) {
    // Ancestors that multiply to 0 make the quotient infinite or NaN.
    if (!std::isfinite(scale)) return;
    GetTransform().SetLocalScale(Vector3(scale));
    // Based on the width at creation, so repeated calls do not build on each other.
    if (_trail) _trail->widthMultiplier = scale * _trailWidth;
}

Vector3 EffectScaler::KRVGetParentScale(const Transform& t) {
    Vector3 product(1);
    for (const Transform* each = &t; each; each = each->Parent()) product *= each->LocalScale();
    return product;
}

}  // namespace marchland
