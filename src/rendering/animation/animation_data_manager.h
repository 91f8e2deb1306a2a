#pragma once

#include <memory>
#include <optional>
#include <span>

#include "core/services/singleton.h"
#include "platform/base/callback.h"
#include "rendering/animation/clip_table.h"

namespace marchland {

/// What the scripts mean by an action's number.
struct ActIdToName {
    int id = 0;
    /// The clip to play.
    std::string act;
    /// The clip to play when that completes. May be empty.
    std::string nextAct;
};

/// Keeps the models' clip tables and the scripts' action table. Neither ever shrinks.
class AnimationDataManager final : public Singleton<AnimationDataManager> {
public:
    using SharedTable = std::shared_ptr<const ClipTable>;

    /// Calls back at once with a table that is known, else when its text asset has loaded. A missing or malformed one
    /// gets error lines and no callback. The bundle stays loaded.
    void LoadAnimationConfig(const std::string& resName, Callback<SharedTable> callback);
    /// The bundle of the tables that are loaded from now on.
    void SetDefaultAbName(std::string str) { _abName = std::move(str); }

    std::optional<ActIdToName> GetActIdToName(int id) const;
    /// Adds the actions, each in the place of any with its id.
    void SetActIdToNames(std::span<const ActIdToName> arr);

private:
    std::map<int, ActIdToName> idToNames;
    std::string _abName = "objs/things/low_anmcfg.ab";
    std::map<std::string, SharedTable> anmDatas;
};

}  // namespace marchland
