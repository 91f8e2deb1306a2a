#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/base/object.h"
#include "platform/graphics/quad.h"
#include "platform/math/geometry.h"
#include "platform/math/matrix.h"
#include "platform/ui/look.h"

namespace marchland {
class Texture;
}

namespace marchland::ui {

/// What a widget inherits from its ancestors when it is painted.
struct Brush {
    /// Keeps only what lies in `area`, which counts from `origin`.
    void ClipTo(Rect area);
    /// Whether any of the area, which counts from `origin`, is inside the clip.
    bool Reaches(Rect area) const;

    /// The widget's top-left corner on the canvas.
    Vector2 origin;
    Vector2 clipMin{-1e9f, -1e9f};
    Vector2 clipMax{1e9f, 1e9f};
    bool clips = false;
    StateSet states;
    float alpha = 1;
};

/// Red, green, blue and alpha: the fill's in the low bytes and the outline's in the high ones.
using PackedColor = std::array<std::uint16_t, 4>;

PackedColor Pack(Color fill, float alpha);

/// Where the pixels of a canvas end up, which decides how text is best prepared.
enum class Medium { Screen, World };

/// Turns boxes and images into quads, in painting order. One shader shows both, so that they are drawn together.
/// It needs no graphics context.
class Canvas {
public:
    /// Quads that one draw can show. Boxes join any run.
    struct Run {
        Handle<Texture> texture;
        std::size_t first = 0;
    };

    explicit Canvas(Medium medium) : _medium(medium) {}

    Medium GetMedium() const { return _medium; }
    /// Starts over, keeping the memory.
    void Clear();
    /// From now on UI x runs along the matrix's x axis and UI y down its y axis. At first both are taken as they are.
    void PlaceIn(const Matrix4& matrix);
    /// On the screen the nearest pixel corner, where edges and glyphs are crisp; else the point itself.
    Vector2 Snap(Vector2 point) const;

    /// Areas count from the brush's origin.
    void DrawBox(const Brush& brush, Rect area, const Box& box);
    void FillRect(const Brush& brush, Rect area, Color color, float radius = 0);
    /// `topLeft` and `bottomRight` are the texture coordinates of those corners.
    void DrawImage(const Brush& brush, Rect area, Texture& texture, Vector2 topLeft, Vector2 bottomRight,
                   PackedColor tint);

    const std::vector<Run>& Runs() const { return _runs; }
    std::span<const Quad> QuadsOf(std::size_t run) const;

private:
    /// A rectangle on the canvas with the `uv` of its corners.
    struct Patch {
        Vector2 min, max;
        Vector2 uvMin, uvMax;
    };

    /// Zero for a textured quad. The built-in ui.glsl says what it holds for a box.
    using Shape = std::array<std::uint16_t, 4>;

    static Shape ShapeOf(Vector2 half, float radius, float edge);
    static bool Clip(const Brush& brush, Patch& patch);
    void UseTexture(Texture& texture);
    void MakeRoom();
    Quad& AddQuad(const Patch& patch, PackedColor color, Shape shape);
    void DrawShadow(const Brush& brush, Vector2 centre, Vector2 half, const Box& box);

    Medium _medium;
    Vector3 _origin;
    Vector3 _right{1, 0, 0};
    Vector3 _down{0, 1, 0};
    /// Only the first `_count` are in use: the others are kept so that adding one need not initialise it.
    std::vector<Quad> _quads;
    std::size_t _count = 0;
    std::vector<Run> _runs;
    const Texture* _texture = nullptr;
};

}  // namespace marchland::ui
