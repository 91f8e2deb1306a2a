#pragma once

#include "platform/math/geometry.h"
#include "platform/scene/component.h"

namespace marchland {

/// The root of a tree of pointer areas, of which the later in the hierarchy lie over the earlier.
class Canvas final : public Component {
public:
    static void Describe(TypeTable<Canvas>& type);

    /// The object of the topmost running area under a screen point, over all running canvases; or none.
    static SceneObject* HitTest(Vector2 screenPoint);

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// A part of the screen that pointers can hit. It draws nothing.
class PointerArea final : public Component {
public:
    static void Describe(TypeTable<PointerArea>& type);

    /// In shares of the screen, from the bottom-left.
    Rect area{0, 0, 1, 1};
};

}  // namespace marchland
