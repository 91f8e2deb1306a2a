#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/services/scene_singleton.h"
#include "platform/graphics/pipeline.h"

namespace marchland {

class Material;

/// Lets scripts switch renderer features by name. It survives scene loads, and tolerates further copies of itself.
/// Every operation is an Error while there is no list, and does nothing for a name that no feature has.
class RenderDataManager final : public SceneSingleton<RenderDataManager> {
public:
    using RendererList = std::vector<Handle<RendererAsset>>;

    static void Describe(TypeTable<RenderDataManager>& type);

    /// Switches the features named "HFog".
    void ActiveFog(bool status);
    void ActiveFeature(bool status, std::string_view name);
    /// Gives the material to each "HFog" that has none. An Error when one is no height fog, or is not in use yet.
    void SetHFogMat(Material* material);

    std::optional<RendererList> rendererDataList;

private:
    void OnCreate() override { GetSceneObject().KeepAcrossScenes(); }

    std::vector<RendererFeature*> FeaturesNamed(std::string_view name) const;
};

}  // namespace marchland
