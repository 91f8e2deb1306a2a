#pragma once

#include "platform/graphics/light.h"
#include "rendering/tiles/footprint_camera.h"

namespace marchland {

class SceneTreeGrassManager;

/// The live shadow map: the depth, as the main light sees it, of the vegetation and of all else on the layer
/// "StaticShadowMapCaster". "_STATIC_SHADOWMAP_ON" is on while it is valid; docs/world-map.md lists the shader values.
class StaticShadowMapMaker final : public FootprintCamera {
public:
    struct Statics {
        /// A component that starts while this is off makes no texture, and so stays off.
        bool _globalOpen = true;
        Handle<RenderTexture> _staticShadowMap;
        /// Read when the texture is made.
        int _shadowResolution = 2048;
    };

    static void Describe(TypeTable<StaticShadowMapMaker>& type);

    /// Asks for a render in `delay` seconds, unless one is due sooner.
    static void ForceRender(float delay);

    StaticShadowMapMaker();

    /// The light camera takes the light's angles at the start, or without a light `_mainDirLightAngle`.
    Handle<Light> _mainDirLight;
    Vector3 _mainDirLightAngle;
    float _dirLightCameraHeight = 0;
    /// Left unset, it is found at the start. There may be none.
    Handle<SceneTreeGrassManager> _stg;

    // Passed on to the shaders with each render.
    float _baseBias = 0.001f;
    float _maxBias = 0.005f;
    float _cutOff = 0.1f;
    float _shadowStrength = 0.5f;

private:
    void OnStart() override;

    float CameraHeight() const override { return _dirLightCameraHeight; }
    Fit RefineFit(const Camera& camera, const ViewFitting& fitting, float over) const override;
    void PrepareRender(Camera& camera) override;

    static void KRVTCreateShadowMap();
};

}  // namespace marchland
