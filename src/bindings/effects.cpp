/*
 * Registers the screen blur, the turning components, terrain tags and trails with Lua.
 * BindEffects() runs the two local helpers and then binds the remaining classes itself. The
 * classes name Component or Renderer as their base, although BindAll() runs the families that
 * describe those two, BindScene() and BindGraphics(), after this one.
 */
#include "bindings/families.h"
#include "platform/graphics/material.h"
#include "platform/graphics/render_texture.h"
#include "platform/graphics/trail_renderer.h"
#include "platform/scene/transform.h"
#include "rendering/effects/look_at_smooth.h"
#include "rendering/effects/look_stare.h"
#include "rendering/effects/screen_blur_effect.h"
#include "rendering/effects/terrain_tag.h"

namespace marchland {
namespace {

// Each list of template arguments gives a function with fixed parameters and its own address,
// which the binder can take as a separate form. LookAt<Vector3> passes on one point, while
// LookAt<float, float, float> passes on three numbers such as 1, 2, 3.
template <class... Point>
void LookAt(LookAtSmooth& turner, Point... point) {
    turner.LookAt(point...);
}

void BindBlur(lua::Binder& lua) {
    lua.Table("BlurType").Constant("Normal", BlurType::Normal).Constant("ScreenShot", BlurType::ScreenShot);
    // A script creates this without arguments and then fills in the fields one by one.
    lua.Class<BlurData>("BlurData")
        .New<>()
        .Field<&BlurData::blur_size>("blur_size")
        .Field<&BlurData::blur_iteration>("blur_iteration")
        .Field<&BlurData::blur_down_sample>("blur_down_sample")
        .Field<&BlurData::blur_spread>("blur_spread");
    // The three settings bound as properties run their setters when a script assigns them, while
    // blur_mat and the two render fields are written directly. Turning a property into a plain
    // field would bypass its setter.
    lua.Class<ScreenBlurEffect, Component>("ScreenBlurEffect")
        .Field<&ScreenBlurEffect::blur_mat>("blur_mat")
        .Property<&ScreenBlurEffect::Iterations, &ScreenBlurEffect::SetIterations>("blur_iteration")
        .Property<&ScreenBlurEffect::Spread, &ScreenBlurEffect::SetSpread>("blur_spread")
        .Property<&ScreenBlurEffect::DownSample, &ScreenBlurEffect::SetDownSample>("blur_down_sample")
        .Field<&ScreenBlurEffect::render_blur_effect>("render_blur_effect")
        .Field<&ScreenBlurEffect::render_blur_screenShot>("render_blur_screenShot")
        .Method<&ScreenBlurEffect::EnableBlurRender>("EnableBlurRender")
        .Method<&ScreenBlurEffect::EnableBlurRenderCapture>("EnableBlurRenderCapture")
        .Method<&ScreenBlurEffect::CaptureBlur>("CaptureBlur")
        .Method<&ScreenBlurEffect::DisabledBlurRender>("DisabledBlurRender");
}

void BindTurners(lua::Binder& lua) {
    lua.Class<LookAtSmooth, Component>("LookAtSmooth")
        .Method<&LookAt<Vector3>>("LookAt")
        .Method<&LookAt<float, float, float>>("LookAt")
        .Method<&LookAtSmooth::StopLookAt>("StopLookAt")
        .Method<&LookAtSmooth::SetRotateSpeed>("SetRotateSpeed");

    lua.Table("LookStareType").Constant("lockY", LookStareType::lockY).Constant("onlyY", LookStareType::onlyY);
    // LookType and lookType reach the same member, so a value written through one name is read
    // back through the other. The constants for it are in the LookStareType table above.
    lua.Class<LookStare, Component>("LookStare")
        .Field<&LookStare::target>("Target")
        .Field<&LookStare::maxAngle>("MaxAngle")
        .Field<&LookStare::minAngle>("MinAngle")
        .Field<&LookStare::speed>("Speed")
        .Field<&LookStare::lookType>("LookType")
        .Field<&LookStare::lookType>("lookType")
        .Field<&LookStare::isReseting>("IsReseting")
        .Method<&LookStare::Reset>("Reset");
}

}  // namespace

void BindEffects(lua::Binder& lua) {
    BindBlur(lua);
    BindTurners(lua);
    // Both names stand for one member; renaming either breaks the scripts that use it.
    lua.Class<TerrainTag, Component>("TerrainTag")
        .Field<&TerrainTag::_terrainTag>("_terrainTag")
        .Field<&TerrainTag::_terrainTag>("TagName");
    // Members of Renderer, such as its materials, are bound with that class in BindGraphics() and
    // are not repeated here.
    lua.Class<TrailRenderer, Renderer>("TrailRenderer")
        .Field<&TrailRenderer::time>("time")
        .Field<&TrailRenderer::widthMultiplier>("widthMultiplier")
        .Field<&TrailRenderer::startColor>("startColor")
        .Field<&TrailRenderer::endColor>("endColor")
        .Method<&TrailRenderer::Clear>("Clear");
}

}  // namespace marchland
