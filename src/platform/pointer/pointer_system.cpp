#include "platform/pointer/pointer_system.h"

#include "platform/base/service.h"
#include "platform/device/input.h"
#include "platform/pointer/canvas.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_table.h"

namespace marchland {
namespace {

constexpr float DRAG_THRESHOLD_PIXELS = 10;

PointerTrigger* TriggerAt(Vector2 screenPoint) {
    const SceneObject* hit = Canvas::HitTest(screenPoint);
    for (const Transform* above = hit ? &hit->GetTransform() : nullptr; above; above = above->Parent()) {
        auto* trigger = above->GetSceneObject().GetComponent<PointerTrigger>();
        if (trigger && trigger->IsRunning()) return trigger;
    }
    return nullptr;
}

template <class Event>
void Send(const Handle<PointerTrigger>& trigger, void (PointerTrigger::*handler)(const Event&), const Event& event) {
    if (trigger && trigger->IsRunning()) Guarded([&] { ((*trigger).*handler)(event); });
}

}  // namespace

void PointerSystem::Describe(TypeTable<PointerSystem>& type) { type.Name("PointerSystem"); }

void PointerSystem::OnFrame() {
    const Input& input = Service<Input>();
    for (const TouchChange& change : input.TouchChanges()) {
        Pointer& pointer = MoveTo(change.touch.finger, change.touch.position);
        if (change.phase == TouchPhase::Began) Press(pointer);
        if (change.phase == TouchPhase::Moved) Drag(pointer);
        if (change.phase == TouchPhase::Ended) Release(pointer);
    }

    const Pointer& mouse = MoveTo(0, input.PointerPosition());
    if (input.Wheel() != 0) {
        Send(mouse.hovered, &PointerTrigger::OnScroll, {0, mouse.event.position, {}, {0, input.Wheel() / WHEEL_NOTCH}});
    }
    if (_selected) Send(_selected, &PointerTrigger::OnUpdateSelected, {&_selected->GetSceneObject()});
}

PointerSystem::Pointer& PointerSystem::MoveTo(int id, Vector2 position) {
    Pointer& pointer = _pointers[id];
    pointer.event = {id, position, position - pointer.event.position};
    Hover(pointer, TriggerAt(position));
    return pointer;
}

void PointerSystem::Hover(Pointer& pointer, PointerTrigger* trigger) {
    if (pointer.hovered == trigger) return;
    Send(std::exchange(pointer.hovered, trigger), &PointerTrigger::OnPointerExit, pointer.event);
    Send(pointer.hovered, &PointerTrigger::OnPointerEnter, pointer.event);
}

void PointerSystem::Press(Pointer& pointer) {
    pointer.pressed = pointer.hovered;
    pointer.pressPosition = pointer.event.position;
    pointer.event.delta = {};
    pointer.dragging = false;
    if (std::exchange(_selected, pointer.pressed) != pointer.pressed && _selected) {
        Send(_selected, &PointerTrigger::OnSelect, {&_selected->GetSceneObject()});
    }
    Send(pointer.pressed, &PointerTrigger::OnPointerDown, pointer.event);
}

void PointerSystem::Drag(Pointer& pointer) {
    if (!pointer.dragging) {
        if (glm::distance(pointer.event.position, pointer.pressPosition) < DRAG_THRESHOLD_PIXELS) return;
        pointer.dragging = true;
        Send(pointer.pressed, &PointerTrigger::OnBeginDrag, pointer.event);
    }
    Send(pointer.pressed, &PointerTrigger::OnDrag, pointer.event);
}

void PointerSystem::Release(Pointer& pointer) {
    const Handle<PointerTrigger> pressed = std::exchange(pointer.pressed, nullptr);
    Send(pressed, &PointerTrigger::OnPointerUp, pointer.event);
    if (pointer.dragging) {
        Send(pressed, &PointerTrigger::OnEndDrag, pointer.event);
    } else if (pressed == pointer.hovered) {
        Send(pressed, &PointerTrigger::OnPointerClick, pointer.event);
    }
    // The mouse goes on hovering; a lifted finger is nowhere.
    if (pointer.event.pointerId != 0) Hover(pointer, nullptr);
}

void RegisterPointerTypes() { RegisterType<Canvas, PointerArea, PointerSystem>(); }

}  // namespace marchland
