#pragma once

#include <string_view>

#include "platform/base/event.h"
#include "platform/ui/sheet.h"

namespace marchland::ui {

/// Boxes and labels that last one frame, over everything else. A service. Areas are in UI pixels.
class ImmediateUi {
public:
    ImmediateUi();

    /// A dark, translucent ground for text.
    void DrawBox(Rect area);
    /// From the area's top-left corner. A line that is too wide is cut short.
    void DrawLabel(Rect area, std::string_view text, int fontSize, Color color);

    /// Once in each drawn frame: the time to call the two above.
    Event<> pass;

private:
    void DrawPass();

    Canvas _canvas{Medium::Screen};
    Sheet _sheet;
    Subscription _frame;
};

}  // namespace marchland::ui
