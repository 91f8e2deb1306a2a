/*
 * Registers the scene camera classes with the Lua binder, so that scripts can reach their fields,
 * properties and methods under the names given here as strings. BindSceneCameras is the entry
 * point: it runs one helper each for the city, world and fight cameras, then binds the two smaller
 * classes itself. Where a C++ signature does not suit a script, a small free function stands in
 * front of the method and is bound in its place. Nothing here keeps state; the string names are
 * the contract with scripts, so changing one breaks the scripts that use it.
 */
#include "bindings/families.h"
#include "cameras/battle_camera.h"
#include "cameras/city_camera.h"
#include "cameras/city_fog_mask_camera.h"
#include "cameras/fight_camera.h"
#include "cameras/world_camera.h"
#include "platform/scene/scene_object.h"

namespace marchland {
namespace {

// Adapts a WorldCamera method that takes three floats and yields a vector, so that it yields three
// separate floats. The method is a template argument, so each use becomes a plain function the
// binder can take by address, as with MoveTo and GetMoveXYZ below.
template <auto Move>
std::tuple<float, float, float> MoveNumbers(WorldCamera& camera, float x, float y, float z) {
    // The camera method runs once and its result is kept, so reading three components does not
    // repeat a move. A result of (1, 2, 3) comes back as the tuple {1, 2, 3}.
    const Vector3 way = (camera.*Move)(x, y, z);
    return {way.x, way.y, way.z};
}

// Makes the position optional for scripts. A member pointer carries neither a default argument nor
// a choice between overloads, so the two ways of calling SetInBounds need a function that picks
// one at run time.
void SetInBoundsAt(CityCamera& camera, std::optional<Vector3> position) {
    // Having no position is different from having a zero one: an empty optional takes the call
    // without arguments, while (0, 0, 0) is passed on as a real position.
    position ? camera.SetInBounds(*position) : camera.SetInBounds();
}
// The same call for scripts that hold three loose numbers; it builds the vector for them. It is
// bound under the same script name as SetInBoundsAt, so the arguments decide which of the two
// runs.
void SetInBoundsAtNumbers(CityCamera& camera, float x, float y, float z) { camera.SetInBounds({x, y, z}); }

/// Scripts may pass a timer's parameter, which means nothing.
int FollowTouchPoint(lua_State* state) {
    // Only stack slot 1, the camera, is read, so whatever follows it is ignored. Returning 0
    // afterwards tells Lua that there are no results.
    lua::Get<CityCamera>(state, 1).FollowTouchPoint();
    return 0;
}

// Binds the click-type constants and the CityCamera class. It relies on FollowTouchPoint and the
// two SetInBounds adapters above, and binds the remaining methods directly.
void BindCityCamera(lua::Binder& lua) {
    using Click = CityCamera::CitySceneClickType;
    // The constants take their values from the C++ enum, so reordering the enum changes the
    // numbers but not the names that scripts use.
    lua.Table("CitySceneClickType")
        .Constant("building", Click::building)
        .Constant("ui", Click::ui)
        .Constant("other", Click::other)
        .Constant("max", Click::max);

    // Several script names differ from the members behind them: checkLimit is "CheckLimit",
    // moveSpeed is "MoveSpeed", moveSlow is "MoveSlowSpeed" and touchMoveSpeed is
    // "TouchMoveSpeed". Renaming a member therefore needs a change only in the template argument,
    // while the string must stay.
    lua.Class<CityCamera, Component>("CityCamera")
        .Field<&CityCamera::_initSize>("_initSize")
        .Field<&CityCamera::_maxH>("_maxH")
        .Field<&CityCamera::_maxSize>("_maxSize")
        .Field<&CityCamera::_maxW>("_maxW")
        .Field<&CityCamera::_minSize>("_minSize")
        .Field<&CityCamera::maxCameraLen>("maxCameraLen")
        .Field<&CityCamera::minCameraLen>("minCameraLen")
        .Field<&CityCamera::nCameraLen>("nCameraLen")
        .Field<&CityCamera::minMaxBoundScale>("minMaxBoundScale")
        .Field<&CityCamera::moveRect>("moveRect")
        .Field<&CityCamera::zeroX>("zeroX")
        .Field<&CityCamera::zeroY>("zeroY")
        .Field<&CityCamera::clickEvent>("clickEvent")
        .Field<&CityCamera::DragEvent>("DragEvent")
        .Field<&CityCamera::cameraMoveEvent>("cameraMoveEvent")
        .Field<&CityCamera::cameraSizeEvent>("cameraSizeEvent")
        .Field<&CityCamera::cameraSlowMoveEndEvent>("cameraSlowMoveEndEvent")
        .Field<&CityCamera::cameraFollowCallback>("cameraFollowCallback")
        .Field<&CityCamera::checkLimit>("CheckLimit")
        .Field<&CityCamera::moveSpeed>("MoveSpeed")
        .Field<&CityCamera::moveSlow>("MoveSlowSpeed")
        .Field<&CityCamera::touchMoveSpeed>("TouchMoveSpeed")
        .Property<&CityCamera::isTouchUINotBuilding>("isTouchUINotBuilding")
        .Method<&CityCamera::OnEnable>("OnEnable")
        .Method<&CityCamera::OnDisable>("OnDisable")
        .Method<&CityCamera::SetCamera>("SetCamera")
        .Method<&CityCamera::GetCamera>("GetCamera")
        .Method<&CityCamera::SwipEnd>("SwipEnd")
        .Method<&CityCamera::ClickCityObj>("ClickCityObj")
        .Method<&SetInBoundsAt>("SetInBounds")
        .Method<&SetInBoundsAtNumbers>("SetInBounds")
        .Method<&CityCamera::CheckIsOut>("CheckIsOut")
        .Method<&CityCamera::SetMapSize>("SetMapSize")
        .Method<&CityCamera::SetCameraCenter>("SetCameraCenter")
        .Method<&CityCamera::SetCameraPos>("SetCameraPos")
        .Method<&CityCamera::UpdateZoomPos>("UpdateZoomPos")
        .Method<&CityCamera::SetCameraLen>("SetCameraLen")
        .Method<&CityCamera::SetMoveType>("SetMoveType")
        .Method<&CityCamera::SetTouchCallback>("SetTouchCallback")
        .Method<&CityCamera::SetPinchSpd>("SetPinchSpd")
        .Method<&CityCamera::LockScale>("LockScale")
        .Method<&CityCamera::LockMove>("LockMove")
        .Method<&CityCamera::CameraStop>("CameraStop")
        .Method<&CityCamera::SetMoveBorder>("SetMoveBorder")
        .Method<&CityCamera::StartFollow>("StartFollow")
        .Method<&CityCamera::StopFollow>("StopFollow")
        .Method<&CityCamera::SetFollowCallback>("SetFollowCallback")
        .RawMethod("FollowTouchPoint", FollowTouchPoint)
        .Method<&CityCamera::getchiild>("getchiild");
}

// Binds WorldCamera. MoveTo and GetMoveXYZ go through MoveNumbers and so give three numbers, while
// TranslateXYZ is bound as it is and keeps its own return type.
void BindWorldCamera(lua::Binder& lua) {
    // isTouchUINotWorldObj is a property with a getter and no setter, unlike the plain fields
    // above it.
    lua.Class<WorldCamera, Component>("WorldCamera")
        .Field<&WorldCamera::_minFov>("_minFov")
        .Field<&WorldCamera::_maxFov>("_maxFov")
        .Field<&WorldCamera::_zoomPos>("_zoomPos")
        .Field<&WorldCamera::buildingTag>("buildingTag")
        .Field<&WorldCamera::xSen>("xSen")
        .Field<&WorldCamera::ySen>("ySen")
        .Property<&WorldCamera::isTouchUINotWorldObj>("isTouchUINotWorldObj")
        .Method<&WorldCamera::OnEnable>("OnEnable")
        .Method<&WorldCamera::OnDisable>("OnDisable")
        .Method<&WorldCamera::SetCamera>("SetCamera")
        .Method<&WorldCamera::GetCamera>("GetCamera")
        .Method<&WorldCamera::ShowLayer>("ShowLayer")
        .Method<&WorldCamera::HideLayer>("HideLayer")
        .Method<&WorldCamera::SetTouchCallback>("SetTouchCallback")
        .Method<&MoveNumbers<&WorldCamera::MoveTo>>("MoveTo")
        .Method<&MoveNumbers<&WorldCamera::GetMoveXYZ>>("GetMoveXYZ")
        .Method<&WorldCamera::TranslateXYZ>("TranslateXYZ")
        .Method<&WorldCamera::GetCorners>("GetCorners");
}

// Binds FightCamera, including second names for the same members and a field of view that is
// reached through accessors rather than as a field.
void BindFightCamera(lua::Binder& lua) {
    // "_minFov" and "minSize" both reach _minFov, and "_maxFov" and "maxSize" both reach _maxFov.
    // They are aliases, not separate limits: a value of 30 stored through one name is what the
    // other then reads.
    lua.Class<FightCamera, Component>("FightCamera")
        .Field<&FightCamera::_minFov>("_minFov")
        .Field<&FightCamera::_maxFov>("_maxFov")
        .Field<&FightCamera::_minFov>("minSize")
        .Field<&FightCamera::_maxFov>("maxSize")
        .Field<&FightCamera::checkLimit>("CheckLimit")
        .Field<&FightCamera::moveRate>("MoveParma")
        .Field<&FightCamera::_speed>("PinchParma")
        .Field<&FightCamera::_speedPC>("PinchParmaPC")
        .Property<&FightCamera::FieldOfView, &FightCamera::SetFieldOfView>("cameraFieldOfView")
        .Method<&FightCamera::OnEnable>("OnEnable")
        .Method<&FightCamera::OnDisable>("OnDisable")
        .Method<&FightCamera::SetCamera>("SetCamera")
        .Method<&FightCamera::GetCamera>("GetCamera")
        .Method<&FightCamera::StopMove>("StopMove")
        .Method<&FightCamera::resizeZoom>("resizeZoom")
        .Method<&FightCamera::SetPointCfg>("SetPointCfg")
        .Method<&FightCamera::GetCameraToMapPoint>("GetCameraToMapPoint")
        .Method<&FightCamera::CheckIsOut>("CheckIsOut")
        .Method<&FightCamera::SetTouchCallback>("SetTouchCallback")
        .Method<&FightCamera::ShowLayer>("ShowLayer")
        .Method<&FightCamera::HideLayer>("HideLayer");
}

}  // namespace

// The only function here visible outside the file, since the helpers sit in an unnamed namespace.
// A new camera class has to be bound from here, directly or through a helper, to become known to
// scripts.
void BindSceneCameras(lua::Binder& lua) {
    BindCityCamera(lua);
    BindWorldCamera(lua);
    BindFightCamera(lua);

    // TouchSceneObj, TouchScenePoint and DragEnd are bound as fields, not methods, so scripts
    // reach the members themselves by those names.
    lua.Class<BattleCamera, Component>("BattleCamera")
        .Field<&BattleCamera::rayDistance>("rayDistance")
        .Field<&BattleCamera::cameraDragSpeed>("cameraDragSpeed")
        .Field<&BattleCamera::clickLayer>("clickLayer")
        .Field<&BattleCamera::cameraBound>("cameraBound")
        .Field<&BattleCamera::TouchSceneObj>("TouchSceneObj")
        .Field<&BattleCamera::TouchScenePoint>("TouchScenePoint")
        .Field<&BattleCamera::DragEnd>("DragEnd")
        .Method<&BattleCamera::SetCamera>("SetCamera")
        .Method<&BattleCamera::GetCamera>("GetCamera")
        .Method<&BattleCamera::ShowLayer>("ShowLayer")
        .Method<&BattleCamera::HideLayer>("HideLayer")
        .Method<&BattleCamera::SetBound>("SetBound");

    // Both the _mipLv field and the SetMipLv method are exposed. Writing the field stores a value
    // without running the method.
    lua.Class<CityFogMaskCamera, Component>("CityFogMaskCamera")
        .Field<&CityFogMaskCamera::_mipLv>("_mipLv")
        .Method<&CityFogMaskCamera::SetMipLv>("SetMipLv")
        .Method<&CityFogMaskCamera::SetCityCamera>("SetCityCamera")
        .Method<&CityFogMaskCamera::SetMaskCamera>("SetMaskCamera")
        .Method<&CityFogMaskCamera::SetCameraRotDeg>("SetCameraRotDeg")
        .Method<&CityFogMaskCamera::SetCameraCullLayer>("SetCameraCullLayer");
}

}  // namespace marchland
