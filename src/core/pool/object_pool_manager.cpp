#include "core/pool/object_pool_manager.h"

#include "core/bundles/ab_manager.h"
#include "core/pool/object_pool_item.h"
#include "core/services/game_logger.h"
#include "platform/base/error.h"

namespace marchland {

void ObjectPoolManager::GetObjFromPool(const std::string& bundle, const std::string& templateName, float aliveTime,
                                       ObjectCallback callback) {
    Pool& pool = _pools[templateName];
    pool.isCanInstance = true;
    if (SceneObject* object = TakeIdle(pool)) return HandOut(*object, templateName, aliveTime, callback);

    ABManager::Instance().LoadAsset(bundle, templateName, [=, this, &pool](Object* asset) {
        if (!*pool.isCanInstance) return;
        const auto* original = dynamic_cast<SceneObject*>(asset);
        if (!original) {
            return GameLogger::LogError(fmt::format("The asset {} in bundle {} is no template", templateName, bundle));
        }
        SceneObject& object = SceneObject::Copy(*original);
        object.name = mObjName + std::to_string(mObjIndex++);
        HandOut(object, templateName, aliveTime, callback);
    });
}

SceneObject* ObjectPoolManager::TakeIdle(Pool& pool) {
    while (!pool.idle.empty()) {
        SceneObject* object = pool.idle.front().Get();
        pool.idle.pop_front();
        if (object && !object->IsEnding()) return object;
    }
    return nullptr;
}

void ObjectPoolManager::HandOut(SceneObject& object, const std::string& key, float aliveTime,
                                const ObjectCallback& callback) {
    _pools[key].used.emplace(&object);
    auto& item = object.GetOrAddComponent<ObjectPoolItem>();
    item.SetKeyName(key);
    item.SetAliveTime(aliveTime);
    object.SetActive(true);
    if (object.GetTransform().Parent()) object.GetTransform().SetParent(nullptr);
    item.StartObj();
    callback(&object);
}

void ObjectPoolManager::RecycleObj(SceneObject& object, const std::string& key) {
    Pool& pool = _pools[key];
    object.SetActive(false);
    pool.idle.emplace_back(&object);
    pool.used.erase(&object);
}

void ObjectPoolManager::ForgetHandedOut(SceneObject& object, const std::string& key) {
    _pools[key].used.erase(&object);
}

void ObjectPoolManager::ClearAll(const std::optional<std::string>& key) {
    std::vector<Pool*> pools;
    if (key) {
        pools.push_back(&_pools[*key]);
    } else {
        for (auto& [name, pool] : _pools) {
            if (pool.isCanInstance.has_value()) pools.push_back(&pool);
        }
    }
    for (Pool* pool : pools) pool->isCanInstance = false;
    // An object whose key a script has changed goes back to another list, so all go back before any is destroyed.
    for (Pool* pool : pools) {
        for (const Handle<SceneObject>& object : std::exchange(pool->used, {})) {
            if (auto* item = object ? object->GetComponent<ObjectPoolItem>() : nullptr) item->Recycle();
        }
    }
    for (Pool* pool : pools) {
        for (const Handle<SceneObject>& object : std::exchange(pool->idle, {})) {
            if (object) object->Destroy();
        }
    }
}

}  // namespace marchland
