/*
 * Binds the classes behind static shadow maps, fog maps and fog volumes for Lua. Base classes are
 * bound with the members they share, and each derived class names its base and adds only its own.
 * BindShadowsAndFog runs the two helpers, first the cameras that render maps and then the fog
 * volumes with their manager. Values kept per class rather than per object are bound from a nested
 * Statics type.
 */
#include "bindings/families.h"
#include "bindings/scene_singleton_class.h"
#include "platform/graphics/material.h"
#include "rendering/fog/fog_map_maker.h"
#include "rendering/fog/fog_volumes.h"
#include "rendering/fog/render_data_manager.h"
#include "rendering/shadows/static_shadow_map_maker.h"
#include "rendering/vegetation/scene_tree_grass_manager.h"

namespace marchland {
namespace {

// Binds FootprintCamera first and then the two map makers that name it as their base, so the base
// is already registered when they refer to it. Keep that order when adding another maker.
void BindFootprintCameras(lua::Binder& lua) {
    // These settings are common to both map makers and are listed just here. A member moved from a
    // derived class into this one should have its binding moved too.
    lua.Class<FootprintCamera, Component>("FootprintCamera")
        .Field<&FootprintCamera::_mainCamera>("_mainCamera")
        .Field<&FootprintCamera::_sceneType>("_sceneType")
        .Field<&FootprintCamera::_nearCamPlane>("_nearCamPlane")
        .Field<&FootprintCamera::_farCamPlane>("_farCamPlane")
        .Field<&FootprintCamera::_defaultCamSize>("_defaultCamSize")
        .Field<&FootprintCamera::_floorHeight>("_floorHeight")
        .Field<&FootprintCamera::_maxUpdateCamSize>("_maxUpdateCamSize")
        .Field<&FootprintCamera::_minUpdateCamSize>("_minUpdateCamSize")
        .Field<&FootprintCamera::_updateCamSizeUnit>("_updateCamSizeUnit")
        .Field<&FootprintCamera::_maxCamHeight>("_maxCamHeight")
        .Field<&FootprintCamera::_camSizeUpdateRenderTimeDelay>("_camSizeUpdateRenderTimeDelay");

    // Two kinds of state meet here. The entries from Statics, such as the shadow map and its
    // resolution, are shared by the whole class, while the light, bias and strength fields belong
    // to one object. ForceRender is bound with Static, so scripts call it without an object.
    lua.Class<StaticShadowMapMaker, FootprintCamera>("StaticShadowMapMaker")
        .Static<&StaticShadowMapMaker::ForceRender>("ForceRender")
        .StaticField<&StaticShadowMapMaker::Statics::_globalOpen>("_globalOpen")
        .StaticField<&StaticShadowMapMaker::Statics::_staticShadowMap>("_staticShadowMap")
        .StaticField<&StaticShadowMapMaker::Statics::_shadowResolution>("_shadowResolution")
        .Field<&StaticShadowMapMaker::_mainDirLight>("_mainDirLight")
        .Field<&StaticShadowMapMaker::_mainDirLightAngle>("_mainDirLightAngle")
        .Field<&StaticShadowMapMaker::_dirLightCameraHeight>("_dirLightCameraHeight")
        .Field<&StaticShadowMapMaker::_stg>("_stg")
        .Field<&StaticShadowMapMaker::_baseBias>("_baseBias")
        .Field<&StaticShadowMapMaker::_maxBias>("_maxBias")
        .Field<&StaticShadowMapMaker::_cutOff>("_cutOff")
        .Field<&StaticShadowMapMaker::_shadowStrength>("_shadowStrength");

    // Follows the same layout as the shadow map maker: a static ForceRender, shared values from
    // Statics, then fields of the single object. The script names "ForceRender" and "_globalOpen"
    // occur on both classes, so a script has to name the class it means.
    lua.Class<FogMapMaker, FootprintCamera>("FogMapMaker")
        .Static<&FogMapMaker::ForceRender>("ForceRender")
        .StaticField<&FogMapMaker::Statics::_globalOpen>("_globalOpen")
        .StaticField<&FogMapMaker::Statics::_fogMap>("_fogMap")
        .StaticField<&FogMapMaker::Statics::_FogMapResolution>("_FogMapResolution")
        .Field<&FogMapMaker::_fogCameraHeight>("_fogCameraHeight")
        .Field<&FogMapMaker::_camMinNearPlane>("_camMinNearPlane")
        .Field<&FogMapMaker::_camMaxNearPlane>("_camMaxNearPlane")
        .Field<&FogMapMaker::_minCamHeightCfg>("_minCamHeightCfg")
        .Field<&FogMapMaker::_maxCamHeightCfg>("_maxCamHeightCfg")
        .Field<&FogMapMaker::_updateNearPlane>("_updateNearPlane");
}

// Binds the fog volumes from base to derived, then the manager. FogVolume comes before the two
// classes that extend it.
void BindFogPasses(lua::Binder& lua) {
    // The switch, start height, intensity and colour are bound once here for both kinds of fog
    // below.
    lua.Class<FogVolume, VolumeComponent>("FogVolume")
        .Field<&FogVolume::EnableEffect>("EnableEffect")
        .Field<&FogVolume::FogStartHeight>("FogStartHeight")
        .Field<&FogVolume::FogIntensity>("FogIntensity")
        .Field<&FogVolume::FogColor>("FogColor");

    // Adds four fields to those of FogVolume. FogHeight is a separate member from the base's
    // FogStartHeight, so setting one leaves the other as it was.
    lua.Class<HeightFogVolume, FogVolume>("HeightFogVolume")
        .Field<&HeightFogVolume::FogHeight>("FogHeight")
        .Field<&HeightFogVolume::BlurEdge>("BlurEdge")
        .Field<&HeightFogVolume::FogA>("FogA")
        .Field<&HeightFogVolume::FogFeq>("FogFeq");

    // FogEndHeight is bound here, while its counterpart FogStartHeight comes from the base; a
    // script that sets a height range writes one member of each class.
    lua.Class<CityMaskFogVolume, FogVolume>("CityMaskFogVolume")
        .Field<&CityMaskFogVolume::FogEndHeight>("FogEndHeight")
        .Field<&CityMaskFogVolume::FogNoiseAmount>("FogNoiseAmount")
        .Field<&CityMaskFogVolume::FogSpeedX>("FogSpeedX")
        .Field<&CityMaskFogVolume::FogSpeedZ>("FogSpeedZ")
        .Field<&CityMaskFogVolume::FogNoiseSize>("FogNoiseSize")
        .Field<&CityMaskFogVolume::FogUpColor>("FogUpColor")
        .Field<&CityMaskFogVolume::FogBlinkColor>("FogBlinkColor")
        .Field<&CityMaskFogVolume::BlinkSpd>("BlinkSpd");

    // SceneSingletonClass has already added Instance and Persistent by the time it returns the
    // builder, so neither is repeated in this chain. Only what is particular to this manager
    // follows.
    SceneSingletonClass<RenderDataManager>(lua, "RenderDataManager")
        .Field<&RenderDataManager::rendererDataList>("rendererDataList")
        .Method<&RenderDataManager::ActiveFog>("ActiveFog")
        .Method<&RenderDataManager::ActiveFeature>("ActiveFeature")
        .Method<&RenderDataManager::SetHFogMat>("SetHFogMat");
}

}  // namespace

// The sole function with external linkage here. The two helpers do not depend on each other; the
// order that matters is the one inside each of them, where bases precede derived classes.
void BindShadowsAndFog(lua::Binder& lua) {
    BindFootprintCameras(lua);
    BindFogPasses(lua);
}

}  // namespace marchland
