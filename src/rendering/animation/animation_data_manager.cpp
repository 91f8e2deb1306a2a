/*
 * Loads clip tables through the bundle manager and keeps each under its asset name, next to a map
 * from action numbers to clip names. A request for a known table is answered inside the call, so a
 * caller must be ready for its callback before it asks.
 */
#include "rendering/animation/animation_data_manager.h"

#include "core/bundles/ab_manager.h"
#include "platform/assets/asset.h"
#include "platform/base/console.h"
#include "platform/base/within.h"

namespace marchland {
namespace {

ClipTable TableOf(const Object* asset) {
    const auto* text = dynamic_cast<const TextAsset*>(asset);
    // A null asset fails here too, since the cast of null gives null.
    if (!text) Fail("it is no text asset");
    try {
        return ParseClipTable(text->bytes);
    } catch (const ClipNumberError& error) {
        Console::Error(error.what());
        Fail("a clip's start or end is not a number");
    }
}

}  // namespace

void AnimationDataManager::LoadAnimationConfig(const std::string& resName, Callback<SharedTable> callback) {
    if (const auto known = anmDatas.find(resName); known != anmDatas.end()) return callback(known->second);
    ABManager::Instance().LoadAsset(_abName, resName, [=, this](Object* asset) {
        const auto table =
            std::make_shared<const ClipTable>(Within("the clip table " + resName, [&] { return TableOf(asset); }));
        // Stored before the callback runs, so a callback that asks for the same table gets this
        // one at once.
        anmDatas[resName] = table;
        callback(table);
    });
}

std::optional<ActIdToName> AnimationDataManager::GetActIdToName(int id) const {
    const auto found = idToNames.find(id);
    return found != idToNames.end() ? std::optional(found->second) : std::nullopt;
}

void AnimationDataManager::SetActIdToNames(std::span<const ActIdToName> arr) {
    for (const ActIdToName& action : arr) idToNames[action.id] = action;
}

}  // namespace marchland
