/*
 * Passes pointer events on to replaceable callbacks and tells a pinch from a drag. Pressing stores
 * a pointer's position and lifting removes it; a drag with two or more touches compares the stored
 * positions with the current ones.
 */
#include "cameras/demo_rig/event_listener.h"

#include "platform/base/service.h"
#include "platform/device/input.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_table.h"

namespace marchland {
namespace {

constexpr float PINCH_PER_NOTCH = -0.2f;
constexpr float PINCH_PER_PIXEL = -0.012f;
/// Two fingers whose distance changes by no more than this are dragging together.
constexpr float STEADY_PIXELS = 0.1f;

}  // namespace

EventListener::Target::Target(Transform& transform) : object(transform.GetSceneObject()) {}

void EventListener::Describe(TypeTable<EventListener>& type) { type.Name("EventListener"); }

EventListener& EventListener::Get(Target target) { return target.object.GetOrAddComponent<EventListener>(); }

void EventListener::OnPointerDown(const PointerEvent& event) {
    posDic[event.pointerId] = event.position;
    onDown(event);
}

void EventListener::OnPointerUp(const PointerEvent& event) {
    posDic.erase(event.pointerId);
    onUp(event);
}

void EventListener::OnScroll(const PointerEvent& event) { onPinch(event, event.scroll.y * PINCH_PER_NOTCH); }

void EventListener::OnDrag(const PointerEvent& event) {
    const std::vector<Touch>& touches = Service<Input>().Touches();
    if (touches.size() < 2) return onDrag(event);

    Vector2 before[2], now[2];
    int collected = 0;
    for (const Touch& touch : touches) {
        // Fingers that did not come down on this object have no stored position and do not count;
        // of the others, the first two are used.
        if (collected == 2 || !posDic.contains(touch.finger)) continue;
        before[collected] = posDic[touch.finger];
        now[collected++] = touch.position;
    }
    // Stored only after the old position has been read, or this pointer's own movement would be
    // lost from the spread.
    posDic[event.pointerId] = event.position;
    if (collected < 2) return onDrag(event);

    // Fingers going from 200 to 250 pixels apart give 50, and so a pinch of -0.6. With no pinch
    // callback, a pair that keeps its distance counts as a drag and other movement is dropped.
    const float spread = glm::distance(now[0], now[1]) - glm::distance(before[0], before[1]);
    if (onPinch) {
        onPinch(event, spread * PINCH_PER_PIXEL);
    } else if (std::abs(spread) <= STEADY_PIXELS) {
        onDrag(event);
    }
}

}  // namespace marchland
