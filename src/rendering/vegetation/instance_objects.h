#pragma once

#include <deque>
#include <string>
#include <unordered_map>

#include <tsl/ordered_map.h>

#include "platform/graphics/drawable.h"
#include "rendering/vegetation/big_obj_key.h"

namespace marchland {

class InstanceObjects;

/// Marks an object of InstanceObjects, and tells it when the object is switched off or destroyed.
class PooledInstance final : public Component {
public:
    static void Describe(TypeTable<PooledInstance>& type);

private:
    friend class InstanceObjects;

    void OnDisable() override;

    Handle<InstanceObjects> _owner;
};

/// Shows instances as scene objects, one for each transform and mesh, and keeps those that leave the view for reuse.
/// They hang under "StaticObjs/<prefix>_active" and "StaticObjs/<prefix>_unactive", which survive scene loads.
///
/// An update is Show() for all that is to be seen, batch by batch in the same order each time, and then HideTheRest().
/// It costs what changed: a batch whose matrices stayed as they were last time is passed over, and of the others only
/// the matrices between what stayed at their beginning and at their end are looked at.
class InstanceObjects final : public Object {
public:
    explicit InstanceObjects(std::string prefix) : _prefix(std::move(prefix)) {}

    /// Finds or makes the two roots, unless it has them, and switches them on.
    void OpenRoots();
    /// Destroys the hidden objects and switches the roots off. The shown objects come back with OpenRoots().
    void CloseRoots();
    bool HasRoots() const { return _bigStaticObjActiveRootGo && _bigStaticObjUnActiveRootGo; }

    /// Needs the roots. An object that is shown already stays as it is.
    void Show(int meshId, const Draw& draw);
    void HideTheRest();
    /// Whether something else has switched off or destroyed a shown object since the last update.
    bool WasDisturbed() const { return _disturbed; }

    void ForEachShown(const std::function<void(int meshId, SceneObject& object)>& visit) const;
    /// Gives an object the draw's layer and cast mode.
    static void ApplyCasting(SceneObject& object, const Draw& draw);

    void DestroyHidden();
    void DestroyShown();

private:
    friend class PooledInstance;

    /// An object, and how many matrices of the batches stand for it.
    struct Shown {
        Handle<SceneObject> object;
        int count = 0;
    };
    /// In one block of memory, which keeps its size from one update to the next.
    using ShownObjects =
        tsl::ordered_map<BigObjKey, Shown, std::hash<BigObjKey>, std::equal_to<>,
                         std::allocator<std::pair<BigObjKey, Shown>>, std::vector<std::pair<BigObjKey, Shown>>>;
    /// What a batch held when it was last shown.
    struct ShownBatch {
        int meshId = 0;
        std::vector<Matrix4> matrices;
    };

    void FindOrMakeRoots();
    void Uncount(int meshId, std::span<const Matrix4> matrices);
    void Count(const BigObjKey& key, const Draw& draw);
    SceneObject& Place(const BigObjKey& key, const Draw& draw);
    SceneObject* TakeHidden(int meshId);
    SceneObject& NewObject(const Draw& draw);
    void Hide(int meshId, SceneObject& object);

    std::string _prefix;
    Handle<SceneObject> _bigStaticObjActiveRootGo;
    Handle<SceneObject> _bigStaticObjUnActiveRootGo;
    ShownObjects _lastFrameBigStaticObjs;
    /// In the order of Show() calls.
    std::vector<ShownBatch> _shownBatches;
    std::size_t _nextBatch = 0;
    /// The keys that the update in progress has counted down to nothing, or tried to place. Those that stay at nothing
    /// are hidden at its end.
    std::vector<BigObjKey> _uncounted;
    /// By mesh id, the longest hidden first.
    std::unordered_map<int, std::deque<Handle<SceneObject>>> _bigStaticObjsPool;
    bool _disturbed = false;
};

}  // namespace marchland
