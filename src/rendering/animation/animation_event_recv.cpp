/*
 * Compares a running clock with the due time of each event of the current clip on every frame.
 * AddEvent and SetMaxAnimationTime both end in FindCurrentEvents, which picks the table that
 * OnFrame walks, and ClearInit drops them all.
 */
#include "rendering/animation/animation_event_recv.h"

#include <algorithm>

#include "platform/scene/clock.h"
#include "platform/scene/type_table.h"

namespace marchland {

void AnimationEventRecv::Describe(TypeTable<AnimationEventRecv>& type) { type.Name("AnimationEventRecv"); }

void AnimationEventRecv::AddEvent(const std::string& animation, const std::string& eventName, float time, int eventId) {
    std::shared_ptr<EventTable>& table = eventList[animation];
    if (!table) table = std::make_shared<EventTable>();
    const auto hasName = [&](const AnimationEventInfo& event) { return event.eventName == eventName; };
    if (std::none_of(table->begin(), table->end(), hasName)) table->push_back({time, eventName, 0, eventId});
    // The first event of the clip that is playing has just made its table, which the current
    // pointer does not yet show.
    FindCurrentEvents();
}

void AnimationEventRecv::SetMaxAnimationTime(const std::string& animation, float maxTime) {
    // The current clip named again only gets its new length, and its clock runs on.
    if (const auto table = eventList.find(animation); table != eventList.end() && animation != _animation) {
        // Cleared together with the clock: an event at 0.5 that kept a 2 here would wait for 2.5
        // on a clock that starts from 0.
        for (AnimationEventInfo& event : *table->second) event.zhengshu = 0;
        _curTime = 0;
    }
    _maxTime = maxTime;
    _animation = animation;
    FindCurrentEvents();
}

void AnimationEventRecv::FindCurrentEvents() {
    const auto table = eventList.find(_animation);
    _currentEventInfo = table != eventList.end() && !_animation.empty() ? table->second : nullptr;
}

void AnimationEventRecv::ClearInit() {
    _callback = nullptr;
    _intCallback = nullptr;
    // Emptied, so that a step that is walking one of them ends.
    for (const auto& [animation, table] : eventList) table->clear();
    eventList.clear();
    _animation.clear();
    _currentEventInfo = nullptr;
}

void AnimationEventRecv::OnFrame() {
    if (!_currentEventInfo) return;
    const std::shared_ptr<EventTable> table = _currentEventInfo;
    _curTime += DeltaTime() * _spd;
    // The count is taken once, so added events wait a step; the second test ends the walk when a
    // callback empties the table.
    for (std::size_t i = 0, count = table->size(); i < count && i < table->size(); ++i) {
        AnimationEventInfo& event = (*table)[i];
        if (!(_curTime > event.time + event.zhengshu)) continue;
        // With a time of 0.5 and a clip of 2 seconds, the event fires past 0.5, 2.5 and 4.5. Moved
        // on before the call, after which the reference may be stale.
        event.zhengshu += _maxTime;
        if (event.eventId != 0) {
            AnimationEvent(event.eventId);
        } else {
            // A copy, as the callback may move or remove the event.
            AnimationEvent(std::string(event.eventName));
        }
    }
}

void AnimationEventRecv::OnClipEvent(const ClipEvent& event) {
    if (event.function != "AnimationEvent") return;
    if (const auto* number = std::get_if<int>(&event.argument.value)) AnimationEvent(*number);
    if (const auto* text = std::get_if<std::string>(&event.argument.value)) AnimationEvent(*text);
}

}  // namespace marchland
