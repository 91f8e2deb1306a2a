/*
 * Paints widgets into textures of their own, once a frame, for as long as somebody requests them.
 * Enter and Leave keep the requesters of a widget, and PaintAll goes through the list in the Loads
 * phase, using one canvas and one sheet for all in turn. TextureOf gives null until the widget has
 * first been painted.
 */
#include "platform/ui/offscreen_painter.h"

#include <algorithm>

#include "platform/base/service.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/render_texture.h"
#include "platform/scene/engine.h"
#include "platform/ui/stage.h"

namespace marchland::ui {
namespace {

// Rounds up, and never gives a texture without pixels: 99.2 becomes 100, and 0 becomes 1.
int PixelsFor(float length) { return std::max(FloorToInt(std::ceil(length)), 1); }

template <class Paintings>
auto Find(Paintings& paintings, const Widget& widget) {
    return std::ranges::find_if(paintings, [&](const auto& painting) { return painting.widget == &widget; });
}

}  // namespace

OffscreenPainter::OffscreenPainter()
    : _frame(Engine::Current().At(FramePhase::Loads).Subscribe([this] { PaintAll(); })) {}

void OffscreenPainter::Enter(Widget& widget, int requester) {
    Service<Stage>().UiCamera();
    auto painting = Find(_paintings, widget);
    // Inserting gives back a valid iterator, which the next line needs because the list may have
    // been moved.
    if (painting == _paintings.end()) painting = _paintings.insert(painting, {&widget});
    painting->requesters.insert(requester);
}

void OffscreenPainter::Leave(Widget& widget, int requester) {
    const auto painting = Find(_paintings, widget);
    if (painting == _paintings.end()) return;
    painting->requesters.extract(requester);
    // The painting's handle to its texture goes with the last requester.
    if (painting->requesters.empty()) _paintings.erase(painting);
}

RenderTexture* OffscreenPainter::TextureOf(const Widget& widget) const {
    const auto painting = Find(_paintings, widget);
    return painting == _paintings.end() ? nullptr : painting->texture.Get();
}

void OffscreenPainter::PaintAll() {
    // A widget that is gone is dropped here, even when its requesters never left.
    std::erase_if(_paintings, [](const Painting& painting) { return !painting.widget; });
    // By index, because whoever hears of a failure may enter or leave.
    for (std::size_t i = 0; i < _paintings.size(); ++i) Guarded([&] { Paint(_paintings[i]); });
}

void OffscreenPainter::Paint(Painting& painting) {
    const int width = PixelsFor(painting.widget->Size().x);
    const int height = PixelsFor(painting.widget->Size().y);
    Handle<RenderTexture>& texture = painting.texture;
    // The texture is kept from frame to frame until the size in whole pixels changes. After that
    // TextureOf gives a different one.
    if (!texture || texture->Width() != width || texture->Height() != height) {
        texture = Make<RenderTexture>(TargetDescription{width, height});
    }
    RenderTexture& target = *texture;
    _canvas.Clear();
    painting.widget->PaintAlone(_canvas);
    _sheet.Take(_canvas);
    // A texture that is used again still holds the last frame's picture.
    Graphics::Clear(target, {});
    _sheet.DrawNow(&target, {width, height});
}

}  // namespace marchland::ui
