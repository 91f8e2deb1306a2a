#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/lua/stack.h"

namespace marchland::lua {

struct ViewType;

enum class MemberKind {
    Method,          ///< `object:Name(...)`
    Property,        ///< `object.name`, be it a field or a pair of accessors
    Function,        ///< `Class.Name(...)`
    StaticProperty,  ///< `Class.name`
    Constant,        ///< `Class.NAME`
    Operator,        ///< A metamethod such as `__add`.
};

/// Whether the value at a stack index is of the kind that a parameter takes.
using ParameterTest = bool (*)(lua_State* state, int index);

/// One overload of a function.
struct Form {
    lua_CFunction call = nullptr;
    /// `self` included.
    std::span<const ParameterTest> parameters;
    /// A raw C function checks its arguments itself.
    bool raw = false;
    /// Registry references of the last parameters' default values.
    std::vector<int> defaults;
};

/// How a field or property is reached. The object, unless it is static, and then the new value are on the stack.
struct Accessors {
    lua_CFunction get = nullptr;
    /// None when it is read-only.
    lua_CFunction set = nullptr;
    /// In place of `get`, for a list or a map: its type, and where it is, given the stack index of its owner.
    /// That is none for an optional one that is empty.
    const ViewType* view = nullptr;
    void* (*locate)(lua_State* state, int owner) = nullptr;
};

/// Something that scripts can call, read or write.
struct Member {
    /// The name of its class or table.
    std::string owner;
    std::string name;
    MemberKind kind = MemberKind::Method;
    std::vector<Form> forms;
    Accessors accessors;
};

/// What the Lua values of a class hold.
struct Layout {
    std::size_t size = 0;
    /// None when there is nothing to do.
    void (*destroy)(void* payload) = nullptr;
    /// None for a record.
    const ObjectType* objectType = nullptr;
    /// The `==` of a record that has one.
    lua_CFunction equals = nullptr;
};

}  // namespace marchland::lua
