#pragma once

#include "platform/ui/container.h"

namespace marchland::ui {

/// A push button, or a toggle, which a click selects and deselects before `clicked` is heard. It is touched as a
/// whole, and its children take their looks from its state.
class Button : public Container {
public:
    Button() { BecomeControl(); }

    /// The text of its label called "title". Without one it is empty, and setting it does nothing.
    std::string Title() const;
    void SetTitle(std::string_view title);
    bool IsSelected() const { return IsIn(ControlState::Selected); }
    void SetSelected(bool selected) { SetState(ControlState::Selected, selected); }
    /// Makes a click turn the controller to the page.
    void SetPageToSelect(Controller& controller, int page);
    /// Its own audio clip, else the stage's default, else none.
    Object* ClickSound() const;
    void SetClickSound(Object* clip) { _clickSound = clip; }

    bool toggles = false;

protected:
    Widget* HitLocal(Vector2 point) override { return Widget::HitLocal(point); }
    void OnClicked(const TouchEvent& touch) override;

private:
    Handle<Controller> _controller;
    int _page = 0;
    Handle<Object> _clickSound;
};

}  // namespace marchland::ui
