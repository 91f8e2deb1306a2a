/*
 * Turns the runs of a painted canvas into meshes and draws them on request. Take fills the pieces
 * and notes the medium; AddTo queues them in a list and DrawNow draws them at once, both through
 * DrawOf, which picks the material by that medium.
 */
#include "platform/ui/sheet.h"

#include <algorithm>

#include "platform/base/service.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/material.h"
#include "platform/graphics/mesh.h"
#include "platform/graphics/render_texture.h"
#include "platform/graphics/shader.h"
#include "platform/ui/font.h"

namespace marchland::ui {
namespace {

struct UiMaterials {
    Handle<Material> screen = Make<Material>(BuiltinShader("UI/Screen"));
    Handle<Material> world = Make<Material>(BuiltinShader("UI/World"));
};

}  // namespace

// For 200 by 100 pixels the scale is 0.01 and -0.02, so (0, 0) lands on (-1, 1) and (200, 100) on
// (1, -1).
Matrix4 PixelsToClip(Vector2 size) { return Compose({-1, 1, 0}, {}, {2 / size.x, -2 / size.y, 1}); }

void Sheet::Take(const Canvas& canvas) {
    if (Font* font = ExistingService<Font>()) font->Commit();
    _medium = canvas.GetMedium();
    // Pieces that remain keep their mesh for refilling; only added ones make a new one.
    _pieces.resize(canvas.Runs().size());
    for (std::size_t run = 0; run < _pieces.size(); ++run) {
        Piece& piece = _pieces[run];
        if (!piece.mesh) piece.mesh = Make<Mesh>();
        piece.mesh->SetQuads(canvas.QuadsOf(run));
        piece.texture = canvas.Runs()[run].texture;
        piece.values.Set(MAIN_TEXTURE, piece.texture.Get());
    }
}

bool Sheet::HasLostTexture() const {
    // A handle with an identity but no object had a texture that is gone. A run without a texture
    // has neither and does not count.
    return std::ranges::any_of(_pieces, [](const Piece& piece) { return piece.texture.Identity() && !piece.texture; });
}

Draw Sheet::DrawOf(const Piece& piece, const Matrix4& matrix) const {
    const UiMaterials& materials = Service<UiMaterials>();
    // The draw points at the matrix and the piece's values, so neither may change before it is
    // rendered.
    return {.mesh = piece.mesh.Get(),
            .material = (_medium == Medium::Screen ? materials.screen : materials.world).Get(),
            .matrices = {&matrix, 1},
            .overrides = &piece.values};
}

void Sheet::AddTo(DrawList& draws, const Matrix4& matrix, int layer, int& order) const {
    for (const Piece& piece : _pieces) {
        Draw draw = DrawOf(piece, matrix);
        draw.layer = layer;
        draw.order = order++;
        draws.Add(draw);
    }
}

void Sheet::DrawNow(RenderTexture* target, Vector2 size) const {
    const Matrix4 identity;
    for (const Piece& piece : _pieces) {
        const Draw draw = DrawOf(piece, identity);
        Graphics::DrawNow({&draw, 1}, PixelsToClip(size), target);
    }
}

}  // namespace marchland::ui
