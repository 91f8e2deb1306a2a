#pragma once

#include <vector>

#include "platform/graphics/drawable.h"
#include "platform/graphics/value_block.h"
#include "platform/ui/canvas.h"

namespace marchland {
class RenderTexture;
}

namespace marchland::ui {

/// From UI pixels to clip space, for a target of that size.
Matrix4 PixelsToClip(Vector2 size);

/// What was painted on a canvas, kept on the device to be drawn any number of times: one mesh for each run.
class Sheet {
public:
    /// Makes the graphics context when there is none and something to draw.
    void Take(const Canvas& canvas);
    /// Whether a texture that it shows has been destroyed since.
    bool HasLostTexture() const;

    /// Adds its draws, counting `order` up for each. The matrix must outlive the render.
    void AddTo(DrawList& draws, const Matrix4& matrix, int layer, int& order) const;
    /// Covers a texture of the given size, or the screen for none, pixel for pixel.
    void DrawNow(RenderTexture* target, Vector2 size) const;

private:
    struct Piece {
        Handle<Mesh> mesh;
        Handle<Texture> texture;
        ValueBlock values;
    };

    Draw DrawOf(const Piece& piece, const Matrix4& matrix) const;

    Medium _medium = Medium::Screen;
    std::vector<Piece> _pieces;
};

}  // namespace marchland::ui
