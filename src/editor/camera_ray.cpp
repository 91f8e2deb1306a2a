#include "editor/camera_ray.h"

#include <algorithm>

#include <glm/ext/matrix_clip_space.hpp>

#include "editor/editor_manager.h"
#include "editor/editor_start.h"
#include "editor/pos_panel.h"
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/device/input.h"
#include "platform/graphics/camera.h"
#include "platform/scene/clock.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_table.h"
#include "platform/ui/stage.h"

namespace marchland::editor {
namespace {

constexpr float START_HEIGHT = 20;
constexpr float DEFAULT_MIN_FOV = 10;
constexpr float WHEEL_SPEED = -150;
constexpr float ZOOM_EASING = 10;
constexpr float ORTHO_DRAG_SPEED = 0.03f;
constexpr float DRAG_SPEED = 1 / 0.56f;
constexpr float UNITS_PER_PIXEL = 0.01f;

bool IsNegligible(Vector3 offset) { return glm::dot(offset, offset) < 1e-10f; }
Vector3 Pointer() { return {Service<Input>().PointerPosition(), 0}; }

void FollowWithPanel() { EditorStart::InScene().PosPanel->updatePos(); }

}  // namespace

void CameraRay::Describe(TypeTable<CameraRay>& type) {
    type.Name("CameraRay")
        .Field<&CameraRay::minFov>("minFov")
        .Field<&CameraRay::maxFov>("maxFov")
        .Field<&CameraRay::zoomPos>("zoomPos")
        .Field<&CameraRay::cube>("cube")
        .Field<&CameraRay::distance>("distance")
        .Field<&CameraRay::scrollspeed>("scrollspeed")
        .Field<&CameraRay::rotateSpeed>("rotateSpeed");
}

CameraRay& CameraRay::Main() {
    const Camera* camera = Camera::Main();
    if (!camera) Fail("the editor's scene has no main camera");
    return camera->GetSceneObject().RequireComponent<CameraRay>();
}

void CameraRay::OnStart() {
    cam = Camera::Main();
    Console::Info("cam====" + FormatFloat(cam->fieldOfView));
    const SceneObject* second = Service<Scene>().FindWithTag("ShowTag1");
    if (!second) Fail("the editor's scene has no object tagged \"ShowTag1\"");
    cam2 = &second->RequireComponent<Camera>();
    for (Camera* camera : Cameras()) {
        camera->GetTransform().SetPosition({-EditorManager::OFFCET, START_HEIGHT, -EditorManager::OFFCET});
    }
    StartRoutine(DelayedAction());
}

Routine CameraRay::DelayedAction() {
    co_await Seconds(1);
    Camera& uiCamera = Service<ui::Stage>().UiCamera();
    uiCamera.renderType = CameraRenderType::Overlay;
    cam->stack.emplace_back(&uiCamera);
}

void CameraRay::OnFrame() {
    // A release counts wherever it happens; else the brush would go on painting once the pointer left the UI.
    const Input& input = Service<Input>();
    isMouseDown &= input.IsHeld(PointerButton::Left);
    isRightDown &= input.IsHeld(PointerButton::Right);
    if (!EditorManager::Instance().isCheckMouse || Service<ui::Stage>().IsTouchOnUi()) return;

    if (minFov == DEFAULT_MIN_FOV) Console::Info("11111111111");
    ReadButtons();
    if (isRightDown) Paint();
    if (cam->orthographic) {
        CalHeightByOrtho();
        if (isMouseDown) MoveByOrtho(startPos - Pointer());
        return;
    }
    CalHeightByPerspective();
    if (!isMouseDown) return;
    MoveByPerspective(startPos - Pointer());
    FollowWithPanel();
}

void CameraRay::ReadButtons() {
    const Input& input = Service<Input>();
    if (input.WentDown(PointerButton::Left)) {
        isMouseDown = true;
        startPos = Pointer();
    }
    if (input.WentDown(PointerButton::Right)) isRightDown = true;
}

void CameraRay::Paint() const {
    Vector3 hit;
    if (!GetRayPlaneIntersection(cam2->ScreenPointToRay(Pointer()), hit)) return;
    EditorManager& editor = EditorManager::Instance();
    if (editor.showType == LayerKind::Big) hit /= BIG_CELL_SIDE;
    editor.darwQuads(FloorToInt(hit.x), FloorToInt(hit.z));
}

bool CameraRay::GetRayPlaneIntersection(const Ray& ray, Vector3& intersection) const {
    const std::optional<Vector3> hit = _plane.Intersect(ray);
    intersection = hit.value_or(Vector3());
    return hit.has_value();
}

bool CameraRay::GetCorners(Footprint& corners) const { return PickFootprint(*cam, _plane, corners = {}); }
bool CameraRay::GetCorners2(Footprint& corners) const { return PickFootprint(*cam2, _plane, corners = {}); }

Vector3 CameraRay::ViewCentre() const {
    Vector3 centre;
    GetRayPlaneIntersection(cam->ViewportPointToRay({0.5f, 0.5f}), centre);
    return centre;
}

void CameraRay::CalHeightByPerspective() {
    zoomPos = Clamp01(zoomPos + Service<Input>().Wheel() * DeltaTime() * WHEEL_SPEED);
    const float target = minFov + (maxFov - minFov) * zoomPos;
    for (Camera* camera : Cameras()) {
        camera->fieldOfView += (target - camera->fieldOfView) * std::min(DeltaTime() * ZOOM_EASING, 1.0f);
    }
}

bool CameraRay::BeginDragStep(Vector3 deltaPos) {
    if (IsNegligible(deltaPos)) return false;
    startPos = Pointer();
    return true;
}

void CameraRay::MoveByOrtho(Vector3 deltaPos) {
    if (!BeginDragStep(deltaPos)) return;
    const Vector3 step = deltaPos * (cam->fieldOfView / minFov * ORTHO_DRAG_SPEED);
    for (Camera* camera : Cameras()) camera->GetTransform().Translate(step, Space::Self);
}

void CameraRay::MoveByPerspective(Vector3 deltaPos) {
    if (!BeginDragStep(deltaPos)) return;
    const Transform& main = cam->GetTransform();
    const Vector3 level = FromEuler({0, main.Angles().y, 0}) * Vector3(deltaPos.x, 0, deltaPos.y * 2 * DRAG_SPEED);
    const Vector3 step = glm::inverse(main.Rotation()) * level * (DRAG_SPEED * UNITS_PER_PIXEL);
    for (Camera* camera : Cameras()) camera->GetTransform().Translate(step, Space::Self);
}

void CameraRay::JumpTo(float x, float z) {
    const Vector3 from = cam->GetTransform().Position();
    const Vector3 to(x - EditorManager::OFFCET, from.y, z - EditorManager::OFFCET);
    if (IsNegligible(to - from)) return;
    for (Camera* camera : Cameras()) camera->GetTransform().SetPosition(to);
    FollowWithPanel();
}

void CameraRay::ChangeCamera(bool isPerspective) {
    constexpr float HALF_HEIGHT = 5;
    const float halfWidth = HALF_HEIGHT * cam->Aspect();
    const Matrix4 box = glm::orthoRH_NO(-halfWidth, halfWidth, -HALF_HEIGHT, HALF_HEIGHT, 0.3f, 1000.0f);
    for (Camera* camera : Cameras()) {
        camera->orthographic = !isPerspective;
        camera->SetProjection(isPerspective ? std::nullopt : std::optional(box));
        camera->GetTransform().SetLocalAngles(isPerspective ? Vector3(30, 45, 0) : Vector3());
    }
}

std::array<Camera*, 2> CameraRay::Cameras() const { return {&*cam, &*cam2}; }

}  // namespace marchland::editor
