/*
 * Publishes the UI, rotation and camera helpers to Lua as functions of one table, FunctionUtil,
 * and adds the RuntimeStats component as a class. The entries point straight at the C++ functions,
 * except ShotTexture2, which goes through a small adapter. Scripts depend on the quoted names, so
 * those must stay as they are even when a C++ function is renamed.
 */
#include "core/helpers/ui_helpers.h"

#include "bindings/families.h"
#include "cameras/screen_points.h"
#include "core/helpers/rotations.h"
#include "core/stats/runtime_stats.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/texture.h"
#include "platform/ui/widget.h"

namespace marchland {
namespace {

// Takes the widget by reference and hands its address on, since the helper wants a pointer. The
// callback is moved along with it.
Routine ShotTexture2(ui::Widget& widget, Callback<Texture2D&> callback) {
    return FunctionUtil::ShotTexture2(&widget, std::move(callback));
}

}  // namespace

void BindUiHelpers(lua::Binder& lua) {
    // Two C++ functions share the Lua name ConverToUIPoint, so their parameter lists have to stay
    // distinguishable.
    lua.Table("FunctionUtil")
        .Static<&FunctionUtil::ConverToUIPoint>("ConverToUIPoint", SceneType::NONE)
        .Static<&FunctionUtil::ConverToUIPointXYZ>("ConverToUIPoint")
        .Static<&FunctionUtil::ConverToUIPointNoGc>("ConverToUIPointNoGc", SceneType::NONE)
        .Static<&FunctionUtil::ConverToUIPoint3>("ConverToUIPoint3", SceneType::NONE)
        .Static<&FunctionUtil::ConverToUIPointByCam>("ConverToUIPointByCam")
        .Static<&FunctionUtil::GlobalToLocalNoGc>("GlobalToLocalNoGc")
        .Static<&FunctionUtil::UIGlobalToLocal>("UIGlobalToLocal")
        .Static<&FunctionUtil::UILocalToGlobal>("UILocalToGlobal")
        .Static<&FunctionUtil::GetStageTouchXY>("GetStageTouchXY")
        .Static<&FunctionUtil::QuaternionLerp>("QuaternionLerp")
        .Static<&FunctionUtil::QuaternionMulVector>("QuaternionMulVector")
        .Static<&FunctionUtil::QuaternionMul>("QuaternionMul")
        .Static<&FunctionUtil::QuaternionLookRotation>("QuaternionLookRotation")
        .Static<&FunctionUtil::TransformRotate>("TransformRotate")
        .Static<&FunctionUtil::GetObjDirection>("GetObjDirection")
        .Static<&FunctionUtil::LookAt>("LookAt")
        .Static<&FunctionUtil::SetCameraCullingMask>("SetCameraCullingMask")
        .Static<&FunctionUtil::ShotTexture>("ShotTexture")
        .Static<&ShotTexture2>("ShotTexture2")
        .Static<&FunctionUtil::ArrayToList>("ArrayToList");

    // Bound as a Component, so scripts also see it as one.
    lua.Class<RuntimeStats, Component>("RuntimeStats")
        .Field<&RuntimeStats::showTime>("showTime")
        .Method<&RuntimeStats::updateData>("updateData");
}

}  // namespace marchland
