#pragma once

#include <memory>
#include <unordered_map>

#include "platform/base/callback.h"
#include "platform/base/event.h"
#include "platform/base/service.h"

namespace marchland {

/// Gives the scripts one slot on any event, beside its native listeners. A service for each signature. The event owns
/// its slot, so the script's function is let go of when the event is cleared or goes.
template <class... Arguments>
class EventSlots {
public:
    /// Replaces what the slot held. None empties it.
    void Set(Event<Arguments...>& event, Callback<Arguments...> callback) {
        std::shared_ptr<Slot> slot = _slots[&event].lock();
        if (!slot) {
            _slots[&event] = slot = std::make_shared<Slot>(&event);
            event.Add([slot](Arguments... arguments) { slot->callback(arguments...); });
        }
        slot->callback = std::move(callback);
    }

private:
    struct Slot {
        explicit Slot(const void* event) : event(event) {}
        ~Slot() {
            if (auto* slots = ExistingService<EventSlots>()) slots->_slots.erase(event);
        }

        const void* event;
        Callback<Arguments...> callback;
    };

    std::unordered_map<const void*, std::weak_ptr<Slot>> _slots;
};

}  // namespace marchland
