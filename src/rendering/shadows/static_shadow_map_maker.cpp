/*
 * Supplies what FootprintCamera leaves open for a depth map seen along the main light: the child
 * camera's angles, the texture, and the shader values of a render. OnStart turns the camera and
 * makes the texture. From then on the base class decides in each frame whether to move, resize or
 * render, and calls RefineFit when the view neither grows nor shrinks and PrepareRender just
 * before a render. The texture, the switch and the render request live in services, so the
 * components of this class share them.
 */
#include "rendering/shadows/static_shadow_map_maker.h"

#include "platform/base/work_ledger.h"
#include "platform/graphics/shader.h"
#include "platform/graphics/temporary_targets.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_table.h"
#include "rendering/vegetation/scene_tree_grass_manager.h"

namespace marchland {
namespace {

const ValueId BASE_BIAS("_SSMBaseBias");
const ValueId MAX_BIAS("_SSMMaxBias");
const ValueId CLIP_VALUE("_SSMClipValue");
const ValueId SHADOW_STRENGTH("_SSMShadowStrength");
const ValueId WORLD_TO_LIGHT("_SSMWorldToLightCamera");
const ValueId WORLD_TO_LIGHT_PROJECT("_SSMWorldToLightCameraProject");
const ValueId SHADOW_MAP_TEXTURE("_SSMShadowMapTexture");
const ValueId HALF_PIXEL_LENGTH("_SSMHalfPixelLength");
const ValueId CAMERA_DIR("_SSMCameraDir");
const ValueId CAMERA_WORLD_POS("_SSMCameraWorldPos");
const ValueId NEAR_PLANE("_SSMNearPlane");
const ValueId FAR_PLANE("_SSMFarPlane");

/// In world units: a margin that is too thin, and a distance from the middle that moving could not make use of.
constexpr float THIN_MARGIN = 1;
constexpr float NEARLY_CENTERED = 5;

}  // namespace

void StaticShadowMapMaker::Describe(TypeTable<StaticShadowMapMaker>& type) {
    type.Name("StaticShadowMapMaker")
        .Base<FootprintCamera>()
        .Field<&StaticShadowMapMaker::_mainDirLight>("_mainDirLight")
        .Field<&StaticShadowMapMaker::_mainDirLightAngle>("_mainDirLightAngle")
        .Field<&StaticShadowMapMaker::_dirLightCameraHeight>("_dirLightCameraHeight")
        .Field<&StaticShadowMapMaker::_stg>("_stg")
        .Field<&StaticShadowMapMaker::_baseBias>("_baseBias")
        .Field<&StaticShadowMapMaker::_maxBias>("_maxBias")
        .Field<&StaticShadowMapMaker::_cutOff>("_cutOff")
        .Field<&StaticShadowMapMaker::_shadowStrength>("_shadowStrength");
}

void StaticShadowMapMaker::ForceRender(float delay) { Service<ShadowMapRequest>().Schedule(delay); }

// The base class keeps references to the switch, the texture handle and the request, not copies. A
// change of _globalOpen thus takes effect at the next OnFrame, and a texture that another
// component makes later is seen too.
StaticShadowMapMaker::StaticShadowMapMaker()
    : FootprintCamera({.keyword = "_STATIC_SHADOWMAP_ON",
                       .open = Service<Statics>()._globalOpen,
                       .map = Service<Statics>()._staticShadowMap,
                       .request = Service<ShadowMapRequest>()}) {}

void StaticShadowMapMaker::OnStart() {
    if (Camera* camera = SetUpCameras(WHITE, "StaticShadowMapCaster")) {
        camera->GetTransform().SetLocalAngles(_mainDirLight ? _mainDirLight->GetTransform().LocalAngles()
                                                            : _mainDirLightAngle);
    }
    if (!_stg) _stg = Service<Scene>().FindFirst<SceneTreeGrassManager>();
    KRVTCreateShadowMap();
}

void StaticShadowMapMaker::KRVTCreateShadowMap() {
    Statics& statics = Service<Statics>();
    // A second component finds the first one's texture here and takes no other.
    if (statics._staticShadowMap || !statics._globalOpen) return;
    const int side = statics._shadowResolution;
    statics._staticShadowMap =
        Service<TemporaryTargets>().Take({side, side, TargetFormat::Depth, TextureFilter::Point});
}

// A footprint that barely fits would leave the map, and cost a render, with every small move.
Fit StaticShadowMapMaker::RefineFit(const Camera& camera, const ViewFitting& fitting, float over) const {
    // With a size of 50 and the farthest corner at 49.6, over is -0.4, which is within the margin
    // of 1. If the camera also stands less than 5 from its centred position, moving would gain
    // little, so the view is widened. An exactly level camera has no finite centred position; the
    // comparison is then false and the size stays.
    const bool cramped = over > -THIN_MARGIN &&
                         glm::distance(camera.GetTransform().Position(), CenteredPosition(camera)) < NEARLY_CENTERED;
    const Fit fit = cramped ? fitting.Widen(camera.orthographicSize) : Fit{camera.orthographicSize};
    if (fit.result == FitResult::Resized) Console::Info("<<<出发static render");
    return fit;
}

void StaticShadowMapMaker::PrepareRender(Camera& camera) {
    const TimedPart timing(WorkPart::Shadows);
    ValueBlock& globals = Service<ShaderGlobals>().values;
    globals.Set(BASE_BIAS, _baseBias);
    globals.Set(MAX_BIAS, _maxBias);
    globals.Set(CLIP_VALUE, _cutOff);
    globals.Set(SHADOW_STRENGTH, _shadowStrength);
    globals.Set(WORLD_TO_LIGHT, camera.WorldToCamera());
    globals.Set(WORLD_TO_LIGHT_PROJECT, camera.Projection() * camera.WorldToCamera());
    // KRVTCameraRender assigns the target before it calls this method. In the other order the
    // shaders would get the previous target, or none.
    globals.Set(SHADOW_MAP_TEXTURE, camera.targetTexture.Get());
    globals.Set(HALF_PIXEL_LENGTH, camera.orthographicSize * 0.5f / static_cast<float>(camera.PixelWidth()));
    globals.Set(CAMERA_DIR, Vector4(camera.GetTransform().Forward(), 0));
    globals.Set(CAMERA_WORLD_POS, Vector4(camera.GetTransform().Position(), 0));
    globals.Set(NEAR_PLANE, camera.nearClip);
    globals.Set(FAR_PLANE, camera.farClip);
    // The vegetation gets the camera once its position, size and target are settled, and before
    // KRVTCameraRender calls Render.
    if (_stg) _stg->TreeGrassRender(&camera);
}

}  // namespace marchland
