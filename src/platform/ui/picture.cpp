/*
 * Stretches one texture over the widget, tinted by its state, and invalidates the widget when
 * texture or tint is to change.
 */
#include "platform/ui/picture.h"

#include "platform/graphics/texture.h"
#include "platform/ui/canvas.h"

namespace marchland::ui {

void Picture::SetTexture(Texture* texture) {
    _texture = texture;
    // Only a size of exactly zero is replaced, so a second texture leaves the first one's size.
    if (texture && Size() == Vector2() && !IsAnchored()) SetSize({texture->Width(), texture->Height()});
    Invalidate();
}

StateColor& Picture::EditTint() {
    Invalidate();
    return _tint;
}

void Picture::PaintContent(Canvas& canvas, const Brush& brush) const {
    if (!_texture) return;
    Brush snapped = brush;
    snapped.origin = canvas.Snap(brush.origin);
    const PackedColor tint = Pack(_tint.In(brush.states), brush.alpha);
    canvas.DrawImage(snapped, {0, 0, Size().x, Size().y}, *_texture, {0, 1}, {1, 0}, tint);
}

}  // namespace marchland::ui
