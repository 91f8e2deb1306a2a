#pragma once

#include "platform/math/vector.h"
#include "platform/scene/component.h"

namespace marchland {

/// In screen pixels, from the bottom-left.
struct PointerEvent {
    /// The finger; the mouse is finger 0.
    int pointerId = 0;
    Vector2 position;
    /// The way since the pointer's last event.
    Vector2 delta;
    /// In notches of the wheel; y is positive forward.
    Vector2 scroll;
};

struct SelectionEvent {
    SceneObject* selected = nullptr;
};

/// Hears the pointers on the areas of its object, and of descendants that have no trigger of their own. A pointer's
/// drag and release go to the trigger that it came down on.
class PointerTrigger : public Component {
public:
    virtual void OnPointerEnter(const PointerEvent& event) = 0;
    virtual void OnPointerExit(const PointerEvent& event) = 0;
    virtual void OnPointerDown(const PointerEvent& event) = 0;
    virtual void OnPointerUp(const PointerEvent& event) = 0;
    /// After a release over the same trigger, without a drag.
    virtual void OnPointerClick(const PointerEvent& event) = 0;
    virtual void OnBeginDrag(const PointerEvent& event) = 0;
    virtual void OnDrag(const PointerEvent& event) = 0;
    virtual void OnEndDrag(const PointerEvent& event) = 0;
    virtual void OnScroll(const PointerEvent& event) = 0;
    /// When a press selects it, and then in each frame until a press elsewhere.
    virtual void OnSelect(const SelectionEvent& event) = 0;
    virtual void OnUpdateSelected(const SelectionEvent& event) = 0;
};

}  // namespace marchland
