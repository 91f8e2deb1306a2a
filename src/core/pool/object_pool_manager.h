#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <unordered_set>

#include "platform/base/callback.h"
#include "platform/base/service.h"
#include "platform/scene/scene_object.h"

namespace marchland {

/// Hands out copies of the templates in bundles, and takes them back for reuse. An object's key is the name of its
/// template, whatever bundle that came from. The pool has no limit, and never gives a bundle's references back.
class ObjectPoolManager final : public Object {
public:
    using ObjectCallback = Callback<SceneObject*>;

    static ObjectPoolManager& GetInstance() { return Service<ObjectPoolManager>(); }

    /// Calls back with an active root of the scene that recycles itself after `aliveTime` seconds: at once with the
    /// object that has been idle longest, else with a new one when the template has loaded. A missing template, or an
    /// asset that is none, gets an error line and no callback.
    void GetObjFromPool(const std::string& bundle, const std::string& templateName, float aliveTime,
                        ObjectCallback callback);
    /// Deactivates the object and makes it idle. Once for each time it was handed out.
    void RecycleObj(SceneObject& object, const std::string& key);
    /// Destroys the objects of the key, or of every key for none, and cancels the creations that are pending.
    void ClearAll(const std::optional<std::string>& key = std::nullopt);

private:
    friend class ObjectPoolItem;

    /// The objects of one key.
    struct Pool {
        /// In the order they were given back.
        std::deque<Handle<SceneObject>> idle;
        std::unordered_set<Handle<SceneObject>> used;
        /// Whether a pending creation may finish. None until the key is requested or cleared.
        std::optional<bool> isCanInstance;
    };

    static SceneObject* TakeIdle(Pool& pool);
    void HandOut(SceneObject& object, const std::string& key, float aliveTime, const ObjectCallback& callback);
    void ForgetHandedOut(SceneObject& object, const std::string& key);

    std::string mObjName = "poolItem";
    int mObjIndex = 0;
    /// Keys are never removed, so a Pool stays where it is whatever a callback does.
    std::map<std::string, Pool> _pools;
};

}  // namespace marchland
