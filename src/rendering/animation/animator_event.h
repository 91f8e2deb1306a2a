#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/base/callback.h"
#include "platform/scene/component.h"

namespace marchland {

struct AnimatorEventObj {
    /// Seconds after its key starts.
    float time = 0;
    Callback<const std::string&> func;
    /// How often it has fired. A restart of the key does not reset this.
    int zhengshu = 0;
    /// Added since the latest physics step began.
    bool isNew = true;
};

/// The prototype's events. Each running key has a timer, which the physics step advances; the key's event fires when
/// that passes its time, and again every further second. An event's function may change anything here; what it adds or
/// starts takes part from the next step.
class AnimatorEvent final : public Component {
public:
    static void Describe(TypeTable<AnimatorEvent>& type);

    /// The function gets the key. An Error when the key has an event.
    void addEvent(float time, const std::string& animatorKey, Callback<const std::string&> func);
    void removeEvent(const std::string& animatorKey) { eventObjList.erase(animatorKey); }
    /// Starts the key's timer at 0. Without `isOverride`, one that runs and is not about to stop is left alone.
    void startAnimator(const std::string& animatorKey, bool isOverride);
    /// At the next physics step.
    void stopAnimator(const std::string& animatorKey) { removeList.push_back(animatorKey); }

private:
    void OnPhysicsStep() override;

    void RemoveStoppedKeys();
    void Advance(const std::string& key);

    std::map<std::string, AnimatorEventObj> eventObjList;
    std::map<std::string, float> animatorTimeDic;
    /// The running keys, in the order they were started.
    std::vector<std::string> keyList;
    std::vector<std::string> removeList;
};

}  // namespace marchland
