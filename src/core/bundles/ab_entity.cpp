#include "core/bundles/ab_entity.h"

#include "core/services/game_logger.h"
#include "core/services/global_vars.h"
#include "platform/scene/scene_object.h"

namespace marchland {
namespace {

void UnloadUnlessTemplate(const Handle<Object>& asset) {
    if (asset && !asset.As<SceneObject>()) asset->DestroyNow();
}

}  // namespace

bool ABEntity::KRVTRemoveReference(const std::string& main) {
    _referBundle.erase(main);
    return true;
}

Object* ABEntity::LoadAsset(const std::string& asset) {
    Handle<Object>& cached = _loadedAssets[asset];
    if (!cached && _bundle) cached = _bundle->LoadAsset(asset);
    return cached.Get();
}

void ABEntity::DisposeAsset(const std::optional<std::string>& asset) {
    if (!asset) {
        for (const auto& [name, cached] : std::exchange(_loadedAssets, {})) UnloadUnlessTemplate(cached);
    } else if (const auto entry = _loadedAssets.extract(*asset)) {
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
