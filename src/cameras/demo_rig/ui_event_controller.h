#pragma once

#include <map>

#include "platform/pointer/pointer_trigger.h"

namespace marchland {

struct FingerData {
    /// Whether it counts as a dragging finger: it did not come down on other UI.
    bool flag = true;
    /// Its last position on the screen.
    Vector2 prePosition;
    int id = 0;
};

/// On the demo rig's canvas: keeps track of the fingers on the child "dragPanel", and drives the CameraController.
class UIEventController final : public Component {
public:
    static void Describe(TypeTable<UIEventController>& type);
    /// The one created last, or none.
    static UIEventController* inst();

    int DraggingFingerCount() const;

    /// A single finger is down and has not moved yet.
    bool tapStart = false;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void Down(const PointerEvent& event);
    void Drag(const PointerEvent& event);
    void Up(const PointerEvent& event);
    void Pinch(const PointerEvent& event, float delta);

    Handle<Transform> dragPanel;
    std::map<int, FingerData> fingerPool;
};

}  // namespace marchland
