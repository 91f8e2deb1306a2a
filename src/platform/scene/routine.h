#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace marchland {

/// `co_await NextFrame()` goes on in the next frame.
struct NextFrame {};
/// `co_await EndOfFrame()` goes on after the cameras have drawn.
struct EndOfFrame {};
/// `co_await Seconds(s)` goes on in the first later frame by which that much game time has passed.
struct Seconds {
    explicit Seconds(float length) : length(length) {}
    float length;
};

struct RoutineRun;

/// A piece of work that takes several frames, written as a coroutine. It does nothing until a component starts it or
/// another routine awaits it; an awaited one runs at once, and its failure is thrown in the one that waits.
///
/// A routine takes its parameters by value and is never a lambda with captures. Across a wait it keeps objects by
/// Handle; `this` is safe when it is a service or the component that runs the routine. A routine that is stopped has
/// its locals destroyed.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Frame = std::coroutine_handle<promise_type>;

    /// Leaves a finished routine for the one that waits for it, if any.
    struct Return {
        bool await_ready() noexcept { return false; }
        void await_suspend(Frame frame) noexcept;
        void await_resume() noexcept {}
    };
    /// Enters an awaited routine.
    struct Call {
        Frame callee;
        bool await_ready() const noexcept { return !callee; }
        void await_suspend(Frame caller) const noexcept;
        void await_resume() const;
    };

    struct promise_type {
        Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        Return final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(EndOfFrame);
        std::suspend_always await_transform(Seconds seconds);
        Call await_transform(Routine&& callee) { return {callee._frame}; }

        RoutineRun* run = nullptr;
        Frame caller;
        std::exception_ptr failure;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _frame(std::exchange(other._frame, nullptr)) {}
    Routine& operator=(Routine other) noexcept {
        std::swap(_frame, other._frame);
        return *this;
    }
    ~Routine() {
        if (_frame) _frame.destroy();
    }

    /// False once it has been moved from.
    explicit operator bool() const { return static_cast<bool>(_frame); }

private:
    friend struct RoutineRun;
    explicit Routine(Frame frame) : _frame(frame) {}

    Frame _frame;
};

}  // namespace marchland
