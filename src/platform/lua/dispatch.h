#pragma once

#include "platform/lua/machine.h"
#include "platform/lua/member.h"

// The few C functions through which every use of a bound member goes.
namespace marchland::lua {

/// Calls a function. Its upvalue is the Member.
int CallMember(lua_State* state);
/// `__index` and `__newindex`. Their upvalues are a table of members and the name of the class. In that table a
/// property is its Member as a light userdata.
int ReadMember(lua_State* state);
int AssignMember(lua_State* state);

/// Leaves the text of the Lua error for a failure as the only value on the stack.
void PushFailure(lua_State* state, std::string_view context, const std::exception& failure);

/// Runs `body`, and raises its exception as a Lua error with what `context` says about it in front. Lua's own errors
/// are no std::exception, and pass.
template <class Body, class Context>
int Translated(lua_State* state, Body body, Context context) {
    try {
        if (Machine::Of(state).IsClosing()) Fail("the Lua machine is closing");
        return body(state);
    } catch (const std::exception& failure) {
        PushFailure(state, context(failure), failure);
    }
    return lua_error(state);
}

}  // namespace marchland::lua
