#pragma once

#include "rendering/tiles/footprint_camera.h"

namespace marchland {

/// The mask of fogged and clear ground: what lies on the layer "CityFogMask", drawn over black. Each render publishes
/// "_FogMaskTex" and "_CityFogCameraMatrix" (from the world to the mask's clip space), and "_HEIGHT_FOG_ON" is on
/// while the mask is valid. The child camera keeps the angles that the scene gave it.
///
/// It also moves the view camera's near clip plane out as that camera climbs.
class FogMapMaker final : public FootprintCamera {
public:
    struct Statics {
        bool _globalOpen = true;
        Handle<RenderTexture> _fogMap;
        /// Read when the texture is made.
        int _FogMapResolution = 512;
        RenderRequest request;
    };

    static void Describe(TypeTable<FogMapMaker>& type);

    /// Asks for a render in `delay` seconds, unless one is due sooner.
    static void ForceRender(float delay);
    /// The texture published as "_FogMaskTex", or none.
    static Texture* PublishedMask();

    FogMapMaker();

    float _fogCameraHeight = 0;

    /// The view camera's near clip distance runs from the first to the second between the two heights.
    float _camMinNearPlane = 0.3f;
    float _camMaxNearPlane = 120;
    float _minCamHeightCfg = 10;
    float _maxCamHeightCfg = 100;
    bool _updateNearPlane = true;

private:
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    float CameraHeight() const override { return _fogCameraHeight; }
    void PrepareRender(Camera& camera) override;

    static void CreateFogMap();
    void updateCamNearPlane();
};

}  // namespace marchland
