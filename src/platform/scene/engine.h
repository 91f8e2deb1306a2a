#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <optional>

#include "platform/base/event.h"

namespace marchland {

/// The places in a frame at which services outside the scene model do their work.
enum class FramePhase {
    Input,     ///< The device reads its input and the host's messages.
    Controls,  ///< What was read becomes this frame's state of the Input.
    Touches,   ///< The UI acts on that input.
    Loads,     ///< Finished loads and transfers are handed over.
    UiTimers,  ///< After the per-frame callbacks, timed calls, routines and tweens; before the late callbacks.
    Cameras,   ///< The frame is drawn.
    Present,   ///< After the end-of-frame routines: the picture is shown.
};

/// Owns the scene and every service, and runs the frames. There is one at a time, on the main thread. When it goes,
/// the scene's objects are destroyed first, then all other objects, then the services.
class Engine {
public:
    using RealTime = std::chrono::steady_clock::time_point;

    Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    /// An Error when there is none.
    static Engine& Current();

    /// Runs the start callbacks that are due. Every frame does; call it to have a first scene started before frame 1.
    void RunStarts();
    /// Runs one frame that lasts `seconds` before the time scale. It never waits.
    void RunFrame(float seconds);
    /// Waits until the frame-rate target lets the next frame begin, and returns how long that frame lasts: the real
    /// time since the last call, but no more than a third of a second, so that a stall is not played out afterwards.
    float WaitForFrame();

    Event<>& At(FramePhase phase) { return _phases.at(static_cast<std::size_t>(phase)); }

    /// Asks the program to end after this frame. The first status asked for holds.
    void Quit(int status) { _quitStatus = _quitStatus.value_or(status); }
    std::optional<int> QuitStatus() const { return _quitStatus; }

    /// Frames a second; 0 or less runs them as fast as they come.
    int targetFrameRate = 0;
    /// Work to do while a frame waits for its turn. It returns by the time it is given, sooner when it has none.
    std::function<void(RealTime until)> whileWaiting;

private:
    void RunPhysicsSteps();

    std::array<Event<>, static_cast<std::size_t>(FramePhase::Present) + 1> _phases;
    std::optional<RealTime> _frameStart;
    std::optional<int> _quitStatus;
    double _physicsDebt = 0;
};

}  // namespace marchland
