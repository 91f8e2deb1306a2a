#pragma once

#include <string>
#include <vector>

#include "core/services/singleton.h"
#include "platform/base/callback.h"

namespace marchland {

/// Named callbacks that keep UI in place over the scene. The fight camera runs them after each change of its view.
class SceneUIManager final : public Singleton<SceneUIManager> {
public:
    /// An Error when the name is taken.
    void Register(const std::string& uid, Callback<> callBack);
    void Unregister(const std::string& uid);
    /// In the order they came. One that fails stops the rest, and its error reaches the caller.
    void ApplyAll();

private:
    std::vector<std::pair<std::string, Callback<>>> dic;
};

}  // namespace marchland
