#pragma once

#include <cstdint>
#include <vector>

#include "platform/ui/sheet.h"

namespace marchland::ui {

class Container;
class Widget;
class WorldPanel;

/// All the panels in the world: it finds the one under a touch, and draws them in batches. A service.
///
/// For each camera the panels in view are cut into batches. A batch keeps its sheet for as long as it holds the same
/// panels and none of them moves or changes.
class WorldPanels {
public:
    /// The panels call these themselves.
    void Add(WorldPanel& panel);
    void Update(const WorldPanel& panel);
    void Remove(WorldPanel& panel);

    /// The widget of the nearest touchable panel that the camera sees at the screen point, or none.
    Widget* HitTest(const Camera& camera, Vector2 screenPoint) const;
    void CollectDraws(const Camera& camera, DrawList& draws);

private:
    struct Entry {
        /// None in a gap.
        WorldPanel* panel = nullptr;
        /// The panel's own, kept here so that a walk need not reach them one through the other.
        const SceneObject* object = nullptr;
        const Transform* transform = nullptr;
        /// None unless the panel is running and has its content.
        Container* content = nullptr;
        bool touchable = false;
        /// Never the same for two panels, nor for two pictures of one.
        std::uint64_t stamp = 0;
        Vector2 reach;
        Matrix4 matrix;
    };
    struct Seen {
        const Entry* entry = nullptr;
        /// From the camera to the panel's plane.
        float distance = 0;
    };
    struct Batch {
        std::vector<std::uint64_t> stamps;
        Sheet sheet;
    };
    struct View {
        Handle<Camera> camera;
        std::vector<Batch> batches;
    };

    void CloseGaps();
    void Refresh(Entry& entry);
    /// Fills `_seen`, from back to front.
    void FindSeen(const Camera& camera, const DrawList& draws);
    View& ViewOf(const Camera& camera);
    void Repaint(Batch& batch, std::span<const Seen> panels);

    /// In the order they were made.
    std::vector<Entry> _entries;
    std::size_t _gaps = 0;
    std::size_t _touchableCount = 0;
    std::uint64_t _lastStamp = 0;
    Handle<Drawable> _drawable;
    std::vector<View> _views;
    std::vector<Seen> _seen;
    Canvas _canvas{Medium::World};
    Matrix4 _identity;
};

}  // namespace marchland::ui
