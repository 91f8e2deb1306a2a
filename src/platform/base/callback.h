#pragma once

#include <concepts>
#include <functional>
#include <memory>

namespace marchland {

/// A slot for one function. Calling it while it is unset does nothing, copying it allocates nothing, and the function
/// may replace or clear the slot while it runs. Scripts pass their functions in as these.
template <class... Arguments>
class Callback {
public:
    using Function = std::function<void(Arguments...)>;

    Callback() = default;
    Callback(std::nullptr_t) {}
    template <class F>
    Callback(F function) requires(!std::same_as<F, Callback> && std::invocable<F&, Arguments...>) {
        if (Function held = std::move(function)) _function = std::make_shared<const Function>(std::move(held));
    }

    void operator()(Arguments... arguments) const {
        if (const auto running = _function) (*running)(std::forward<Arguments>(arguments)...);
    }
    explicit operator bool() const { return _function != nullptr; }
    /// The function held, or none.
    const Function* Target() const { return _function.get(); }

private:
    std::shared_ptr<const Function> _function;
};

}  // namespace marchland
