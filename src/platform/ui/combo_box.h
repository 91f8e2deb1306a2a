#pragma once

#include <functional>

#include "platform/ui/button.h"

namespace marchland::ui {

class List;

/// Shows one of several labels as its title, and on a touch a drop-down to choose from. It is selected while that is
/// open.
class ComboBox final : public Button {
public:
    /// Keeps the selected index where it can; else selects the first. A label without a value is its own value.
    void SetItems(std::vector<std::string> labels, std::vector<std::string> values);
    const std::vector<std::string>& Labels() const { return _labels; }
    /// Counted from 0; -1 for none. Setting one that names no item is an Error.
    int SelectedIndex() const { return _selected; }
    void SetSelectedIndex(int index);
    /// Of the selected item; empty for none.
    std::string Value() const;
    /// Its child "list" is a List, already filled when the box's `touchBegan` is heard.
    Container& DropDown();

    /// Makes the drop-down, whose height is the most that it grows to.
    std::function<Handle<Widget>()> makeDropDown;
    /// When the user picked an item; SetSelectedIndex() does not count.
    Event<> changed;

private:
    void OnTouchBegan(const TouchEvent& touch) override;
    void Teardown() override;
    bool IsOpen() const { return _dropDown && _dropDown->Parent(); }
    void Open();
    void Close();
    void Fill(List& list);
    void Pick(int index);

    std::vector<std::string> _labels;
    std::vector<std::string> _values;
    int _selected = -1;
    Handle<Container> _dropDown;
    Subscription _picks;
    Vector2 _fullSize;
    bool _filled = false;
};

}  // namespace marchland::ui
