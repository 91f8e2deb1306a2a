/*
 * Scrolls a column of children by lining them up again at another offset. Arrange measures the
 * content, and drags, the wheel and ScrollToItem all go through ScrollTo, which keeps the offset
 * between 0 and MaxScroll. A touch that moves far enough becomes a drag and loses its click;
 * otherwise the click selects the item and is passed on.
 */
#include "platform/ui/list.h"

#include <algorithm>

#include "platform/base/error.h"
#include "platform/base/service.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/stage.h"

namespace marchland::ui {
namespace {

constexpr float DRAG_THRESHOLD = 8;
/// In pixels for a turn of 1, which is ten notches.
constexpr float WHEEL_SPEED = 400;
constexpr float BAR_WIDTH = 4;
constexpr float BAR_MIN_LENGTH = 20;
constexpr Color BAR_COLOR{0.6f, 0.62f, 0.66f, 0.6f};

void ShowSelected(const Handle<Widget>& item, bool selected) {
    if (auto* button = item.As<Button>()) button->SetSelected(selected);
}

}  // namespace

List::List() {
    SetFlow({.direction = Flow::Direction::Column});
    SetClips(true);
}

Widget& List::AddItem() {
    if (!makeItem) Fail("the list \"{}\" was given no item for its rows", name);
    const Handle<Widget> item = makeItem();
    AddChild(*item);
    return *item;
}

void List::ScrollToItem(int index) {
    const Rect area = ItemAt(index).Area();
    const float padding = GetFlow().padding;
    // Area has the scroll already taken off, so adding it back gives the place within the content.
    const float top = area.y + _scroll - padding;
    // With a list 200 high and no padding, an item at 300 that is 50 high allows offsets from 150
    // to 300: 0 becomes 150, 400 becomes 300, and 200 stays. For an item taller than the list, its
    // top wins.
    ScrollTo(std::min(std::max(_scroll, top + area.height + 2 * padding - Size().y), top));
}

int List::SelectedIndex() const { return IndexOf(_selected.Get()); }

void List::SetSelectedIndex(int index) {
    Widget* item = index == -1 ? nullptr : &ItemAt(index);
    // The old item is cleared before the new one is set, so choosing the same item again leaves it
    // shown as selected.
    ShowSelected(std::exchange(_selected, item), false);
    ShowSelected(_selected, true);
}

void List::Arrange() {
    _contentHeight = LineUp(_scroll);
    // The content may have become shorter than the old offset allows. ScrollTo then lines up a
    // second time.
    ScrollTo(_scroll);
}

void List::ScrollTo(float scroll) {
    scroll = Clamp(scroll, 0, MaxScroll());
    if (std::exchange(_scroll, scroll) != scroll) LineUp(scroll);
}

float List::MaxScroll() const { return std::max(_contentHeight - Size().y, 0.0f); }

void List::PaintContent(Canvas& canvas, const Brush& brush) const {
    Container::PaintContent(canvas, brush);
    // Also keeps the division by MaxScroll below from being one by zero.
    if (MaxScroll() <= 0) return;
    const float track = Size().y - 2 * BAR_WIDTH;
    // A list 208 high with content of 832 has a track of 200 and a bar of 50, whose top goes from
    // 4 to 154.
    const float length = std::max(track * Size().y / _contentHeight, BAR_MIN_LENGTH);
    const float top = BAR_WIDTH + (track - length) * _scroll / MaxScroll();
    canvas.FillRect(brush, {Size().x - 1.5f * BAR_WIDTH, top, BAR_WIDTH, length}, BAR_COLOR, BAR_WIDTH / 2);
}

Widget* List::HitLocal(Vector2 point) {
    Widget* item = Container::HitLocal(point);
    // Between the items the list itself can be hit, so that a drag may start there.
    return item ? item : Widget::HitLocal(point);
}

void List::OnTouchBegan(const TouchEvent& touch) {
    _grip = GlobalToLocal(touch.position).y;
    _dragging = false;
}

void List::OnTouchMoved(const TouchEvent& touch) {
    const float height = GlobalToLocal(touch.position).y;
    // _grip stays where the touch began until the threshold is passed, so the first scroll makes
    // up for the whole way.
    if (!_dragging && (MaxScroll() <= 0 || std::abs(height - _grip) < DRAG_THRESHOLD)) return;
    _dragging = true;
    Service<Stage>().CancelClick(touch.finger);
    // A finger going up from 100 to 90 adds 10 to the offset. _grip follows even at the ends, so
    // turning back scrolls at once.
    ScrollTo(_scroll + std::exchange(_grip, height) - height);
}

void List::OnClicked(const TouchEvent& touch) {
    const int index = IndexOf(touch.target);
    if (index < 0) return;
    // Selected first, so that listeners already see the new SelectedIndex.
    SetSelectedIndex(index);
    itemClicked.Emit(index);
}

bool List::OnWheel(float amount) {
    ScrollTo(_scroll - amount * WHEEL_SPEED);
    // True at either end of the way too, as long as there is something to scroll.
    return MaxScroll() > 0;
}

Widget& List::ItemAt(int index) const {
    if (index < 0 || index >= std::ssize(Children())) {
        Fail("the list \"{}\" has {} items and none with the index {}", name, Children().size(), index);
    }
    return *Children()[index];
}

int List::IndexOf(const Widget* widget) const {
    while (widget && widget->Parent() != this) widget = widget->Parent();
    // Reached for null, for the list itself and for a widget outside it, such as a selected item
    // that has been removed.
    if (!widget) return -1;
    const auto found = std::ranges::find(Children(), widget, &Handle<Widget>::Get);
    return static_cast<int>(found - Children().begin());
}

void List::Teardown() {
    itemClicked.Clear();
    makeItem = nullptr;
    Container::Teardown();
}

}  // namespace marchland::ui
