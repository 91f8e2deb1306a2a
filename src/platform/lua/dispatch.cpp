/*
 * Takes a script's call, read or write of a bound member to its native function, and turns
 * exceptions into Lua errors on the way back. The Member comes from an upvalue or from a lookup in
 * the table of members, and the stack is then arranged as the native function expects. For a call,
 * an overload is settled first and its defaults are filled in. Positions count from 1 with the
 * object included; SelfCount takes the object off again for error texts.
 */
#include "platform/lua/dispatch.h"

#include <algorithm>

#include <lauxlib.h>

#include "platform/lua/view.h"

namespace marchland::lua {
namespace {

int SelfCount(const Member& member) { return member.kind == MemberKind::Method || member.kind == MemberKind::Property; }
int ParameterCount(const Form& form) { return static_cast<int>(form.parameters.size()); }
// Stack position of the first parameter with a default: 3 parameters and 1 default give 3. Without
// defaults it is one past the last, so no parameter reaches it.
int FirstDefault(const Form& form) { return ParameterCount(form) - static_cast<int>(form.defaults.size()) + 1; }

/// Names the member and the value that a mismatch is about. An operation's own error needs no introduction.
std::string PlaceOf(const Member& member, const std::exception& failure) {
    const auto* mismatch = dynamic_cast<const Mismatch*>(&failure);
    if (!mismatch) return {};
    const std::string name = fmt::format("{}.{}: ", member.owner, member.name);
    // For a method, stack index 1 is the object and becomes 0, while index 3 becomes argument 2.
    const int position = mismatch->index - SelfCount(member);
    if (position == 0) return name + "self: ";
    return member.forms.empty() ? name : fmt::format("{}argument {}: ", name, position);
}

template <class Body>
int OnBehalfOf(const Member& member, lua_State* state, Body body) {
    return Translated(state, body, [&](const std::exception& failure) { return PlaceOf(member, failure); });
}

/// How many of its parameters, from the first on, the arguments satisfy.
int CountFitting(lua_State* state, const Form& form) {
    for (int index = 1; index <= ParameterCount(form); ++index) {
        // Nil passes here without the parameter's test, because FillDefaults replaces it before
        // the call.
        const bool defaulted = index >= FirstDefault(form) && IsNil(state, index);
        if (!defaulted && !form.parameters[index - 1](state, index)) return index - 1;
    }
    return ParameterCount(form);
}

[[noreturn]] void FailTooMany(const Member& member, int given) {
    int most = 0;
    for (const Form& form : member.forms) most = std::max(most, ParameterCount(form));
    Fail("{}.{}: too many arguments: expected at most {}, got {}", member.owner, member.name, most - SelfCount(member),
         given - SelfCount(member));
}

/// The first overload that fits; else the one that comes nearest, whose conversions will say what is wrong.
const Form& ChooseOverload(lua_State* state, const Member& member, int given) {
    const Form* nearest = nullptr;
    // Below zero, so that a form whose first parameter already fails can still become the nearest.
    int mostFitting = -1;
    for (const Form& form : member.forms) {
        if (form.raw) return form;
        if (given > ParameterCount(form)) continue;
        const int fitting = CountFitting(state, form);
        if (fitting == ParameterCount(form)) return form;
        if (fitting <= mostFitting) continue;
        nearest = &form;
        mostFitting = fitting;
    }
    if (!nearest) FailTooMany(member, given);
    return *nearest;
}

void FillDefaults(lua_State* state, const Form& form) {
    // Missing arguments become nil slots first. With 3 parameters, 2 defaults and 1 argument,
    // slots 2 and 3 are nil and take the defaults. An explicit nil is treated alike.
    lua_settop(state, ParameterCount(form));
    int index = FirstDefault(form);
    for (const int reference : form.defaults) {
        if (IsNil(state, index)) {
            lua_rawgeti(state, LUA_REGISTRYINDEX, reference);
            lua_replace(state, index);
        }
        ++index;
    }
}

const Member& MemberAt(lua_State* state, int index) {
    return *static_cast<const Member*>(lua_touserdata(state, index));
}

int ReadProperty(lua_State* state, const Member& member) {
    lua_settop(state, SelfCount(member));
    return OnBehalfOf(member, state, [&](lua_State*) {
        return member.accessors.view ? PushView(state, member) : member.accessors.get(state);
    });
}

int RefuseAssignment(lua_State* state, const char* reason) {
    const char* name = luaL_tolstring(state, 2, nullptr);
    PushText(state, fmt::format("{}{}.{} {}", ERROR_PREFIX, lua_tostring(state, lua_upvalueindex(2)), name, reason));
    return lua_error(state);
}

}  // namespace

int CallMember(lua_State* state) {
    const Member& member = MemberAt(state, lua_upvalueindex(1));
    return OnBehalfOf(member, state, [&](lua_State*) {
        const int given = lua_gettop(state);
        // A lone form skips the parameter tests, as its own conversions report a mismatch. Given
        // too many arguments, it goes through ChooseOverload, which lets a raw form pass and fails
        // otherwise.
        const bool plain = member.forms.size() == 1 && given <= ParameterCount(member.forms.front());
        const Form& form = plain ? member.forms.front() : ChooseOverload(state, member, given);
        if (!form.defaults.empty()) FillDefaults(state, form);
        return form.call(state);
    });
}

int ReadMember(lua_State* state) {
    if (lua_gettable(state, lua_upvalueindex(1)) != LUA_TLIGHTUSERDATA) return 1;
    return ReadProperty(state, MemberAt(state, -1));
}

int AssignMember(lua_State* state) {
    // The lookup overwrites the key it is given, and RefuseAssignment still needs the name in slot
    // 2.
    lua_pushvalue(state, 2);
    const int found = lua_gettable(state, lua_upvalueindex(1));
    if (found == LUA_TNIL) return RefuseAssignment(state, "does not exist");
    if (found != LUA_TLIGHTUSERDATA || !MemberAt(state, -1).accessors.set) {
        return RefuseAssignment(state, "is read-only");
    }
    const Member& member = MemberAt(state, -1);
    // Object, key, value becomes object, value. For a static property the value moves to slot 1
    // and stands alone.
    lua_copy(state, 3, SelfCount(member) + 1);
    lua_settop(state, SelfCount(member) + 1);
    return OnBehalfOf(member, state, member.accessors.set);
}

void PushFailure(lua_State* state, std::string_view context, const std::exception& failure) {
    const auto* error = dynamic_cast<const Error*>(&failure);
    // CallTraced cut this newline off. With it back, AddTraceback recognises the traceback and
    // adds no second one.
    const std::string trace = error && !error->Trace().empty() ? "\n" + error->Trace() : "";
    lua_settop(state, 0);
    PushText(state, fmt::format("{}{}{}{}", ERROR_PREFIX, context, failure.what(), trace));
}

}  // namespace marchland::lua
