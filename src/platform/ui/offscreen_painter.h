#pragma once

#include <set>
#include <vector>

#include "platform/ui/sheet.h"
#include "platform/ui/widget.h"

namespace marchland::ui {

/// Draws the widgets that are in painting mode into their textures, at the start of every frame. A service.
class OffscreenPainter {
public:
    OffscreenPainter();

    void Enter(Widget& widget, int requester);
    void Leave(Widget& widget, int requester);
    RenderTexture* TextureOf(const Widget& widget) const;

private:
    struct Painting {
        Handle<Widget> widget;
        std::multiset<int> requesters;
        Handle<RenderTexture> texture;
    };

    void PaintAll();
    void Paint(Painting& painting);

    std::vector<Painting> _paintings;
    Canvas _canvas{Medium::Screen};
    Sheet _sheet;
    Subscription _frame;
};

}  // namespace marchland::ui
