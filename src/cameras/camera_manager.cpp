/*
 * Builds the cameras for city, world, fight and battle, and decides which one draws and carries
 * the UI camera on its stack. InitializeCamera() has to run before ActiveCamera() can find a
 * camera to switch on. The UI camera arrives separately, through an event of the stage, so
 * stacking happens from both sides and waits until both cameras are known. Touches travel the
 * other way, from the scene cameras through this class to callbacks that scripts register. Ground
 * picks use whichever camera was activated last.
 */
#include "cameras/camera_manager.h"

#include "cameras/battle_camera.h"
#include "cameras/city_camera.h"
#include "cameras/fight_camera.h"
#include "cameras/world_camera.h"
#include "platform/device/input.h"
#include "platform/graphics/light.h"
#include "platform/media/audio_listener.h"
#include "platform/scene/scene.h"
#include "platform/ui/stage.h"

namespace marchland {
namespace {

constexpr SceneType SCENE_TYPES[] = {SceneType::CITY, SceneType::WORLD, SceneType::FIGHT, SceneType::BATTLE};

/// All layers but those of the other scenes, of the UI, and of what no scene camera shows.
LayerMask CullingMask(std::string_view ownLayer) {
    // Collects what to hide and inverts it at the end, so a layer not named here stays visible to
    // all scene cameras.
    LayerMask hidden = 0;
    for (const char* name : {"World", "City", "Fight", "Battle", "UI", "VUI", "Hidden VUI", "CityFogMask", "NoShow"}) {
        if (name != ownLayer) hidden |= LayerBit(name);
    }
    // These two layers belong to the world scene but don't carry its name, so they need a rule of
    // their own.
    if (ownLayer != "World") hidden |= LayerBit("WorldLine") | LayerBit("WorldRect");
    return ~hidden;
}

/// On an inactive object that is named after the scene's layer.
Camera& NewCamera(SceneObject& root, const std::string& layer, Vector3 position, Vector3 angles) {
    SceneObject& object = SceneObject::New(layer + "Camera", &root.GetTransform());
    // Switched off before any component is added, so that the components are set up by the time
    // the object first becomes active.
    object.SetActive(false);
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalAngles(angles);
    Camera& camera = object.AddComponent<Camera>();
    camera.clearMode = ClearMode::SolidColor;
    camera.backgroundColor = {};
    camera.cullingMask = CullingMask(layer);
    return camera;
}

void UsePostProcessing(Camera& camera) {
    camera.GetSceneObject().GetOrAddComponent<CameraData>().postProcessing = true;
}

template <class T>
T& Serve(Camera& camera) {
    T& component = camera.GetSceneObject().AddComponent<T>();
    // Done while the object is still inactive, so the component knows its camera before its first
    // frame.
    component.SetCamera(&camera);
    return component;
}

WorldCamera& NewWorldCamera(SceneObject& root) {
    Camera& camera = NewCamera(root, "World", {0, 14, 0}, {40, 45, 0});
    camera.fieldOfView = 33;
    camera.allowHdr = true;
    UsePostProcessing(camera);
    return Serve<WorldCamera>(camera);
}

CityCamera& NewCityCamera(SceneObject& root) {
    Camera& camera = NewCamera(root, "City", {-1000, 0, -1000}, {45, 0, 0});
    camera.GetSceneObject().AddComponent<AudioListener>();
    camera.fieldOfView = 20;
    camera.farClip = 7000;
    UsePostProcessing(camera);
    return Serve<CityCamera>(camera);
}

FightCamera& NewFightCamera(SceneObject& root) {
    Camera& camera = NewCamera(root, "Fight", {24, 15, 17.87f}, {30, 90, 0});
    camera.fieldOfView = 7;
    // Replaces the solid colour that NewCamera() sets.
    camera.clearMode = ClearMode::Skybox;
    UsePostProcessing(camera);
    return Serve<FightCamera>(camera);
}

BattleCamera& NewBattleCamera(SceneObject& root) {
    // The pitch of 90 degrees points the camera straight down, which BattleCamera's bounds
    // arithmetic relies on.
    Camera& camera = NewCamera(root, "Battle", {0, 21.45f, 0}, {90, 0, 0});
    camera.orthographic = true;
    camera.orthographicSize = 300;
    return Serve<BattleCamera>(camera);
}

Vector3 GroundPoint(const Ray& ray) {
    // A ray that misses gives the origin, which callers can't tell from a real hit there. Setting
    // y to 0 below removes any rounding left by the intersection.
    const Vector3 point = Plane().Intersect(ray).value_or(Vector3());
    return {point.x, 0, point.z};
}

}  // namespace

// Listens from construction on, so a stage camera made before InitializeCamera() is stored and
// gets stacked at the first activation.
CameraManager::CameraManager()
    : _stageCameraCreated(Service<ui::StageHooks>().cameraCreated.Subscribe(
          [this](Camera& camera, const std::string& sceneName) { setStageCamera(&camera, sceneName); })) {}

void CameraManager::InitializeCamera() {
    SceneObject& root = SceneObject::New("Camera");
    root.KeepAcrossScenes();
    WorldCamera& world = NewWorldCamera(root);
    CityCamera& city = NewCityCamera(root);
    FightCamera& fight = NewFightCamera(root);
    // The order must follow the SceneType values from CITY on, because Served() uses them as an
    // index. It differs from the order in which the cameras are built.
    _cameras = {&city, &world, &fight, &NewBattleCamera(root)};

    // The lambdas look up the members when they are called, so scripts may register or replace
    // callbacks after the cameras exist. Handing over the callbacks themselves would fix their
    // present values.
    world.SetTouchCallback([this] { _touchBeginCallback(); }, [this] { _touchDownCallback(); },
                           [this] { _touchMoveCallback(); }, [this] { _moveBeginCallback(); },
                           [this](float x, float y) { _moveEndCallback(x, y); },
                           [this](float value) { _scaleWorldCallBack(value); });
    city.SetTouchCallback([this] { TouchPoint(); });
    fight.SetTouchCallback([this] { TouchPoint(); });
}

// Counts from CITY, so CITY gives slot 0 and BATTLE slot 3. This needs the four values to be
// consecutive. The result is also null for a slot that holds no camera, as before
// InitializeCamera().
SceneCamera* CameraManager::Served(SceneType sceneType) const {
    if (sceneType < SceneType::CITY || sceneType > SceneType::BATTLE) return nullptr;
    return _cameras[static_cast<int>(sceneType) - static_cast<int>(SceneType::CITY)].Get();
}

Camera* CameraManager::getCamera(SceneType sceneType) const {
    const SceneCamera* served = Served(sceneType);
    return served ? served->GetCamera() : nullptr;
}

SceneObject* CameraManager::getCameraObject(SceneType sceneType) const {
    const SceneCamera* served = Served(sceneType);
    return served ? &served->GetSceneObject() : nullptr;
}

void CameraManager::ActiveCamera(SceneType sceneType) {
    // Before the stacks are emptied: a stage that is only made now reports its camera, which is then stacked.
    ui::Stage& stage = Service<ui::Stage>();
    for (const SceneType type : SCENE_TYPES) {
        if (Camera* camera = getCamera(type)) camera->stack.clear();
    }
    // The new camera goes on before the others go off, so a change between two scenes has no
    // moment without a camera.
    if (SceneObject* object = getCameraObject(sceneType)) {
        object->SetActive(true);
        _activeCamera = getCamera(sceneType);
    }
    for (const SceneType type : SCENE_TYPES) {
        if (SceneObject* object = getCameraObject(type); object && type != sceneType) object->SetActive(false);
    }
    // After a value outside the four this is still the previous camera, whose object is now off.
    stage.hitTestCamera = _activeCamera;
    // The stacks were emptied above, so this leaves the UI camera on the active one once and not
    // twice.
    setCameraStack();
}

void CameraManager::setStageCamera(Camera* camera, const std::string& sceneName) {
    _stageCamera = camera;
    // A camera held back here is still stored, and the next ActiveCamera() stacks it.
    if (sceneName != "1000") setCameraStack();
}

void CameraManager::setCameraStack() {
    if (_stageCamera && _activeCamera) StackStageCameraOn(*_activeCamera);
}

void CameraManager::setStageCameraStack(Camera& camera) {
    if (!_stageCamera) return;
    // Empties the active camera's stack too, so the UI isn't drawn by both. The active camera
    // itself doesn't change, and picks still go through it.
    ClearCameraStack(&camera);
    if (auto* data = _stageCamera->GetSceneObject().GetComponent<CameraData>()) data->requiresDepthTexture = false;
    StackStageCameraOn(camera);
}

// Callers check beforehand that there is a stage camera. It is made an overlay first, since a base
// camera can't be drawn as part of another's stack.
void CameraManager::StackStageCameraOn(Camera& camera) {
    setStageCameraOverlay();
    // The UI cameras of earlier scenes.
    std::erase(camera.stack, nullptr);
    camera.stack.push_back(_stageCamera);
}

void CameraManager::ClearCameraStack(Camera* camera) {
    if (_activeCamera) _activeCamera->stack.clear();
    if (camera) camera->stack.clear();
}

void CameraManager::setStageCameraBase() {
    if (_stageCamera) _stageCamera->renderType = CameraRenderType::Base;
}

void CameraManager::setStageCameraOverlay() {
    if (_stageCamera) _stageCamera->renderType = CameraRenderType::Overlay;
}

void CameraManager::RegMoveLuaCallback(Callback<> beginCallback, Callback<> downCallback, Callback<> moveCallback,
                                       Callback<> moveBeginCallback, Callback<float, float> moveEndCallback,
                                       Callback<float> scaleWorldCallBack) {
    _touchBeginCallback = std::move(beginCallback);
    _touchDownCallback = std::move(downCallback);
    _touchMoveCallback = std::move(moveCallback);
    _moveBeginCallback = std::move(moveBeginCallback);
    _moveEndCallback = std::move(moveEndCallback);
    _scaleWorldCallBack = std::move(scaleWorldCallBack);
}

// Takes the pointer's position at the moment of the call and runs it through the active camera. A
// miss is reported as 0, 0, 0.
void CameraManager::TouchPoint() {
    const Vector3 point = GetMousePlanePoint();
    _touchLuaCalback(point.x, point.y, point.z);
}

void CameraManager::StopCameraMove() {
    // The cast relies on InitializeCamera() putting a FightCamera in this slot.
    if (auto* fight = static_cast<FightCamera*>(Served(SceneType::FIGHT))) fight->StopMove();
}

Vector3 CameraManager::GetPlanePoint(Vector2 screenPoint) const {
    return _activeCamera ? GroundPoint(_activeCamera->ScreenPointToRay(screenPoint)) : Vector3();
}

Vector3 CameraManager::GetMousePlanePoint() const { return GetPlanePoint(Service<Input>().PointerPosition()); }

// The middle of the viewport is (0.5, 0.5) at any resolution, so no screen size is needed.
Vector3 CameraManager::GetPlaneCenterPoint() const {
    return _activeCamera ? GroundPoint(_activeCamera->ViewportPointToRay({0.5f, 0.5f})) : Vector3();
}

std::optional<Footprint> CameraManager::GetCorners() const {
    // Asks the world camera even while another one is active, unlike the picks above.
    const SceneCamera* world = Served(SceneType::WORLD);
    return world ? world->GroundFootprint() : std::nullopt;
}

void CameraManager::OpenOrCloseShadow(bool val) {
    // Inactive lights are included so that they have the right setting when switched on later. A
    // light created afterwards isn't touched until the next call.
    for (Light* light : Service<Scene>().FindAll<Light>(Inactive::Include)) {
        if (light->GetSceneObject().name == "Directional Light") {
            light->shadows = val ? LightShadows::Hard : LightShadows::None;
        }
    }
}

}  // namespace marchland
