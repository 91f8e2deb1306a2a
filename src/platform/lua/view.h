#pragma once

#include "platform/lua/member.h"

// A live view shows a list or map field as if it were a table. It holds the Lua value of the field's owner and finds
// the field anew at each use, so it is an error, and no worse, to use one whose owner is gone.
namespace marchland::lua {

/// What a view does with one type of container. Keys and values are stack indices.
struct ViewType {
    std::size_t (*size)(const void* container);
    /// Pushes the value; nil when there is none.
    void (*get)(lua_State* state, const void* container, int key);
    void (*set)(lua_State* state, void* container, int key, int value);
    /// Pushes a plain table with the same content.
    void (*copy)(lua_State* state, const void* container);
    /// Pushes a list of the keys, in the container's order.
    void (*keys)(lua_State* state, const void* container);
};

/// Pushes a view of the field, or nil for an optional one that is empty. Its owner, unless static, is at index 1.
int PushView(lua_State* state, const Member& field);
bool IsView(lua_State* state, int index);
void PushCopyOfView(lua_State* state, int index);
/// Pushes the keys of a list: 1 to `count`.
void PushPositions(lua_State* state, std::size_t count);

}  // namespace marchland::lua
