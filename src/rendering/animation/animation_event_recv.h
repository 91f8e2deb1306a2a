#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/base/callback.h"
#include "platform/scene/component.h"

namespace marchland {

struct AnimationEventInfo {
    /// Seconds into its clip.
    float time = 0;
    std::string eventName;
    /// The clip time of the passes in which it has fired. It is next due when the clock passes `time` plus this.
    float zhengshu = 0;
    /// 0 for a named event.
    int eventId = 0;
};

/// Fires a model's events, each once for every pass of its clip, by a clock of its own that runs while the current clip
/// has events. It also relays the events named "AnimationEvent" of the animator on its object.
/// A callback may change anything here; an event that it adds takes part from the next step.
class AnimationEventRecv final : public Component, public ClipEventReceiver {
public:
    static void Describe(TypeTable<AnimationEventRecv>& type);

    /// With an `eventId` other than 0 it goes to the numbered callback. The first event of a name in a clip holds.
    void AddEvent(const std::string& animation, const std::string& eventName, float time, int eventId = 0);
    void SetLuaCallback(Callback<const std::string&> callback) { _callback = std::move(callback); }
    void SetLuaIntCallback(Callback<int> callback) { _intCallback = std::move(callback); }
    /// Says which clip plays and how long it is. Another clip that has events restarts them and the clock.
    void SetMaxAnimationTime(const std::string& animation, float maxTime);
    void SetSpeed(float val) { _spd = val; }
    /// Forgets the callbacks, the events and the current clip.
    void ClearInit();

    /// These call a callback directly.
    void AnimationEvent(int num) const { _intCallback(num); }
    void AnimationEvent(const std::string& str) const { _callback(str); }

    /// Advances the clock by the frame's time. An event fires at most once a step, so one that is several passes behind
    /// catches up over as many steps.
    void OnFrame() override;

private:
    /// In the order they were added.
    using EventTable = std::vector<AnimationEventInfo>;

    void OnDestroy() override { ClearInit(); }
    void OnClipEvent(const ClipEvent& event) override;

    void FindCurrentEvents();

    float _maxTime = 0;
    float _curTime = 0;
    float _spd = 1;
    std::string _animation;
    Callback<const std::string&> _callback;
    Callback<int> _intCallback;
    /// Shared, so that a step can keep the table that it walks.
    std::shared_ptr<EventTable> _currentEventInfo;
    std::map<std::string, std::shared_ptr<EventTable>> eventList;
};

}  // namespace marchland
