#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>

#include <tsl/ordered_map.h>

#include "platform/graphics/drawable.h"
#include "platform/scene/scene_object.h"
#include "rendering/vegetation/big_obj_key.h"

namespace marchland {

/// Shows instances as scene objects, one for each transform and mesh, and keeps those that leave the view for reuse.
/// They hang under "StaticObjs/<prefix>_active" and "StaticObjs/<prefix>_unactive", which survive scene loads.
///
/// An update is Show() for all that is to be seen, batch by batch, and then HideTheRest().
/// It costs what changed: of a batch, only the matrices that left it since last time and those that joined it are
/// looked up.
class InstanceObjects final : public SwitchOffListener {
public:
    explicit InstanceObjects(std::string prefix) : _prefix(std::move(prefix)) {}

    /// Finds or makes the two roots, unless it has them, and switches them on.
    void OpenRoots();
    /// Destroys the hidden objects and switches the roots off. The shown objects come back with OpenRoots().
    void CloseRoots();
    bool HasRoots() const { return _bigStaticObjActiveRootGo && _bigStaticObjUnActiveRootGo; }

    /// Needs the roots. An object that is shown already stays as it is. The slot names the batch, the same one from one
    /// update to the next: what a slot held last time and holds no longer is what changed. A batch that comes with the
    /// stamp that it had last time is taken to be unchanged; 0 stamps nothing.
    void Show(std::size_t slot, int meshId, const Draw& draw, std::uint64_t stamp = 0);
    void HideTheRest();
    /// Whether something else has switched off or destroyed a shown object since the last update.
    bool WasDisturbed() const { return _disturbed; }

    void ForEachShown(const std::function<void(int meshId, SceneObject& object)>& visit) const;
    /// Gives an object the draw's layer and cast mode.
    static void ApplyCasting(SceneObject& object, const Draw& draw);

    void DestroyHidden();
    void DestroyShown();

private:
    /// An object, and how many matrices of the batches stand for it.
    struct Shown {
        Handle<SceneObject> object;
        int count = 0;
    };
    using ShownEntry = std::pair<BigObjKey, Shown>;
    /// In one block of memory, which keeps its size from one update to the next.
    using ShownObjects = tsl::ordered_map<BigObjKey, Shown, std::hash<BigObjKey>, std::equal_to<>,
                                          std::allocator<ShownEntry>, std::vector<ShownEntry>>;
    /// What a batch held when it was last shown.
    struct ShownBatch {
        int meshId = 0;
        std::vector<Matrix4> matrices;
        /// The batch's stamp when those were shown, or 0.
        std::uint64_t stamp = 0;
        /// In the update in progress.
        bool shown = false;
    };

    void FindOrMakeRoots();
    void Uncount(int meshId, std::span<const Matrix4> matrices);
    void Count(const BigObjKey& key, const Draw& draw);
    SceneObject& Place(const BigObjKey& key, const Draw& draw);
    SceneObject* TakeHidden(int meshId);
    SceneObject& NewObject(const Draw& draw);
    void Hide(int meshId, SceneObject& object);
    void SwitchedOff(SceneObject& object) override;

    std::string _prefix;
    Handle<SceneObject> _bigStaticObjActiveRootGo;
    Handle<SceneObject> _bigStaticObjUnActiveRootGo;
    ShownObjects _lastFrameBigStaticObjs;
    /// By slot.
    std::vector<ShownBatch> _shownBatches;
    /// Where Show() gathers what a batch holds now, kept for its storage.
    std::vector<Matrix4> _heldScratch;
    /// The keys that the update in progress has counted down to nothing, or tried to place, with their hashes. Those
    /// that stay at nothing are hidden at its end.
    std::vector<std::pair<BigObjKey, std::size_t>> _uncounted;
    /// By mesh id, the longest hidden first.
    std::unordered_map<int, std::deque<Handle<SceneObject>>> _bigStaticObjsPool;
    bool _disturbed = false;
};

}  // namespace marchland
