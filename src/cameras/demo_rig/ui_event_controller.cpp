/*
 * Turns pointer events on the drag panel into camera moves. Down() enters a finger in fingerPool,
 * Drag() and Pinch() keep its last position up to date, and Up() takes it out. A drag is measured
 * in the world, between the points of the drag plane under the finger's last and new positions,
 * and handed to the CameraController; a pinch passes on its scaled delta. Without a controller the
 * bookkeeping goes on and no camera is moved.
 */
#include "cameras/demo_rig/ui_event_controller.h"

#include <algorithm>

#include "cameras/demo_rig/camera_controller.h"
#include "cameras/demo_rig/config.h"
#include "cameras/demo_rig/event_listener.h"
#include "cameras/demo_rig/util.h"
#include "platform/base/error.h"
#include "platform/base/service.h"
#include "platform/device/input.h"
#include "platform/graphics/camera.h"
#include "platform/physics/colliders.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_table.h"

namespace marchland {
namespace {

constexpr float DRAG_WEIGHT = 0.1f;
constexpr float PINCH_SPEED = 3;

// None without a main camera or when the ray hits nothing on the layer; Drag() then drops that
// step.
std::optional<RayHit> PickDragPlane(Vector2 screenPoint) {
    const Camera* camera = Camera::Main();
    if (!camera) return std::nullopt;
    return Raycast(camera->ScreenPointToRay(screenPoint), Config::maxNum, LayerBit("CameraDragLayer"));
}

std::size_t TouchCount() { return Service<Input>().Touches().size(); }

}  // namespace

void UIEventController::Describe(TypeTable<UIEventController>& type) { type.Name("UIEventController"); }

UIEventController* UIEventController::inst() { return Service<Handle<UIEventController>>().Get(); }

int UIEventController::DraggingFingerCount() const {
    return std::count_if(fingerPool.begin(), fingerPool.end(), [](const auto& entry) { return entry.second.flag; });
}

void UIEventController::OnCreate() {
    Service<Handle<UIEventController>>() = this;
    dragPanel = GetTransform().Find("dragPanel");
    if (!dragPanel) Fail("\"{}\" has no child named \"dragPanel\"", GetSceneObject().name);
    EventListener::AddDrag(*dragPanel, std::bind_front(&UIEventController::Drag, this));
    EventListener::AddDown(*dragPanel, std::bind_front(&UIEventController::Down, this));
    EventListener::AddUp(*dragPanel, std::bind_front(&UIEventController::Up, this));
    EventListener::AddPinch(*dragPanel, std::bind_front(&UIEventController::Pinch, this));
}

void UIEventController::OnDestroy() {
    // The handlers hold a bare pointer to this object, so they have to go with it. When the panel
    // or its listener is gone already, there is nothing to take off.
    if (!dragPanel || !dragPanel->GetSceneObject().GetComponent<EventListener>()) return;
    EventListener::RemoveDrag(*dragPanel);
    EventListener::RemoveDown(*dragPanel);
    EventListener::RemoveUp(*dragPanel);
    EventListener::RemovePinch(*dragPanel);
}

void UIEventController::Down(const PointerEvent& event) {
    const bool onOtherUi = Util::checkIsOverUI(dragPanel->GetSceneObject(), event.pointerId);
    fingerPool[event.pointerId] = {!onOtherUi, event.position, event.pointerId};
    if (!onOtherUi && TouchCount() <= 1) tapStart = true;
}

void UIEventController::Drag(const PointerEvent& event) {
    const auto finger = fingerPool.find(event.pointerId);
    if (finger == fingerPool.end()) return;
    tapStart = false;
    // Updated before the checks below, so that steps they drop are not made up later: a finger
    // that goes from x 100 to 140 beside a second dragging finger, and then alone to 145, drags by
    // the last 5 pixels and not by 45.
    const Vector2 previous = std::exchange(finger->second.prePosition, event.position);
    // One touch on other UI may stay down beside the dragging finger, but a third touch stops the
    // drag.
    if (TouchCount() > 2 || DraggingFingerCount() != 1 || event.delta == Vector2()) return;

    const std::optional<RayHit> to = PickDragPlane(event.position), from = PickDragPlane(previous);
    if (!to || !from || !CameraController::inst()) return;
    const Vector3 way = to->point - from->point;
    CameraController::inst()->dragMove({way.x, way.z}, DRAG_WEIGHT);
}

void UIEventController::Up(const PointerEvent& event) {
    tapStart = false;
    fingerPool.erase(event.pointerId);
}

void UIEventController::Pinch(const PointerEvent& event, float delta) {
    tapStart = false;
    if (CameraController* controller = CameraController::inst()) controller->pinchMove(delta * PINCH_SPEED);
    // Asked first because indexing would create a missing entry, and a new entry's flag is true,
    // so it would count as a dragging finger.
    if (fingerPool.contains(event.pointerId)) fingerPool[event.pointerId].prePosition = event.position;
}

}  // namespace marchland
