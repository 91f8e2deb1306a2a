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
/// An update is Show() for all that is to be seen, and then HideTheRest().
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

    /// In one block of memory and in the order of showing, which changes little from one update to the next.
    using ShownObjects = tsl::ordered_map<BigObjKey, Handle<SceneObject>, std::hash<BigObjKey>, std::equal_to<>,
                                          std::allocator<std::pair<BigObjKey, Handle<SceneObject>>>,
                                          std::vector<std::pair<BigObjKey, Handle<SceneObject>>>>;

    void FindOrMakeRoots();
    SceneObject& Place(const BigObjKey& key, const Draw& draw);
    SceneObject* TakeHidden(int meshId);
    SceneObject& NewObject(const Draw& draw);
    void Hide(int meshId, SceneObject& object);

    std::string _prefix;
    Handle<SceneObject> _bigStaticObjActiveRootGo;
    Handle<SceneObject> _bigStaticObjUnActiveRootGo;
    ShownObjects _lastFrameBigStaticObjs;
    /// What the update in progress has shown. It takes its objects over from the last one.
    ShownObjects _drawn;
    /// By mesh id, the longest hidden first.
    std::unordered_map<int, std::deque<Handle<SceneObject>>> _bigStaticObjsPool;
    bool _disturbed = false;
};

}  // namespace marchland
