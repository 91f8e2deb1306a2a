/*
 * Finds renderer features by name across the listed renderer assets, then switches them or hands
 * them a material. The public operations go through FeaturesNamed, which collects plain pointers;
 * the handles in the assets keep the features, and the callers use the pointers at once.
 */
#include "rendering/fog/render_data_manager.h"

#include "platform/base/error.h"
#include "platform/base/json.h"
#include "platform/scene/type_table.h"
#include "rendering/fog/height_fog.h"

namespace marchland {
namespace {

constexpr std::string_view HEIGHT_FOG = "HFog";

}  // namespace

// Keeps a missing list apart from an empty one. A JSON null leaves the optional without a value,
// which FeaturesNamed treats as an Error, while an empty array gives a list in which nothing is
// found.
static void ReadField(std::optional<RenderDataManager::RendererList>& list, const Json& value, References& references) {
    list.reset();
    if (!value.IsNull()) ReadField(list.emplace(), value, references);
}

void RenderDataManager::Describe(TypeTable<RenderDataManager>& type) {
    type.Name("RenderDataManager")
        .Field<&RenderDataManager::Persistent>("Persistent")
        .Field<&RenderDataManager::rendererDataList>("rendererDataList");
}

void RenderDataManager::ActiveFog(bool status) { ActiveFeature(status, HEIGHT_FOG); }

void RenderDataManager::ActiveFeature(bool status, std::string_view name) {
    for (RendererFeature* feature : FeaturesNamed(name)) feature->active = status;
}

void RenderDataManager::SetHFogMat(Material* material) {
    for (RendererFeature* feature : FeaturesNamed(HEIGHT_FOG)) {
        // A name says nothing about the type, so a feature of another kind could be called "HFog"
        // too. On failure, the features earlier in the list have already been given the material.
        auto* heightFog = dynamic_cast<HeightFogRenderFeature*>(feature);
        if (!heightFog) Fail("the renderer feature {} is no HeightFogRenderFeature", HEIGHT_FOG);
        heightFog->SetMat(material);
    }
}

std::vector<RendererFeature*> RenderDataManager::FeaturesNamed(std::string_view name) const {
    if (!rendererDataList) Fail("RenderDataManager has no rendererDataList");
    std::vector<RendererFeature*> found;
    for (const Handle<RendererAsset>& renderer : *rendererDataList) {
        // Empty entries are passed over, here and among the features.
        if (!renderer) continue;
        for (const Handle<RendererFeature>& feature : renderer->features) {
            // The search goes on after a match, so features of the same name in several renderer
            // assets are all found.
            if (feature && feature->name == name) found.push_back(feature.Get());
        }
    }
    return found;
}

}  // namespace marchland
