#include "core/pool/object_pool_item.h"

#include "core/pool/object_pool_manager.h"
#include "platform/scene/type_table.h"

namespace marchland {

void ObjectPoolItem::Describe(TypeTable<ObjectPoolItem>& type) { type.Name("ObjectPoolItem"); }

void ObjectPoolItem::OnCreate() { GetSceneObject().KeepAcrossScenes(); }

void ObjectPoolItem::OnDestroy() { ObjectPoolManager::GetInstance().ForgetHandedOut(GetSceneObject(), keyName); }

void ObjectPoolItem::StartObj() { autoRec = StartRoutine(RecycleAfter(aliveTime)); }

Routine ObjectPoolItem::RecycleAfter(float seconds) {
    co_await Seconds(seconds);
    Recycle();
}

void ObjectPoolItem::Recycle() {
    StopRoutine(std::exchange(autoRec, {}));
    ObjectPoolManager::GetInstance().RecycleObj(GetSceneObject(), keyName);
}

}  // namespace marchland
