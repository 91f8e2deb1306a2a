/*
 * Turns boxes, shadows and images into quads in one growing array, and marks in `_runs` where the
 * texture changes. A drawing call places its area by the brush's origin, cuts it to the brush's
 * clip and passes the patch to AddQuad(), which maps it along the axes set by PlaceIn(). Boxes and
 * shadows leave the current texture alone and so join the open run, while an image with another
 * texture can start a new one.
 */
#include "platform/ui/canvas.h"

#include <glm/common.hpp>

#include "platform/graphics/texture.h"

namespace marchland::ui {
namespace {

constexpr Color SHADOW_COLOR{0, 0, 0, 0.42f};
/// The share of its spread by which a shadow lies lower than its box.
constexpr float SHADOW_DROP = 0.3f;

// Adding a half and cutting off the fraction rounds to the nearest, as 2.6 becomes 3. The clamp
// comes before the cast because converting a float that is out of range is undefined.
std::uint16_t Rounded(float value, float most) { return static_cast<std::uint16_t>(Clamp(value + 0.5f, 0, most)); }

// Pack() yields at most 255 per channel, so the two halves cannot overlap: a fill of 0x40 and a
// line of 0xFF make 0xFF40.
PackedColor PackBoth(Color fill, Color line, float alpha) {
    PackedColor packed = Pack(fill, alpha);
    const PackedColor high = Pack(line, alpha);
    for (std::size_t i = 0; i < packed.size(); ++i) packed[i] |= high[i] << 8;
    return packed;
}

Color Darkened(Color color, float share) {
    const float kept = 1 - share;
    return {color.r * kept, color.g * kept, color.b * kept, color.a};
}

}  // namespace

void Brush::ClipTo(Rect area) {
    // Intersects with the clip so far, so a nested area can only shrink it. Areas that do not meet
    // leave `clipMin` beyond `clipMax`, which Clip() answers with false.
    const Vector2 corner = origin + Vector2(area.x, area.y);
    clipMin = glm::max(clipMin, corner);
    clipMax = glm::min(clipMax, corner + Vector2(area.width, area.height));
    clips = true;
}

bool Brush::Reaches(Rect area) const {
    const Vector2 corner = origin + Vector2(area.x, area.y);
    return corner.x <= clipMax.x && corner.y <= clipMax.y && corner.x + area.width >= clipMin.x &&
           corner.y + area.height >= clipMin.y;
}

PackedColor Pack(Color fill, float alpha) {
    const auto byte = [](float channel) { return Rounded(channel * 255, 255); };
    return {byte(fill.r), byte(fill.g), byte(fill.b), byte(fill.a * alpha)};
}

Canvas::Shape Canvas::ShapeOf(Vector2 half, float radius, float edge) {
    return {Rounded(half.x * 4 + 1, UINT16_MAX), Rounded(half.y * 4 + 1, UINT16_MAX),
            static_cast<std::uint16_t>(Rounded(radius, 255) << 8 | Rounded(edge * 4 + 128, 255))};
}

void Canvas::Clear() {
    _count = 0;
    _runs.clear();
    _texture = nullptr;
}

void Canvas::PlaceIn(const Matrix4& matrix) {
    _origin = TranslationOf(matrix);
    _right = Vector3(matrix[0]);
    _down = -Vector3(matrix[1]);
}

Vector2 Canvas::Snap(Vector2 point) const { return _medium == Medium::Screen ? glm::floor(point + 0.5f) : point; }

void Canvas::DrawBox(const Brush& brush, Rect area, const Box& box) {
    const Vector2 corner = brush.origin + Vector2(area.x, area.y);
    // Snapping both corners, not the size, keeps neighbours joined on the screen: a box from 0.4
    // to 10.6 covers 0 to 11, and one that starts at 10.6 starts at 11 too.
    const Vector2 min = Snap(corner);
    const Vector2 max = Snap(corner + Vector2(area.width, area.height));
    const Vector2 half = (max - min) * 0.5f;
    if (half.x <= 0 || half.y <= 0) return;
    // The shadow goes first to lie under the box, and is drawn even if the box itself has nothing
    // visible.
    if (box.shadow > 0) DrawShadow(brush, min + half, half, box);

    const Color fill = box.fill.In(brush.states);
    const Color line = box.line.In(brush.states);
    if (fill.a <= 0 && (line.a <= 0 || box.lineWidth <= 0)) return;
    // The `uv` of a box is the distance from its centre in pixels. Clip() cuts it along with the
    // corners, while the shape keeps the full size, so a cut box does not get new rounded corners.
    Patch patch{min, max, -half, half};
    if (!Clip(brush, patch)) return;
    Quad& quad =
        AddQuad(patch, PackBoth(fill, line, brush.alpha), ShapeOf(half, box.radius, std::max(box.lineWidth, 0.0f)));
    if (box.shade <= 0) return;
    // The share of the shade runs from 0 at the top edge to 1 at the bottom. Taking it from `uv`
    // keeps the gradient in place under a clip: a box cut at its middle starts with half the
    // shade.
    for (QuadVertex& vertex : quad) {
        vertex.color = PackBoth(Darkened(fill, box.shade * (vertex.uv.y / half.y + 1) / 2), line, brush.alpha);
    }
}

void Canvas::DrawShadow(const Brush& brush, Vector2 centre, Vector2 half, const Box& box) {
    centre.y += box.shadow * SHADOW_DROP;
    // The quad grows by the shadow's spread on all sides, but the shape keeps the half size of the
    // box. A spread of 10 also moves it down by 3.
    const Vector2 reach = half + box.shadow;
    Patch patch{centre - reach, centre + reach, -reach, reach};
    if (Clip(brush, patch)) AddQuad(patch, Pack(SHADOW_COLOR, brush.alpha), ShapeOf(half, box.radius, -box.shadow));
}

void Canvas::FillRect(const Brush& brush, Rect area, Color color, float radius) {
    DrawBox(brush, area, {.fill = StateColor(color), .line = StateColor(), .radius = radius});
}

void Canvas::DrawImage(const Brush& brush, Rect area, Texture& texture, Vector2 topLeft, Vector2 bottomRight,
                       PackedColor tint) {
    const Vector2 corner = brush.origin + Vector2(area.x, area.y);
    Patch patch{corner, corner + Vector2(area.width, area.height), topLeft, bottomRight};
    if (!Clip(brush, patch)) return;
    // Comes after the clip test, so an image that is cut off entirely does not split a run.
    if (&texture != _texture) UseTexture(texture);
    AddQuad(patch, tint, {});
}

std::span<const Quad> Canvas::QuadsOf(std::size_t run) const {
    // A run stores only its start. It ends where the next begins, and the last one at `_count`,
    // not at the size of `_quads`.
    const std::size_t end = run + 1 < _runs.size() ? _runs[run + 1].first : _count;
    return std::span(_quads).subspan(_runs[run].first, end - _runs[run].first);
}

[[gnu::always_inline]] inline bool Canvas::Clip(const Brush& brush, Patch& patch) {
    if (!brush.clips) return true;
    const Vector2 min = glm::max(patch.min, brush.clipMin);
    const Vector2 max = glm::min(patch.max, brush.clipMax);
    if (min.x >= max.x || min.y >= max.y) return false;
    // An empty patch has returned by now, so this does not divide by zero. If x from 0 to 100
    // shows u from 0 to 1, a cut at 25 makes u start at 0.25.
    const Vector2 uvPerPixel = (patch.uvMax - patch.uvMin) / (patch.max - patch.min);
    patch = {min, max, patch.uvMin + (min - patch.min) * uvPerPixel, patch.uvMax + (max - patch.max) * uvPerPixel};
    return true;
}

void Canvas::UseTexture(Texture& texture) {
    // A run that boxes opened has no texture yet and takes the first one that comes. Only a
    // further texture needs a new run.
    if (_texture || _runs.empty()) _runs.push_back({nullptr, _count});
    _runs.back().texture = &texture;
    _texture = &texture;
}

void Canvas::MakeRoom() {
    if (_runs.empty()) _runs.emplace_back();
    if (_count == _quads.size()) _quads.resize(_count * 2 + 64);
}

// It runs for every glyph, and a call would pass the patch through memory.
[[gnu::always_inline]] inline Quad& Canvas::AddQuad(const Patch& patch, PackedColor color, Shape shape) {
    if (_count == _quads.size() || _runs.empty()) [[unlikely]] {
        MakeRoom();
    }
    const Vector3 left = _origin + _right * patch.min.x;
    const Vector3 right = _origin + _right * patch.max.x;
    const Vector3 top = _down * patch.min.y;
    const Vector3 bottom = _down * patch.max.y;
    // The reference lasts until `_quads` grows in a later call, so callers must finish with it
    // before they add another quad.
    Quad& quad = _quads[_count++];
    quad[0] = {left + top, patch.uvMin, color, shape};
    quad[1] = {right + top, {patch.uvMax.x, patch.uvMin.y}, color, shape};
    quad[2] = {right + bottom, patch.uvMax, color, shape};
    quad[3] = {left + bottom, {patch.uvMin.x, patch.uvMax.y}, color, shape};
    return quad;
}

}  // namespace marchland::ui
