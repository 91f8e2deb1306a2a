/*
 * Gathers boxes and labels on one canvas while the listeners of pass run, then draws them at once
 * at screen size. The pipeline's camerasDrawn sets this off, so they come after what the cameras
 * drew.
 */
#include "platform/ui/immediate_ui.h"

#include "platform/base/service.h"
#include "platform/graphics/pipeline.h"
#include "platform/ui/stage.h"
#include "platform/ui/text_layout.h"

namespace marchland::ui {

ImmediateUi::ImmediateUi() : _frame(Service<Pipeline>().camerasDrawn.Subscribe([this] { DrawPass(); })) {}

void ImmediateUi::DrawBox(Rect area) {
    const Box box{.fill = StateColor({0.05f, 0.07f, 0.1f, 0.75f}),
                  .line = StateColor({1, 1, 1, 0.2f}),
                  .lineWidth = 1,
                  .radius = 6};
    _canvas.DrawBox({}, area, box);
}

void ImmediateUi::DrawLabel(Rect area, std::string_view text, int fontSize, Color color) {
    const TextStyle style{.color = StateColor(color),
                          .fontSize = fontSize,
                          .verticalAlign = Align::Start,
                          .overflow = Overflow::Ellipsis};
    // The layout is a shared service that holds one text at a time, so Set and Paint belong
    // directly together.
    TextLayout& layout = Service<TextLayout>();
    layout.Set(text, style, area.width, Medium::Screen);
    layout.Paint(_canvas, {}, area, style);
}

void ImmediateUi::DrawPass() {
    // Wipes the last frame's shapes, and also anything that was drawn outside pass.
    _canvas.Clear();
    pass.Emit();
    _sheet.Take(_canvas);
    _sheet.DrawNow(nullptr, ScreenSize());
}

}  // namespace marchland::ui
