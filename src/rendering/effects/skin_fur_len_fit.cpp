/*
 * Adjusts the fur materials to the object's size. OnStart collects them and fits them once,
 * OnFrame watches the x of the world scale, and Fit writes both values and records the scale it
 * used.
 */
#include "rendering/effects/skin_fur_len_fit.h"

#include <algorithm>
#include <cmath>

#include "platform/base/error.h"
#include "platform/graphics/material.h"
#include "platform/graphics/renderer.h"
#include "platform/graphics/shader.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_table.h"

namespace marchland {
namespace {

const ValueId FUR_LENGTH("_FurLength");
const ValueId DYNAMIC_RANGE("_DynamicRange");
constexpr float NOTICED_CHANGE = 0.01f;

bool IsFur(const Material* material) {
    return material && material->shader && material->shader->ShaderName().find("SkinFur") != std::string::npos;
}

}  // namespace

void SkinFurLenFit::Describe(TypeTable<SkinFurLenFit>& type) {
    type.Name("SkinFurLenFit")
        .Field<&SkinFurLenFit::_oriScale>("_oriScale")
        .Field<&SkinFurLenFit::_oriLen>("_oriLen")
        .Field<&SkinFurLenFit::_oriRange>("_oriRange")
        .Finish<&SkinFurLenFit::CheckScale>();
}

void SkinFurLenFit::CheckScale() {
    // Fit divides by this value.
    if (_oriScale == 0) Fail("_oriScale must not be 0");
}

void SkinFurLenFit::OnStart() {
    for (Renderer* renderer : GetSceneObject().ComponentsInTree<Renderer>()) {
        for (const Handle<Material>& material : renderer->OwnMaterials()) {
            if (IsFur(material.Get())) _allMats.push_back(material);
        }
    }
    // The first fit is unconditional: _preScale starts at 0, so OnFrame would overlook a very
    // small object.
    Fit(GetTransform().WorldScale().x);
}

void SkinFurLenFit::OnFrame() {
    const float scale = GetTransform().WorldScale().x;
    // The change is measured from the last fit, not the last frame, so slow growth adds up until
    // it is noticed.
    if (std::abs(scale - _preScale) > NOTICED_CHANGE) Fit(scale);
}

void SkinFurLenFit::Fit(float scale) {
    const float ratio = scale / _oriScale;
    for (const Handle<Material>& material : _allMats) {
        // A material may have gone since the start.
        if (!material) continue;
        // With _oriScale 1, _oriLen 0.2 and _oriRange 0.5, a scale of 2 gives 0.4 and 0.5, and a
        // scale of 0.5 gives 0.1 and 0.25.
        material->values.Set(FUR_LENGTH, _oriLen * ratio);
        material->values.Set(DYNAMIC_RANGE, std::min(ratio * _oriRange, _oriRange));
    }
    _preScale = scale;
}

}  // namespace marchland
