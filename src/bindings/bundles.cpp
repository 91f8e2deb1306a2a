/*
 * Registers assets, bundles and the object pool with Lua by handing member pointers and script
 * names to the binder; nothing is loaded or pooled here. A value after a script name is the
 * default for a trailing parameter, stated here because a member function pointer does not carry
 * C++ default arguments. Asset is the base that the graphics and media families name for their own
 * classes, and BindAll() runs this family before both.
 */
#include "bindings/families.h"
#include "core/bundles/ab_manager.h"
#include "core/pool/object_pool_item.h"
#include "core/pool/object_pool_manager.h"
#include "platform/assets/asset.h"

namespace marchland {

void BindBundles(lua::Binder& lua) {
    lua.Class<Asset>("Asset").Field<&Asset::name>("name");
    // The names bytes and text read the same member, and scripts can assign neither.
    lua.Class<TextAsset, Asset>("TextAsset")
        .ReadOnlyField<&TextAsset::bytes>("bytes")
        .ReadOnlyField<&TextAsset::bytes>("text");

    lua.Class<Bundle>("Bundle")
        .Property<&Bundle::Name>("name")
        .Method<&Bundle::Contains>("Contains")
        .Method<&Bundle::AssetNames>("AssetNames")
        .Method<&Bundle::LoadAsset>("LoadAsset")
        .Method<&Bundle::Destroy>("Destroy");

    // Defaults must stand in the order of the native parameters they fill: a DisposeBundle call
    // that leaves out its last two arguments gets 0 and then true.
    lua.Class<ABManager>("ABManager")
        .Instance()
        .Method<&ABManager::Init>("Init")
        .Method<&ABManager::Update>("Update")
        .Method<&ABManager::LoadBundle>("LoadBundle", true)
        .Method<&ABManager::LoadAsset>("LoadAsset")
        .Method<&ABManager::KRVTGetBundle>("KRVTGetBundle")
        .Method<&ABManager::DisposeAsset>("DisposeAsset", "")
        .Method<&ABManager::DisposeBundle>("DisposeBundle", 0, true)
        .Method<&ABManager::DisposeAllBundle>("DisposeAllBundle", false)
        .Method<&ABManager::Clear>("Clear")
        .Method<&ABManager::AddRelation>("AddRelation")
        .Method<&ABManager::AddLoadingRef>("AddLoadingRef")
        .Method<&ABManager::SubLoadingRef>("SubLoadingRef")
        .Method<&ABManager::IsLoadingRef>("IsLoadingRef")
        .Method<&ABManager::CheckDependencies>("CheckDependencies")
        .Method<&ABManager::DumpAllBundle>("DumpAllBundle")
        .Method<&ABManager::DumpAllUsedFiles>("DumpAllUsedFiles")
        .Method<&ABManager::ChangeToHashBundleName>("ChangeToHashBundleName", "")
        .Method<&ABManager::SaveBundleHash>("SaveBundleHash")
        .Property<&ABManager::KRVTMaxLoadNumPerFrame, &ABManager::SetKRVTMaxLoadNumPerFrame>("KRVTMaxLoadNumPerFrame")
        .Field<&ABManager::usedAbFiles>("usedAbFiles")
        .Field<&ABManager::abNameToHash>("abNameToHash");

    // Scripts get the pool by calling GetInstance() themselves, whereas ABManager above is bound
    // with Instance().
    lua.Class<ObjectPoolManager>("ObjectPoolManager")
        .Static<&ObjectPoolManager::GetInstance>("GetInstance")
        .Method<&ObjectPoolManager::GetObjFromPool>("GetObjFromPool")
        .Method<&ObjectPoolManager::RecycleObj>("RecycleObj")
        .Method<&ObjectPoolManager::ClearAll>("ClearAll");

    lua.Class<ObjectPoolItem, Component>("ObjectPoolItem")
        .Method<&ObjectPoolItem::StartObj>("StartObj")
        .Method<&ObjectPoolItem::Recycle>("Recycle")
        .Property<&ObjectPoolItem::AliveTime, &ObjectPoolItem::SetAliveTime>("AliveTime")
        .Property<&ObjectPoolItem::KeyName, &ObjectPoolItem::SetKeyName>("KeyName");
}

}  // namespace marchland
