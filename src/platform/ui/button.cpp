/*
 * Looks the title label up by name on each call, so no pointer to it is kept. A click turns the
 * controller's page if the button has a controller, and otherwise flips the selection of a toggle.
 */
#include "platform/ui/button.h"

#include "platform/base/service.h"
#include "platform/ui/label.h"
#include "platform/ui/stage.h"

namespace marchland::ui {
namespace {

Label* TitleOf(const Button& button) { return dynamic_cast<Label*>(button.FindChild("title")); }

}  // namespace

std::string Button::Title() const {
    const Label* label = TitleOf(*this);
    return label ? label->Text() : std::string();
}

void Button::SetTitle(std::string_view title) {
    if (Label* label = TitleOf(*this)) label->SetText(title);
}

void Button::SetPageToSelect(Controller& controller, int page) {
    _controller = &controller;
    _page = page;
}

Object* Button::ClickSound() const { return (_clickSound ? _clickSound : Service<Stage>().defaultClickSound).Get(); }

void Button::OnClicked(const TouchEvent&) {
    // A controller takes precedence over `toggles`, so that such a click leaves the selected state
    // to the controller.
    if (_controller) {
        _controller->SetPage(_page);
    } else if (toggles) {
        SetSelected(!IsSelected());
    }
}

}  // namespace marchland::ui
