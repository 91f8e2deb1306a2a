#include "cameras/scene_ui_manager.h"

#include "platform/base/error.h"

namespace marchland {

void SceneUIManager::Register(const std::string& uid, Callback<> callBack) {
    for (const auto& entry : dic) {
        if (entry.first == uid) Fail("a scene UI callback is already registered as \"{}\"", uid);
    }
    dic.emplace_back(uid, std::move(callBack));
}

void SceneUIManager::Unregister(const std::string& uid) {
    std::erase_if(dic, [&](const auto& entry) { return entry.first == uid; });
}

void SceneUIManager::ApplyAll() {
    // By index, so that a callback that changes the table after all does no harm.
    for (std::size_t i = 0; i < dic.size(); ++i) dic[i].second();
}

}  // namespace marchland
