#pragma once

namespace marchland {

namespace detail {
template <class T>
inline T* serviceInstance = nullptr;
void AddServiceEnd(void (*end)());
}  // namespace detail

/// The engine's one T: made on first use, and destroyed with the engine, the youngest service first. So a service
/// that needs another in its destructor asks for it in its constructor. Main thread only.
///
/// State that would otherwise be a static variable belongs in a service, so that a new engine starts clean.
template <class T>
T& Service() {
    if (!detail::serviceInstance<T>) [[unlikely]] {
        detail::serviceInstance<T> = new T();
        detail::AddServiceEnd([] {
            T* service = detail::serviceInstance<T>;
            detail::serviceInstance<T> = nullptr;
            delete service;
        });
    }
    return *detail::serviceInstance<T>;
}

/// The service if something has used it, else none.
template <class T>
T* ExistingService() {
    return detail::serviceInstance<T>;
}

/// Destroys every object and then every service. The engine calls this as it goes down.
void EndServices();

}  // namespace marchland
