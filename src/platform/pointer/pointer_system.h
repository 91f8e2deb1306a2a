#pragma once

#include <map>

#include "platform/pointer/pointer_trigger.h"

namespace marchland {

/// Turns input into the events of pointer triggers, for scenes that do without the UI toolkit. A scene needs one.
class PointerSystem final : public Component {
public:
    static void Describe(TypeTable<PointerSystem>& type);

private:
    struct Pointer {
        PointerEvent event;
        Vector2 pressPosition;
        Handle<PointerTrigger> hovered;
        Handle<PointerTrigger> pressed;
        bool dragging = false;
    };

    void OnFrame() override;
    Pointer& MoveTo(int id, Vector2 position);
    static void Hover(Pointer& pointer, PointerTrigger* trigger);
    void Press(Pointer& pointer);
    static void Drag(Pointer& pointer);
    static void Release(Pointer& pointer);

    std::map<int, Pointer> _pointers;
    Handle<PointerTrigger> _selected;
};

void RegisterPointerTypes();

}  // namespace marchland
