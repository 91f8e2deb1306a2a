#include "platform/scene/engine.h"

#include <thread>

#include "platform/base/error.h"
#include "platform/scene/clock.h"
#include "platform/scene/scene.h"
#include "platform/scene/scheduler.h"
#include "platform/scene/tweens.h"
#include "platform/scene/type_table.h"

namespace marchland {
namespace {

constexpr float LONGEST_FRAME = 1.0f / 3;
/// A frame that owes more steps than this drops the rest, so that a huge frame cannot hang the game.
constexpr int MOST_PHYSICS_STEPS = 2000;

Engine* current = nullptr;

}  // namespace

Engine::Engine() {
    if (current) Fail("there can be only one engine at a time");
    current = this;
    // The oldest services go last, and these may be needed by any other.
    Service<Clock>();
    Service<Scheduler>();
    Service<Scene>();
    Service<Tweens>();
    RegisterType<Transform>();
}

Engine::~Engine() {
    Service<Scene>().DestroyAll();
    whileWaiting = nullptr;
    EndServices();
    current = nullptr;
}

Engine& Engine::Current() {
    if (!current) Fail("no engine is running");
    return *current;
}

void Engine::RunStarts() { Service<Scheduler>().RunStarts(); }

void Engine::RunFrame(float seconds) {
    Scheduler& scheduler = Service<Scheduler>();
    Service<Clock>().Advance(seconds);

    At(FramePhase::Input).Emit();
    At(FramePhase::Controls).Emit();
    At(FramePhase::Touches).Emit();
    At(FramePhase::Loads).Emit();
    scheduler.RunStarts();
    RunPhysicsSteps();
    scheduler.RunFrameCallbacks();
    scheduler.RunTimedCalls();
    scheduler.ResumeRoutines(false);
    Service<Tweens>().Advance(DeltaTime());
    At(FramePhase::UiTimers).Emit();
    scheduler.RunLateCallbacks();
    At(FramePhase::Cameras).Emit();
    scheduler.ResumeRoutines(true);
    At(FramePhase::Present).Emit();
    scheduler.RunDestruction();
    Object::Sweep();
}

void Engine::RunPhysicsSteps() {
    _physicsDebt = std::min<double>(_physicsDebt + DeltaTime(), MOST_PHYSICS_STEPS * Clock::PHYSICS_STEP);
    for (; _physicsDebt + 1e-6 >= Clock::PHYSICS_STEP; _physicsDebt -= Clock::PHYSICS_STEP) {
        Service<Scheduler>().RunPhysicsStep();
    }
}

float Engine::WaitForFrame() {
    using namespace std::chrono;
    const auto period = targetFrameRate > 0 ? nanoseconds(seconds(1)) / targetFrameRate : nanoseconds(0);
    const RealTime previous = _frameStart.value_or(steady_clock::now() - period);
    const RealTime due = previous + period;
    if (whileWaiting) Guarded([&] { whileWaiting(due); });
    std::this_thread::sleep_until(due);

    // A frame that is nearly on time counts as on time, so that oversleeping does not add up to a lower rate.
    const RealTime now = steady_clock::now();
    _frameStart = now - due < period / 4 ? due : now;
    return std::min(duration<float>(*_frameStart - previous).count(), LONGEST_FRAME);
}

}  // namespace marchland
