#pragma once

#include <string>
#include <vector>

#include "platform/base/event.h"
#include "platform/base/object.h"

namespace marchland::ui {

class Button;
class Widget;

/// A choice among pages, counted from 0. Buttons of its container select them, and children show on some of them only.
class Controller final : public Object {
public:
    Controller(std::string name, int pageCount) : name(std::move(name)), _pageCount(pageCount) {}

    const std::string name;

    int PageCount() const { return _pageCount; }
    int Page() const { return _page; }
    /// An Error for a page that it does not have.
    void SetPage(int page);

    /// Hides the widget on all other pages.
    void ShowOnPages(Widget& widget, std::vector<int> pages);
    /// A click on the button turns to the page, and the button is selected while that is the page.
    void AddRadioButton(Button& button, int page);

    /// When the page became another, by the user or by SetPage().
    Event<> changed;

private:
    void Teardown() override;
    /// Calls `follow` now and at every turn of the page.
    void AddFollower(std::function<void()> follow);

    int _pageCount;
    int _page = 0;
    Event<> _turned;
};

}  // namespace marchland::ui
