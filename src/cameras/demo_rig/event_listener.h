#pragma once

#include <map>

#include "platform/base/callback.h"
#include "platform/pointer/pointer_trigger.h"

namespace marchland {

/// Relays the pointer events of its object to callbacks, and makes a pinch of two dragging fingers or of the wheel.
class EventListener final : public PointerTrigger {
public:
    /// A scene object, or a transform that stands for its object.
    struct Target {
        Target(SceneObject& object) : object(object) {}
        Target(Transform& transform);
        SceneObject& object;
    };
    using PointerCallback = Callback<const PointerEvent&>;
    using SelectionCallback = Callback<const SelectionEvent&>;
    /// With a change that is negative when the fingers spread or the wheel turns forward.
    using PinchCallback = Callback<const PointerEvent&, float>;

    static void Describe(TypeTable<EventListener>& type);

    /// The target's listener, which is added when it has none.
    static EventListener& Get(Target target);
    // Each replaces the callback that was there.
    static void AddClick(Target target, const PointerCallback& callback) { Get(target).onClick = callback; }
    static void AddDown(Target target, const PointerCallback& callback) { Get(target).onDown = callback; }
    static void AddUp(Target target, const PointerCallback& callback) { Get(target).onUp = callback; }
    static void AddEnter(Target target, const PointerCallback& callback) { Get(target).onEnter = callback; }
    static void AddExit(Target target, const PointerCallback& callback) { Get(target).onExit = callback; }
    static void AddSelect(Target target, const SelectionCallback& callback) { Get(target).onSelect = callback; }
    static void AddUpdateSelect(Target target, const SelectionCallback& callback) {
        Get(target).onUpdateSelect = callback;
    }
    static void AddDragBegin(Target target, const PointerCallback& callback) { Get(target).onDragBegin = callback; }
    static void AddDrag(Target target, const PointerCallback& callback) { Get(target).onDrag = callback; }
    static void AddDragEnd(Target target, const PointerCallback& callback) { Get(target).onDragEnd = callback; }
    static void AddPinch(Target target, const PinchCallback& callback) { Get(target).onPinch = callback; }
    static void RemoveClick(Target target) { AddClick(target, nullptr); }
    static void RemoveDown(Target target) { AddDown(target, nullptr); }
    static void RemoveUp(Target target) { AddUp(target, nullptr); }
    static void RemoveDrag(Target target) { AddDrag(target, nullptr); }
    static void RemovePinch(Target target) { AddPinch(target, nullptr); }

    PointerCallback onClick, onDown, onEnter, onExit, onUp;
    SelectionCallback onSelect, onUpdateSelect;
    PointerCallback onDragBegin, onDrag, onDragEnd;
    PinchCallback onPinch;

private:
    void OnPointerClick(const PointerEvent& event) override { onClick(event); }
    void OnPointerEnter(const PointerEvent& event) override { onEnter(event); }
    void OnPointerExit(const PointerEvent& event) override { onExit(event); }
    void OnSelect(const SelectionEvent& event) override { onSelect(event); }
    void OnUpdateSelected(const SelectionEvent& event) override { onUpdateSelect(event); }
    void OnBeginDrag(const PointerEvent& event) override { onDragBegin(event); }
    void OnEndDrag(const PointerEvent& event) override { onDragEnd(event); }
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnScroll(const PointerEvent& event) override;

    /// The last known position of each pointer that came down here.
    std::map<int, Vector2> posDic;
};

}  // namespace marchland
