/*
 * Implements live views as userdata that hold a pointer to the field's Member, with the owner's
 * Lua value in their user value. Apart from the iterator, the events run through OnView(), which
 * locates the container afresh and puts the field's name in front of errors. Pairs() walks a list
 * of keys taken at its start, but reads each value live.
 */
#include "platform/lua/view.h"

#include <lauxlib.h>

#include "platform/lua/dispatch.h"

namespace marchland::lua {
namespace {

constexpr const char* METATABLE = "live view";

const Member& FieldOf(lua_State* state, int view) {
    return **static_cast<const Member**>(luaL_checkudata(state, view, METATABLE));
}

void* Locate(lua_State* state, int view) {
    const Member& field = FieldOf(state, view);
    // The owner goes on top, where locate() is told to look. The reference in the user value also
    // keeps that Lua value from being collected before the view.
    lua_getiuservalue(state, view, 1);
    void* container = nullptr;
    try {
        container = field.accessors.locate(state, -1);
    } catch (const Mismatch&) {
        throw Mismatch(view, "the object that it belongs to is destroyed");
    }
    if (!container) throw Mismatch(view, "the field has been set to nil");
    // Leaves the stack as it was, so the bodies find key and value at 2 and 3.
    lua_pop(state, 1);
    return container;
}

/// Runs `body` with the field and the container of the view at index 1.
template <int (*Body)(lua_State*, const Accessors&, void*)>
int OnView(lua_State* state) {
    const Member& field = FieldOf(state, 1);
    return Translated(
        state, [&](lua_State*) { return Body(state, field.accessors, Locate(state, 1)); },
        [&](const std::exception&) { return fmt::format("{}.{}: ", field.owner, field.name); });
}

int Length(lua_State* state, const Accessors& field, void* container) {
    lua_pushinteger(state, static_cast<lua_Integer>(field.view->size(container)));
    return 1;
}

int Read(lua_State* state, const Accessors& field, void* container) {
    field.view->get(state, container, 2);
    return 1;
}

int Assign(lua_State* state, const Accessors& field, void* container) {
    if (!field.set) Fail("it is read-only");
    field.view->set(state, container, 2, 3);
    return 0;
}

/// Its upvalues are the keys as they were when the walk began, and how many of them have been visited.
int Next(lua_State* state) {
    lua_Integer visited = lua_tointeger(state, lua_upvalueindex(2));
    do {
        // Drops the previous key that Lua passes in, so the next one lands at index 2, where
        // Read() expects it.
        lua_settop(state, 1);
        if (lua_rawgeti(state, lua_upvalueindex(1), ++visited) == LUA_TNIL) return 1;
        OnView<Read>(state);
    } while (IsNil(state, -1));
    // Key and value stay below as the two results, since lua_replace() pops the counter. Keys
    // whose value has since become nil were skipped by the loop.
    lua_pushinteger(state, visited);
    lua_replace(state, lua_upvalueindex(2));
    return 2;
}

int Pairs(lua_State* state, const Accessors& field, void* container) {
    field.view->keys(state, container);
    lua_pushinteger(state, 0);
    lua_pushcclosure(state, Next, 2);
    lua_pushvalue(state, 1);
    return 2;
}

// luaL_setfuncs() stores false for a null function. As `__metatable`, that hides the metatable
// from getmetatable() and makes setmetatable() fail.
constexpr luaL_Reg EVENTS[] = {{"__len", OnView<Length>},  {"__index", OnView<Read>}, {"__newindex", OnView<Assign>},
                               {"__pairs", OnView<Pairs>}, {"__metatable", nullptr},  {nullptr, nullptr}};

}  // namespace

int PushView(lua_State* state, const Member& field) {
    if (!field.accessors.locate(state, 1)) {
        lua_pushnil(state);
        return 1;
    }
    // Cuts or fills the stack to one slot, so index 1 exists even for a static field. The view
    // keeps the address of `field`, which must outlive it.
    lua_settop(state, 1);
    *static_cast<const Member**>(lua_newuserdatauv(state, sizeof(const Member*), 1)) = &field;
    lua_pushvalue(state, 1);
    lua_setiuservalue(state, -2, 1);
    // Filled only the first time in a Lua state; later calls push the existing one.
    if (luaL_newmetatable(state, METATABLE)) luaL_setfuncs(state, EVENTS, 0);
    lua_setmetatable(state, -2);
    return 1;
}

bool IsView(lua_State* state, int index) { return luaL_testudata(state, index, METATABLE) != nullptr; }

void PushCopyOfView(lua_State* state, int index) {
    const ViewType& type = *FieldOf(state, index).accessors.view;
    type.copy(state, Locate(state, index));
}

void PushPositions(lua_State* state, std::size_t count) {
    lua_createtable(state, static_cast<int>(count), 0);
    for (lua_Integer position = 1; position <= static_cast<lua_Integer>(count); ++position) {
        lua_pushinteger(state, position);
        lua_rawseti(state, -2, position);
    }
}

}  // namespace marchland::lua
