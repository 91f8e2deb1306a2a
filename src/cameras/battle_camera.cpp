/*
 * Turns pointer presses and releases into taps and drag ends for the battle, and keeps the
 * camera's view within its bounds. OnFrame() remembers where a press began and, on release, either
 * lets Tap() cast a ray into the scene or reports the end of a drag. SetBound() is separate from
 * this: it works out the view's corners and shifts the camera by what is missing.
 */
#include "cameras/battle_camera.h"

#include "cameras/touch_manager.h"
#include "platform/device/input.h"
#include "platform/physics/colliders.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_table.h"

namespace marchland {
namespace {

// A release exactly this far from the press is already a drag: moving by (3, 4) is 5 pixels and
// drags, while (2, 3) is about 3.6 and taps.
constexpr float DRAG_THRESHOLD_PIXELS = 5;

std::array<Vector3, 4> CornersAround(Vector3 center, Vector3 right, Vector3 up) {
    return {center - right + up, center + right + up, center - right - up, center + right - up};
}

/// What brings a view from `low` to `high` between two limits. Both corrections are taken before either is applied.
float Correction(float low, float high, float least, float greatest) {
    // With limits 0 and 200, a view from -10 to 90 gives 10 and moves to 0 to 100. A view from -10
    // to 220 gives 10 - 20 = -10 and moves to -20 to 210.
    return std::max(least - low, 0.0f) - std::max(high - greatest, 0.0f);
}

}  // namespace

void BattleCamera::Describe(TypeTable<BattleCamera>& type) {
    type.Name("BattleCamera")
        .Field<&BattleCamera::rayDistance>("rayDistance")
        .Field<&BattleCamera::cameraDragSpeed>("cameraDragSpeed")
        .Field<&BattleCamera::clickLayer>("clickLayer")
        .Field<&BattleCamera::cameraBound>("cameraBound");
}

void BattleCamera::OnFrame() {
    if (IsLocked()) return;
    const Input& input = Service<Input>();
    if (input.WentDown(PointerButton::Left)) {
        _startPos = input.PointerPosition();
        // Decided at the press and kept until the release, so a press that starts on the UI causes
        // neither a tap nor a drag end, wherever it is let go.
        _isTouchOnUI = IsTouchOnUI();
    } else if (input.WentUp(PointerButton::Left) && !_isTouchOnUI) {
        if (glm::distance(input.PointerPosition(), _startPos) < DRAG_THRESHOLD_PIXELS) {
            Tap(input.PointerPosition());
        } else {
            DragEnd();
        }
    }
}

void BattleCamera::Tap(Vector2 screenPoint) {
    const LayerMask layers = clickLayer.empty() ? DEFAULT_RAYCAST_LAYERS : LayerBit(clickLayer);
    const std::optional<RayHit> hit = Raycast(_camera->ScreenPointToRay(screenPoint), rayDistance, layers);
    // A tap on nothing tells the scripts nothing. On a hit they hear of the object first and then
    // of the point.
    if (!hit) return;
    TouchSceneObj(&hit->collider->GetSceneObject());
    TouchScenePoint(hit->point.x, hit->point.y, hit->point.z);
}

void BattleCamera::SetBound() {
    const Corners corners = ViewCorners();
    // Opposite corners are enough. Seen from above, the top of the view is the greatest z, so z
    // runs from the bottom-right corner to the top-left one.
    const Vector3 topLeft = corners[0], bottomRight = corners[3];
    _camera->GetTransform().Translate({Correction(topLeft.x, bottomRight.x, cameraBound.x, cameraBound.y), 0,
                                       Correction(bottomRight.z, topLeft.z, cameraBound.w, cameraBound.z)},
                                      Space::World);
}

BattleCamera::Corners BattleCamera::ViewCorners() const {
    const Vector3 position = _camera->GetTransform().Position();
    // The camera's height serves as the distance, which puts the corners on the ground at y = 0
    // when the camera looks straight down.
    if (!_camera->orthographic) return GetCorners(position.y, *_camera);
    const float half = _camera->orthographicSize;
    // The size is half the view's height: 300 at an aspect of 2 reaches 600 to either side in x
    // and 300 in z. The corners stay at the camera's height, which SetBound() ignores.
    return CornersAround(position, WORLD_RIGHT * (half * _camera->Aspect()), WORLD_FORWARD * half);
}

BattleCamera::Corners BattleCamera::GetCorners(float distance, const Camera& camera) {
    const Transform& transform = camera.GetTransform();
    // The field of view is the full vertical angle, hence the halving: 60 degrees at distance 10
    // gives tan(30°) * 10, about 5.8.
    const float half = std::tan(camera.fieldOfView / 2 * DEGREES_TO_RADIANS) * distance;
    return CornersAround(transform.Position() + transform.Forward() * distance,
                         transform.Right() * (half * camera.Aspect()), transform.Up() * half);
}

}  // namespace marchland
