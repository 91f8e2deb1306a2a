/*
 * Times a call from Lua into a bound C++ method against a call of math.max, with the same three
 * numbers at hand. Each statement is compiled into a loop of its own, and both loops go to
 * MeasureRatio, so the cost of looping weighs on both sides alike.
 */
#include "bindings/bindings.h"
#include "platform/lua/binder.h"
#include "platform/scene/engine.h"
#include "support/allocations.h"
#include "support/ratio.h"

namespace marchland {
namespace {

/// A script's function that runs the statement many times.
Callback<> Repeated(lua::Machine& machine, std::string_view statement) {
    const std::string source = fmt::format(R"(
        local object, max, x, y, z = SceneObject.new("Scout"), math.max, 1.5, 2.5, 3.5
        return function() for _ = 1, 20000 do {} end end)",
                                           statement);
    Callback<> loop;
    machine.Protected([&](lua_State* state) {
        lua::LoadChunk(state, source, "loop");
        // Running the chunk once makes the object and the locals; the inner function it returns is
        // all that is kept and timed.
        lua_call(state, 0, 1);
        loop = lua::Get<Callback<>>(state, -1);
    });
    return loop;
}

void CallFromLua(benchmark::State& state, std::string_view statement) {
    const Engine engine;
    lua::Machine& machine = Service<lua::Machine>();
    lua::Binder binder(machine);
    BindAll(binder);
    WatchAllocations(machine.MainThread());
    MeasureRatio(state, 2.5, "math.max, with no allocation", Repeated(machine, statement),
                 Repeated(machine, "local most = max(x, y, z)"));
}

BENCHMARK_CAPTURE(CallFromLua, SetPosition, "object:SetPosition(x, y, z)");
BENCHMARK_CAPTURE(CallFromLua, GetPosition, "local a, b, c = object:GetPosition()");

}  // namespace
}  // namespace marchland
