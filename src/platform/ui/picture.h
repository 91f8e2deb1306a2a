#pragma once

#include "platform/ui/widget.h"

namespace marchland {
class Texture;
}

namespace marchland::ui {

/// A texture stretched over the widget: a package's "image". While it has no size it takes that of its texture.
class Picture : public Widget {
public:
    /// What it shows, or none.
    Texture* GetTexture() const { return _texture.Get(); }
    void SetTexture(Texture* texture);
    /// What the texture is multiplied by, to be changed now.
    StateColor& EditTint();

protected:
    void PaintContent(Canvas& canvas, const Brush& brush) const override;

private:
    Handle<Texture> _texture;
    StateColor _tint{WHITE};
};

}  // namespace marchland::ui
