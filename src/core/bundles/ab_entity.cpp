/*
 * Caches the outcome of asset lookups in one bundle, hits and misses alike, and unloads the assets
 * when they are let go.
 */
#include "core/bundles/ab_entity.h"

#include "core/services/game_logger.h"
#include "core/services/global_vars.h"
#include "platform/scene/scene_object.h"

namespace marchland {
namespace {

void UnloadUnlessTemplate(const Handle<Object>& asset) {
    // The handle is tested first, since the asset may have been destroyed elsewhere. A SceneObject
    // counts as a template and is left alone here.
    if (asset && !asset.As<SceneObject>()) asset->DestroyNow();
}

}  // namespace

bool ABEntity::KRVTRemoveReference(const std::string& main) {
    _referBundle.erase(main);
    return true;
}

Object* ABEntity::LoadAsset(const std::string& asset) {
    if (_missingAssets.contains(asset)) return nullptr;
    // An entry whose object was destroyed fails the second test, and the object loaded below then
    // replaces it.
    if (const auto cached = _loadedAssets.find(asset); cached != _loadedAssets.end() && cached->second) {
        return cached->second.Get();
    }
    // An Error leaves nothing cached, so that the asset is tried again.
    Object* loaded = _bundle ? _bundle->LoadAsset(asset) : nullptr;
    if (loaded) {
        _loadedAssets[asset] = loaded;
    } else {
        _missingAssets.insert(asset);
    }
    return loaded;
}

void ABEntity::DisposeAsset(const std::optional<std::string>& asset) {
    if (!asset) {
        _missingAssets.clear();
        // Swapping the map out empties the cache before the first asset is destroyed.
        for (const auto& [name, cached] : std::exchange(_loadedAssets, {})) UnloadUnlessTemplate(cached);
        return;
    }
    _missingAssets.erase(*asset);
    if (const auto entry = _loadedAssets.extract(*asset)) {
        UnloadUnlessTemplate(entry.mapped());
    }
}

bool ABEntity::Dispose() {
    if (GlobalVars::Instance().DEBUG) {
        GameLogger::Log("Dispose Bundle, abName=" + _abName + (_bundle ? "" : ", already null"));
    }
    DisposeAsset(std::nullopt);
    if (_bundle) _bundle->Destroy();
    return true;
}

}  // namespace marchland
