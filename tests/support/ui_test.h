#pragma once

#include <string_view>

#include "platform/device/input.h"
#include "platform/ui/packages.h"
#include "platform/ui/stage.h"
#include "support/engine_test.h"

// For tests that work the UI. Points are UI pixels, and each action runs the frames that it needs.
namespace marchland {

/// Adds the package "Test" with these items.
void AddTestPackage(std::string_view items);

/// Makes an item of the package "Test" and puts it on the stage.
template <class T = ui::Container>
T& ShowItem(const std::string& item) {
    const Handle<T> widget = Service<ui::Packages>().Create<T>("Test", item);
    Service<ui::Stage>().Root().AddChild(*widget);
    return *widget;
}

/// On the screen.
Vector2 CentreOf(const ui::Widget& widget);

void TouchAt(TouchPhase phase, Vector2 point, int finger = 0, float frameSeconds = 0.02f);
void ClickAt(Vector2 point);
inline void ClickOn(const ui::Widget& widget) { ClickAt(CentreOf(widget)); }
void TypeText(std::string text);
void PressKey(Key key);

}  // namespace marchland
