/*
 * Holds the labels, the values and the selected index, and makes the drop-down when it is first
 * asked for. SetItems() only marks the list as out of date, and DropDown() refills it before the
 * next use. A touch opens or closes the popup, and a click on a row leads to Pick().
 */
#include "platform/ui/combo_box.h"

#include "platform/base/error.h"
#include "platform/base/service.h"
#include "platform/ui/list.h"
#include "platform/ui/stage.h"

namespace marchland::ui {

void ComboBox::SetItems(std::vector<std::string> labels, std::vector<std::string> values) {
    Close();
    _labels = std::move(labels);
    _values = std::move(values);
    _filled = false;
    // The index is kept, not the label: with index 4 selected, three new labels select 0, and an
    // empty list selects -1.
    const bool keepsSelection = _selected >= 0 && _selected < std::ssize(_labels);
    SetSelectedIndex(keepsSelection ? _selected : _labels.empty() ? -1 : 0);
}

void ComboBox::SetSelectedIndex(int index) {
    if (index < -1 || index >= std::ssize(_labels)) {
        Fail("the combo box \"{}\" has {} items and none with the index {}", name, _labels.size(), index);
    }
    _selected = index;
    SetTitle(index < 0 ? "" : _labels[index]);
}

std::string ComboBox::Value() const {
    if (_selected < 0) return {};
    return _selected < std::ssize(_values) ? _values[_selected] : _labels[_selected];
}

Container& ComboBox::DropDown() {
    if (!_dropDown) {
        Container* made = makeDropDown ? makeDropDown().As<Container>() : nullptr;
        if (!made) Fail("the combo box \"{}\" was given no component for its drop-down", name);
        _picks = made->Child<List>("list").itemClicked.Subscribe([this](int index) { Pick(index); });
        _dropDown = made;
        _fullSize = made->Size();
        _filled = false;
    }
    if (!_filled) Fill(_dropDown->Child<List>("list"));
    return *_dropDown;
}

void ComboBox::Fill(List& list) {
    list.DestroyChildren();
    // Loops over a copy, so that a change to `_labels` while rows are being made cannot upset the
    // loop.
    for (const std::string& label : std::vector(_labels)) {
        if (auto* row = dynamic_cast<Button*>(&list.AddItem())) row->SetTitle(label);
    }
    _filled = true;
}

void ComboBox::OnTouchBegan(const TouchEvent&) {
    if (IsOpen()) {
        Close();
    } else if (!_labels.empty()) {
        Open();
    }
}

void ComboBox::Open() {
    Container& dropDown = DropDown();
    List& list = dropDown.Child<List>("list");
    // The full height comes first, so that the list is measured at its largest; then the height it
    // does not use is taken off. If the drop-down is 300 high, its list 280 and the content 100,
    // it ends up 120 high.
    dropDown.SetSize({Size().x, _fullSize.y});
    dropDown.SetSize({Size().x, _fullSize.y - std::max(list.Size().y - list.ContentHeight(), 0.0f)});
    list.SetSelectedIndex(_selected);
    if (_selected >= 0) list.ScrollToItem(_selected);
    Service<Stage>().ShowPopup(dropDown, *this);
}

void ComboBox::Close() {
    if (IsOpen()) Service<Stage>().HidePopup();
}

void ComboBox::Pick(int index) {
    Close();
    // The selection changes before `changed` is emitted, so listeners already read the new
    // Value().
    SetSelectedIndex(index);
    changed.Emit();
}

void ComboBox::Teardown() {
    changed.Clear();
    _picks = {};
    makeDropDown = nullptr;
    // The drop-down is not among the box's children, so destroying those would not reach it.
    if (_dropDown) _dropDown->DestroyNow();
    Button::Teardown();
}

}  // namespace marchland::ui
