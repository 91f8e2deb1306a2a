#pragma once

#include <functional>

#include "platform/ui/container.h"

namespace marchland::ui {

/// Its children in a column that scrolls by drag and wheel. Indices count from 0, and one that names no child is an
/// Error. A click selects an item; one that is a button shows it.
class List final : public Container {
public:
    List();

    /// Adds the package's item that the list was given for its rows. An Error when it was given none.
    Widget& AddItem();
    /// Brings the whole item into view by the shortest way.
    void ScrollToItem(int index);
    /// How far the column is moved up, and how long it is.
    float Scroll() const { return _scroll; }
    float ContentHeight() const { return _contentHeight; }
    /// -1 for none.
    int SelectedIndex() const;
    void SetSelectedIndex(int index);

    std::function<Handle<Widget>()> makeItem;
    Event<int> itemClicked;

private:
    void Arrange() override;
    void PaintContent(Canvas& canvas, const Brush& brush) const override;
    Widget* HitLocal(Vector2 point) override;
    void OnTouchBegan(const TouchEvent& touch) override;
    void OnTouchMoved(const TouchEvent& touch) override;
    void OnClicked(const TouchEvent& touch) override;
    bool OnWheel(float amount) override;
    void Teardown() override;

    void ScrollTo(float scroll);
    float MaxScroll() const;
    Widget& ItemAt(int index) const;
    /// Of the item that is or holds the widget; else -1.
    int IndexOf(const Widget* widget) const;

    float _scroll = 0;
    float _contentHeight = 0;
    Handle<Widget> _selected;
    /// The finger's height in the list when it last counted.
    float _grip = 0;
    bool _dragging = false;
};

}  // namespace marchland::ui
