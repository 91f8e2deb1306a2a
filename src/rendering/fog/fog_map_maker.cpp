/*
 * Renders the fog mask into one texture kept in the Statics service and publishes it to shaders
 * together with its camera matrix. OnStart sets up the cameras and takes the texture from the
 * pool, PrepareRender sets the two globals, and MaskFogPass gets the mask back through
 * PublishedMask. OnDestroy withdraws the mask before the base class cleans up. Separately from all
 * this, OnFrame moves the view camera's near plane with its height.
 */
#include "rendering/fog/fog_map_maker.h"

#include "platform/base/service.h"
#include "platform/graphics/shader.h"
#include "platform/graphics/temporary_targets.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_table.h"

namespace marchland {
namespace {

const ValueId CAMERA_MATRIX("_CityFogCameraMatrix");
const ValueId FOG_MASK_TEX("_FogMaskTex");

}  // namespace

void FogMapMaker::Describe(TypeTable<FogMapMaker>& type) {
    type.Name("FogMapMaker")
        .Base<FootprintCamera>()
        .Field<&FogMapMaker::_fogCameraHeight>("_fogCameraHeight")
        .Field<&FogMapMaker::_camMinNearPlane>("_camMinNearPlane")
        .Field<&FogMapMaker::_camMaxNearPlane>("_camMaxNearPlane")
        .Field<&FogMapMaker::_minCamHeightCfg>("_minCamHeightCfg")
        .Field<&FogMapMaker::_maxCamHeightCfg>("_maxCamHeightCfg")
        .Field<&FogMapMaker::_updateNearPlane>("_updateNearPlane");
}

// The request lives in Statics, so callers need no maker at hand; the constructor passes the same
// request to the base class.
void FogMapMaker::ForceRender(float delay) { Service<Statics>().request.Schedule(delay); }

// Reads the shader global and not `_fogMap`, so a texture that was taken but never rendered does
// not count as published.
Texture* FogMapMaker::PublishedMask() { return Service<ShaderGlobals>().values.GetTexture(FOG_MASK_TEX); }

FogMapMaker::FogMapMaker()
    : FootprintCamera({.keyword = "_HEIGHT_FOG_ON",
                       .open = Service<Statics>()._globalOpen,
                       .map = Service<Statics>()._fogMap,
                       .request = Service<Statics>().request}) {}

void FogMapMaker::OnStart() {
    SetUpCameras(BLACK, "CityFogMask");
    CreateFogMap();
}

void FogMapMaker::CreateFogMap() {
    Statics& statics = Service<Statics>();
    // A texture that exists is kept, so a new `_FogMapResolution` has no effect while the handle
    // is set.
    if (statics._fogMap) return;
    const int side = statics._FogMapResolution;
    statics._fogMap =
        Service<TemporaryTargets>().Take({side, side, TargetFormat::ColorAndDepth, TextureFilter::Bilinear});
}

void FogMapMaker::OnFrame() {
    if (_mainCamera && _updateNearPlane) updateCamNearPlane();
    FootprintCamera::OnFrame();
}

// With the default settings, a camera at height 55 has climbed 45 of 90, so the near plane lies at
// 0.3 + 0.5 * 119.7 = 60.15. Below height 10 it stays at 0.3, and above 100 at 120.
void FogMapMaker::updateCamNearPlane() {
    const float range = _maxCamHeightCfg - _minCamHeightCfg;
    const float climbed = std::min(std::max(_mainCamera->GetTransform().Position().y - _minCamHeightCfg, 0.0f), range);
    _mainCamera->nearClip = _camMinNearPlane + Clamp01(climbed / range) * (_camMaxNearPlane - _camMinNearPlane);
}

// Both globals come from the same camera, so the matrix fits the texture that shaders sample with
// it.
void FogMapMaker::PrepareRender(Camera& camera) {
    ValueBlock& globals = Service<ShaderGlobals>().values;
    globals.Set(CAMERA_MATRIX, camera.Projection() * camera.WorldToCamera());
    globals.Set(FOG_MASK_TEX, camera.targetTexture.Get());
}

void FogMapMaker::OnDestroy() {
    // The mask fog draws into what is published, and the pool is about to lend the texture to others.
    const Texture* map = Service<Statics>()._fogMap.Get();
    // A mask that something else published stays in place. The null test matters, because without
    // a map and without a published mask the two pointers would be equal.
    if (map && map == PublishedMask()) {
        Service<ShaderGlobals>().values.Set(FOG_MASK_TEX, static_cast<Texture*>(nullptr));
    }
    FootprintCamera::OnDestroy();
}

}  // namespace marchland
