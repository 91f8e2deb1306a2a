/*
 * Keeps the current page and brings widgets in line with it through followers. A follower runs
 * once when it is added, which sets the initial state, and again through `_turned` whenever the
 * page changes.
 */
#include "platform/ui/controller.h"

#include <algorithm>

#include "platform/base/error.h"
#include "platform/ui/button.h"

namespace marchland::ui {

void Controller::SetPage(int page) {
    if (page < 0 || page >= _pageCount) {
        Fail("the controller \"{}\" has the pages 0 to {}, not {}", name, _pageCount - 1, page);
    }
    // Stores the page before emitting, so that followers read the new one; choosing the current
    // page again emits nothing. As `_turned` comes first, the widgets are up to date when
    // `changed` is heard.
    if (std::exchange(_page, page) == page) return;
    _turned.Emit();
    changed.Emit();
}

void Controller::ShowOnPages(Widget& widget, std::vector<int> pages) {
    AddFollower([this, shown = Handle<Widget>(&widget), pages = std::move(pages)] {
        if (shown) shown->SetOnPage(std::ranges::find(pages, _page) != pages.end());
    });
}

void Controller::AddRadioButton(Button& button, int page) {
    button.SetPageToSelect(*this, page);
    AddFollower([this, radio = Handle<Button>(&button), page] {
        if (radio) radio->SetSelected(_page == page);
    });
}

void Controller::AddFollower(std::function<void()> follow) {
    follow();
    _turned.Add(std::move(follow));
}

void Controller::Teardown() {
    _turned.Clear();
    changed.Clear();
}

}  // namespace marchland::ui
