#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/base/console.h"

namespace marchland {

/// Keeps a listener on its event until it is destroyed or assigned over. It may outlive the event.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::shared_ptr<const void> listener) : _listener(std::move(listener)) {}
    Subscription(Subscription&&) = default;
    Subscription& operator=(Subscription&&) = default;

    explicit operator bool() const { return _listener != nullptr; }

private:
    std::shared_ptr<const void> _listener;
};

/// Any number of listeners, called in the order they came. A listener may add and remove listeners or destroy the
/// event; one added during Emit() is first called by the next. One that throws gets a console exception line, and the
/// others are still called. Emitting allocates nothing. Main thread only.
template <class... Arguments>
class Event {
public:
    using Listener = std::function<void(Arguments...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() { Clear(); }

    /// Listens for as long as the event exists, or until Clear().
    void Add(Listener listener) {
        const auto held = Insert(std::move(listener));
        _list->entries.back().owned = held;
    }
    /// Listens for as long as the result is kept.
    [[nodiscard]] Subscription Subscribe(Listener listener) { return Subscription(Insert(std::move(listener))); }

    void Clear() {
        if (const auto list = std::move(_list)) list->entries.clear();
    }

    void Emit(Arguments... arguments) const {
        const auto list = _list;
        if (!list) return;
        ++list->walks;
        for (std::size_t i = 0, count = list->entries.size(); i < count && i < list->entries.size(); ++i) {
            const auto listener = list->entries[i].listener.lock();
            if (listener && *listener) Guarded([&] { (*listener)(arguments...); });
        }
        --list->walks;
    }

private:
    struct Entry {
        std::weak_ptr<const Listener> listener;
        std::shared_ptr<const Listener> owned;
    };
    struct List {
        std::vector<Entry> entries;
        int walks = 0;
    };

    std::shared_ptr<const Listener> Insert(Listener listener) {
        if (!_list) _list = std::make_shared<List>();
        if (_list->walks == 0 && _list->entries.size() == _list->entries.capacity()) {
            std::erase_if(_list->entries, [](const Entry& entry) { return entry.listener.expired(); });
        }
        auto held = std::make_shared<const Listener>(std::move(listener));
        _list->entries.push_back({held, nullptr});
        return held;
    }

    std::shared_ptr<List> _list;
};

}  // namespace marchland
