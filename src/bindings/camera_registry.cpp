/*
 * Gives Lua the camera and world managers along with the scene type constants. Calls go straight
 * to the managers except where a small adapter changes the form of the arguments or results: a
 * Vector3 is cut down to two components, or a resulting point is split into three numbers. Where
 * several functions share a script name, the arguments tell them apart.
 */
#include "bindings/families.h"
#include "cameras/camera_manager.h"
#include "cameras/world_manager.h"
#include "platform/graphics/camera.h"
#include "platform/scene/scene_object.h"

namespace marchland {
namespace {

using Numbers = std::tuple<float, float, float>;

// Keeps the order x, y, z, so the point (1, 2, 3) comes back as the numbers 1, 2 and 3.
Numbers Apart(Vector3 point) { return {point.x, point.y, point.z}; }

// GetPlanePoint() works from two components, so z is dropped here.
Vector3 PlanePointOfVector3(CameraManager& cameras, Vector3 point) { return cameras.GetPlanePoint(Vector2(point)); }
// The last number is accepted and ignored, so a caller can pass all three components of a point:
// 100, 200, 7 asks for the plane point at (100, 200).
Numbers PlanePointNumbers(CameraManager& cameras, float x, float y, float) {
    return Apart(cameras.GetPlanePoint({x, y}));
}
Numbers MousePointNumbers(CameraManager& cameras) { return Apart(cameras.GetMousePlanePoint()); }
// Bound as GetPlaneCenterPoint2, because the vector form already has the plain name and neither
// takes arguments that could tell them apart.
Numbers CenterPointNumbers(CameraManager& cameras) { return Apart(cameras.GetPlaneCenterPoint()); }

}  // namespace

void BindCameraRegistry(lua::Binder& lua) {
    lua.Table("SceneType")
        .Constant("NONE", SceneType::NONE)
        .Constant("CITY", SceneType::CITY)
        .Constant("WORLD", SceneType::WORLD)
        .Constant("FIGHT", SceneType::FIGHT)
        .Constant("BATTLE", SceneType::BATTLE);

    // GetPlanePoint has four forms: the native one, one without arguments for the mouse, one for a
    // Vector3 and one for three numbers. The first three answer with a point, the last with three
    // numbers. GetMousePlanePoint gives numbers too, so its vector form is the GetPlanePoint
    // without arguments.
    lua.Class<CameraManager>("CameraManager")
        .Instance()
        .Method<&CameraManager::InitializeCamera>("InitializeCamera")
        .Method<&CameraManager::ActiveCamera>("ActiveCamera")
        .Method<&CameraManager::getCamera>("getCamera")
        .Method<&CameraManager::getCameraObject>("getCameraObject")
        .Method<&CameraManager::getActiveCamera>("getActiveCamera")
        .Method<&CameraManager::setStageCamera>("setStageCamera")
        .Method<&CameraManager::getStageCamera>("getStageCamera")
        .Method<&CameraManager::setCameraStack>("setCameraStack")
        .Method<&CameraManager::setStageCameraStack>("setStageCameraStack")
        .Method<&CameraManager::ClearCameraStack>("ClearCameraStack")
        .Method<&CameraManager::setStageCameraBase>("setStageCameraBase")
        .Method<&CameraManager::setStageCameraOverlay>("setStageCameraOverlay")
        .Method<&CameraManager::RegisterLuaCallback>("RegisterLuaCallback")
        .Method<&CameraManager::RegMoveLuaCallback>("RegMoveLuaCallback")
        .Method<&CameraManager::LockMove>("LockMove")
        .Method<&CameraManager::UnlockMove>("UnlockMove")
        .Method<&CameraManager::isLocked>("isLocked")
        .Method<&CameraManager::StopCameraMove>("StopCameraMove")
        .Method<&CameraManager::MoveCamera>("MoveCamera")
        .Method<&CameraManager::GetPlanePoint>("GetPlanePoint")
        .Method<&CameraManager::GetMousePlanePoint>("GetPlanePoint")
        .Method<&PlanePointOfVector3>("GetPlanePoint")
        .Method<&PlanePointNumbers>("GetPlanePoint")
        .Method<&MousePointNumbers>("GetMousePlanePoint")
        .Method<&CenterPointNumbers>("GetPlaneCenterPoint2")
        .Method<&CameraManager::GetPlaneCenterPoint>("GetPlaneCenterPoint")
        .Method<&CameraManager::GetCorners>("GetCorners")
        .Method<&CameraManager::OpenOrCloseShadow>("OpenOrCloseShadow");

    // IsInWorld and EnteringWorld have no setter, so scripts can read them but not assign them.
    lua.Class<WorldManager>("WorldManager")
        .Instance()
        .Property<&WorldManager::IsInWorld>("IsInWorld")
        .Property<&WorldManager::EnteringWorld>("EnteringWorld")
        .Method<&WorldManager::EnterWorld>("EnterWorld")
        .Method<&WorldManager::EnterSingleScene>("EnterSingleScene")
        .Method<&WorldManager::LoadSingleScene>("LoadSingleScene")
        .Method<&WorldManager::DisposeScene>("DisposeScene");
}

}  // namespace marchland
