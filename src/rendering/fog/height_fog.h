#pragma once

#include <memory>

#include "rendering/fog/fog_pass.h"

namespace marchland {

class HeightFogVolume;

/// Draws the height fog while the blended HeightFogVolume enables it.
class HeightFogPass final : public FogPass {
public:
    static constexpr std::string_view k_RenderTag = "HeightFogPass Effects";

    void Execute(RenderContext& context) override;

private:
    void Render(CommandBuffer& commands, const RenderContext& context, const HeightFogVolume& volume);
};

/// Adds the height fog to a renderer asset, where it goes by the name "HFog".
class HeightFogRenderFeature final : public RendererFeature {
public:
    static void Describe(TypeTable<HeightFogRenderFeature>& type);

    void Create() override;
    void AddPasses(RenderContext& context) override;

    /// Gives the pass a material if it has none. An Error before Create().
    void SetMat(Material* fogMaterial);

    Handle<Material> material;

private:
    std::unique_ptr<HeightFogPass> _pass;
};

}  // namespace marchland
