#pragma once

#include <string_view>

#include "platform/base/event.h"
#include "platform/math/color.h"
#include "platform/math/geometry.h"

namespace marchland::ui {

/// Boxes and labels that last one frame, over everything else. A service. Areas are in UI pixels.
class ImmediateUi {
public:
    ImmediateUi();

    void DrawBox(Rect area);
    void DrawLabel(Rect area, std::string_view text, int fontSize, Color color);

    /// Once in each drawn frame: the time to call the two above.
    Event<> pass;
};

}  // namespace marchland::ui
