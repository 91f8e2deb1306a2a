/*
 * Keeps one entry per panel in creation order, and walks them to find the widget under a touch or
 * to draw. For drawing, FindSeen() refreshes the entries, drops those out of view and sorts the
 * rest from back to front; CollectDraws() cuts that list into batches and repaints those whose
 * stamps differ from the last time. The seen list points into the entries, so no panel may be
 * added between filling and using it.
 */
#include "platform/ui/world_panels.h"

#include <algorithm>
#include <cstring>

#include <glm/common.hpp>

#include "platform/base/service.h"
#include "platform/graphics/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/world_panel.h"

namespace marchland::ui {
namespace {

/// Few enough for their quads to stay in the processor's cache, and many enough for few draws.
constexpr std::size_t PANELS_PER_BATCH = 320;

/// Painting thousands of panels mostly waits for their widgets' memory, so it asks for that this many panels ahead.
/// Timed on and off by turns in three sittings, repainting all of 3,500 panels took 1.67, 1.88 and 1.76 ms with it and
/// 2.36, 2.42 and 2.15 ms without. The walk that finds the panels seen lost by a fetch of its own (0.053 to 0.056 ms
/// a frame with it, 0.049 to 0.051 without), so it has none.
constexpr std::size_t LOOK_AHEAD = 6;
constexpr std::size_t CACHE_LINE = 64;

template <class T>
void PrefetchObject(const T* object) {
    for (std::size_t offset = 0; offset < sizeof(T); offset += CACHE_LINE) {
        __builtin_prefetch(reinterpret_cast<const char*>(object) + offset);
    }
    // GCC drops the call of a function that does nothing but prefetch.
    asm volatile("");
}

// Reads the container's own child list, so this pays only once the container itself has been
// fetched.
void PrefetchChildren(const Container& container) {
    for (const Handle<Widget>& child : container.Children()) PrefetchObject(child.Get());
}

class PanelsDrawable final : public Drawable {
    void CollectDraws(const Camera& camera, DrawList& draws) override {
        Service<WorldPanels>().CollectDraws(camera, draws);
    }
};

/// Whether two distances differ by no more than rounding does, for panels that lie in one plane.
bool AreAlike(float a, float b) { return std::abs(a - b) <= 1e-4f * std::max(a, 10.0f); }

// Measured at right angles to the plane, not to the panel's origin, so that panels side by side in
// one plane come out alike. The normal (0, 0, 4) and an offset of 5 along z give 20 / 4 = 5.
float DistanceToPlane(const Matrix4& matrix, Vector3 point) {
    const Vector3 normal = glm::cross(Vector3(matrix[0]), Vector3(matrix[1]));
    return Clamp(std::abs(glm::dot(normal, TranslationOf(matrix) - point)) / glm::length(normal), 0, 1e30f);
}

}  // namespace

void WorldPanels::Add(WorldPanel& panel) {
    // Compacting renumbers the slots, so it comes before the new one is given out. With 10 entries
    // of which 6 are gaps, 4 remain and the new panel gets slot 4.
    if (_gaps > _entries.size() / 2) CloseGaps();
    panel._slot = _entries.size();
    _entries.push_back({.panel = &panel, .object = &panel.GetSceneObject(), .transform = &panel.GetTransform()});
    if (_drawable) return;
    SceneObject& object = SceneObject::New("World Panels");
    object.KeepAcrossScenes();
    _drawable = &object.AddComponent<PanelsDrawable>();
}

void WorldPanels::Update(const WorldPanel& panel) {
    Entry& entry = _entries[*panel._slot];
    // Takes the old state out of the count before the new one goes in, so repeated updates do not
    // count a panel twice.
    _touchableCount -= entry.touchable;
    entry.content = panel.IsRunning() ? panel._content.Get() : nullptr;
    entry.touchable = entry.content && panel.IsTouchable();
    _touchableCount += entry.touchable;
}

void WorldPanels::Remove(WorldPanel& panel) {
    Entry& entry = _entries[*std::exchange(panel._slot, std::nullopt)];
    _touchableCount -= entry.touchable;
    // Blanked rather than erased, because erasing would shift the slots of the panels behind it.
    // Without content and not touchable, a gap is passed over by both walks.
    entry = {};
    ++_gaps;
}

void WorldPanels::CloseGaps() {
    std::erase_if(_entries, [](const Entry& entry) { return !entry.panel; });
    for (std::size_t slot = 0; slot < _entries.size(); ++slot) _entries[slot].panel->_slot = slot;
    _gaps = 0;
}

Widget* WorldPanels::HitTest(const Camera& camera, Vector2 screenPoint) const {
    if (_touchableCount == 0) return nullptr;
    const Ray ray = camera.ScreenPointToRay(screenPoint);
    Widget* nearest = nullptr;
    float nearestDistance = 0;
    for (const Entry& entry : _entries) {
        if (!entry.touchable || !(camera.cullingMask & LayerBit(entry.object->Layer()))) continue;
        const std::optional<WorldPanel::Crossing> crossing = entry.panel->Cross(ray);
        if (!crossing) continue;
        // A panel in the same plane as the best hit still gets its turn, so the later one, drawn
        // on top, wins: after a hit at 10, one at 10.0005 replaces it, while one at 11 is skipped.
        // A panel without a widget at the point blocks nothing behind it.
        if (nearest && crossing->distance > nearestDistance && !AreAlike(crossing->distance, nearestDistance)) continue;
        if (Widget* hit = entry.content->HitTest(crossing->point)) {
            nearest = hit;
            nearestDistance = crossing->distance;
        }
    }
    return nearest;
}

void WorldPanels::CollectDraws(const Camera& camera, DrawList& draws) {
    FindSeen(camera, draws);
    std::vector<Batch>& batches = ViewOf(camera).batches;
    // Rounds up, so 320 panels make one batch and 321 make two. No batch is ever empty, which
    // front() below relies on.
    batches.resize((_seen.size() + PANELS_PER_BATCH - 1) / PANELS_PER_BATCH);
    std::span<const Seen> rest = _seen;
    // After the scene's own transparent things, which have the order 0.
    int order = 1;
    for (Batch& batch : batches) {
        const std::span<const Seen> panels = rest.first(std::min(rest.size(), PANELS_PER_BATCH));
        rest = rest.subspan(panels.size());
        const auto stampOf = [](const Seen& seen) { return seen.entry->stamp; };
        const int layer = panels.front().entry->object->Layer();
        // Compares the stamps in order, so a panel that moved, changed, came, went or swapped
        // places in the batch forces a repaint.
        if (!std::ranges::equal(batch.stamps, panels, {}, {}, stampOf) || batch.sheet.HasLostTexture()) {
            Repaint(batch, panels);
        }
        batch.sheet.AddTo(draws, _identity, layer, order);
    }
}

inline void WorldPanels::Refresh(Entry& entry) {
    const Matrix4& matrix = entry.transform->LocalToWorld();
    // This clears the change, so a second camera would no longer see it. The new stamp still tells
    // that camera's batches that their picture is old.
    const Change change = entry.content->TakeChange();
    if (change == Change::Layout) entry.reach = entry.content->Reach();
    if (change == Change::None && std::memcmp(&matrix, &entry.matrix, sizeof matrix) == 0) return;
    entry.matrix = matrix;
    entry.stamp = ++_lastStamp;
}

void WorldPanels::FindSeen(const Camera& camera, const DrawList& draws) {
    const Vector3 eye = camera.GetTransform().Position();
    _seen.clear();
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        Entry& entry = _entries[i];
        if (!entry.content || !draws.Sees(entry.object->Layer())) continue;
        Refresh(entry);
        // Half the size of a box around the panel in the world, however it is turned. With a reach
        // of (200, 50), right (0, 0, -1) and up (0, 1, 0) it is (0, 50, 200).
        const Vector4 extents = glm::abs(entry.matrix[0]) * entry.reach.x + glm::abs(entry.matrix[1]) * entry.reach.y;
        if (!draws.Sees(Bounds{TranslationOf(entry.matrix), Vector3(extents)})) continue;
        const float distance = DistanceToPlane(entry.matrix, eye);
        const bool sharesPlane = !_seen.empty() && AreAlike(distance, _seen.back().distance);
        // Takes over the neighbour's exact distance, so the sort can compare without a tolerance:
        // 50.001 after 50 becomes 50, and creation order decides.
        _seen.push_back({&entry, sharesPlane ? _seen.back().distance : distance});
    }
    const auto isDrawnEarlier = [](const Seen& a, const Seen& b) {
        // The entries lie in one vector, so a lower address means an older panel.
        return a.distance != b.distance ? a.distance > b.distance : a.entry < b.entry;
    };
    if (!std::ranges::is_sorted(_seen, isDrawnEarlier)) std::ranges::sort(_seen, isDrawnEarlier);
}

WorldPanels::View& WorldPanels::ViewOf(const Camera& camera) {
    std::erase_if(_views, [](const View& view) { return !view.camera; });
    const auto found = std::ranges::find_if(_views, [&](const View& view) { return view.camera == &camera; });
    return found != _views.end() ? *found : _views.emplace_back(View{const_cast<Camera*>(&camera)});
}

void WorldPanels::Repaint(Batch& batch, std::span<const Seen> panels) {
    _canvas.Clear();
    batch.stamps.clear();
    for (std::size_t i = 0; i < panels.size(); ++i) {
        if (i + LOOK_AHEAD < panels.size()) PrefetchObject(panels[i + LOOK_AHEAD].entry->content);
        // At panel 10 this asks for the children of panel 13, whose container was asked for at
        // panel 7.
        if (i + LOOK_AHEAD / 2 < panels.size()) PrefetchChildren(*panels[i + LOOK_AHEAD / 2].entry->content);
        const Entry& entry = *panels[i].entry;
        // The panel's matrix goes into the painting itself, which is why a mere move needs a
        // repaint.
        _canvas.PlaceIn(entry.matrix);
        entry.content->Paint(_canvas, {});
        batch.stamps.push_back(entry.stamp);
    }
    batch.sheet.Take(_canvas);
}

}  // namespace marchland::ui
