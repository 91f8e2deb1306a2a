/*
 * Checks and converts values between the Lua stack and native code: numbers, text, lists, maps,
 * objects and records. A value of the wrong kind raises a Mismatch that carries its stack index,
 * from which the dispatcher names the argument at fault. ReadList and ReadMap work on a plain
 * table, hand the entries to a callback by stack position, and put the entry's place in front of a
 * mismatch from inside. Objects go out through a table keyed by identity, so that an object
 * already there is pushed as the same Lua value.
 */
#include "platform/lua/stack.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/lua/block.h"
#include "platform/lua/dispatch.h"
#include "platform/lua/view.h"

namespace marchland::lua {
namespace {

std::string Describe(lua_State* state, int index) {
    if (lua_isnone(state, index)) return "nothing";
    if (lua_isinteger(state, index)) return std::to_string(lua_tointeger(state, index));
    if (IsNumber(state, index)) {
        const double number = lua_tonumber(state, index);
        return std::isnan(number) ? "NaN" : fmt::format("{}", number);
    }
    const Block block = BlockAt(state, index);
    if (!block.type) return lua_typename(state, lua_type(state, index));
    return block.HoldsObject() && !block.Target() ? "a destroyed " + block.type->name : block.type->name;
}

[[noreturn]] void FailClass(lua_State* state, int index, const std::type_info& wanted) {
    FailMismatch(state, index, Classes::Of(state).NameOf(wanted));
}

/// Walking the bound bases is quicker than a dynamic cast, and nearly always enough.
bool Fits(const Block& block, const Object& object, const ObjectType& wanted) {
    for (const ClassInfo* type = block.type; type; type = type->base) {
        if (type->cppType == &wanted.cppType) return true;
    }
    // Reached when the wanted class is not among the bound bases, so the object itself has to
    // answer.
    return wanted.matches(&object);
}

/// Pushes the table at `index`, or a copy of what the live view there shows. Returns its place.
int PushTable(lua_State* state, int index) {
    if (!IsTable(state, index)) FailMismatch(state, index, "table");
    if (!lua_checkstack(state, LUA_MINSTACK)) Fail("stack overflow");
    // Either way the caller gets a plain table at an absolute position, so raw access works and
    // later pushes do not shift it.
    if (IsView(state, index)) {
        PushCopyOfView(state, index);
    } else {
        lua_pushvalue(state, index);
    }
    return lua_gettop(state);
}

/// Lua's own length may stop at any hole.
lua_Integer HighestPosition(lua_State* state, int table) {
    lua_Integer highest = 0;
    for (lua_pushnil(state); lua_next(state, table); lua_pop(state, 1)) {
        // Keys that are not integers, and those below 1, leave the result alone: entries at 1 and
        // 4 give 4.
        if (lua_isinteger(state, -2)) highest = std::max(highest, lua_tointeger(state, -2));
    }
    return highest;
}

}  // namespace

void FailMismatch(lua_State* state, int index, std::string_view expected) {
    throw Mismatch(index, fmt::format("expected {}, got {}", expected, Describe(state, index)));
}

int WithLuaErrors(lua_State* state, lua_CFunction body, std::string_view context) {
    return Translated(state, body, [&](const std::exception&) { return std::string(context); });
}

bool IsInteger(lua_State* state, int index) {
    int whole = 0;
    // This also converts text such as "10", so success alone is not enough and IsNumber has to
    // agree. 3.0 counts as whole, 3.5 does not.
    lua_tointegerx(state, index, &whole);
    return whole && IsNumber(state, index);
}

bool IsTable(lua_State* state, int index) { return lua_istable(state, index) || IsView(state, index); }

bool GetFlag(lua_State* state, int index) {
    if (!IsFlag(state, index)) FailMismatch(state, index, "boolean");
    return lua_toboolean(state, index);
}

std::int64_t GetInteger(lua_State* state, int index, std::int64_t min, std::int64_t max) {
    int whole = 0;
    const std::int64_t number = lua_tointegerx(state, index, &whole);
    if (!whole || !IsNumber(state, index)) FailMismatch(state, index, "integer");
    if (number < min || number > max) FailMismatch(state, index, fmt::format("integer from {} to {}", min, max));
    return number;
}

double GetDouble(lua_State* state, int index) {
    if (!IsNumber(state, index)) FailMismatch(state, index, "number");
    return lua_tonumber(state, index);
}

float GetFloat(lua_State* state, int index) {
    const double number = GetDouble(state, index);
    // Written as a negation because NaN fails every comparison and would slip past a plain
    // "greater than". Infinity and 1e39 are refused too.
    if (!(std::abs(number) <= FLT_MAX)) FailMismatch(state, index, "finite 32-bit number");
    return static_cast<float>(number);
}

std::string_view GetText(lua_State* state, int index) {
    if (!IsText(state, index) && !IsNumber(state, index)) FailMismatch(state, index, "string");
    std::size_t size = 0;
    // A number becomes a string in its own stack slot. The view points into Lua's memory, so it
    // holds only while Lua keeps that string.
    const char* text = lua_tolstring(state, index, &size);
    return {text, size};
}

void ReadList(lua_State* state, int index, int holesAllowed, const std::function<void(int)>& read) {
    const StackRestorer restorer(state);
    const int table = PushTable(state, index);
    const auto count =
        holesAllowed > 0 ? HighestPosition(state, table) : static_cast<lua_Integer>(lua_rawlen(state, table));
    for (lua_Integer i = 1; i <= count; ++i) {
        try {
            // With holes, a table of a few entries can claim any length.
            if (lua_rawgeti(state, table, i) == LUA_TNIL && --holesAllowed < 0) FailMismatch(state, -1, "a value");
            read(table + 1);
        } catch (const Mismatch& mismatch) {
            // The index becomes that of the whole list, since the inner one means nothing to the
            // caller. Nested lists build up a path such as "[2]: [3]: ".
            throw Mismatch(index, fmt::format("[{}]: {}", i, mismatch.what()));
        }
        lua_settop(state, table);
    }
}

void ReadMap(lua_State* state, int index, const std::function<void(int, int)>& read) {
    const StackRestorer restorer(state);
    const int table = PushTable(state, index);
    const int key = table + 1;
    // Cutting back to the key drops the value and whatever the callback left, and keeps the key
    // that lua_next continues from.
    for (lua_pushnil(state); lua_next(state, table); lua_settop(state, key)) {
        try {
            read(key, key + 1);
        } catch (const Mismatch& mismatch) {
            const std::string name = IsText(state, key) ? std::string(GetText(state, key)) : Describe(state, key);
            // The index tells a bad key from a bad value. A nested list or map read from the value
            // slot reports that slot, so its faults are not taken for the key's.
            throw Mismatch(index,
                           fmt::format("{}: {}", mismatch.index == key ? "key" : "[" + name + "]", mismatch.what()));
        }
    }
}

bool IsObject(lua_State* state, int index, const ObjectType& type) {
    const Block block = BlockAt(state, index);
    // A destroyed object passes for any class, as there is nothing left to examine. GetObject then
    // refuses it, and the message says that it is destroyed.
    return block.HoldsObject() && (!block.Target() || Fits(block, *block.Target(), type));
}

Object& GetObject(lua_State* state, int index, const ObjectType& type) {
    const Block block = BlockAt(state, index);
    Object* object = block.HoldsObject() ? block.Target() : nullptr;
    if (!object || !Fits(block, *object, type)) FailClass(state, index, type.cppType);
    return *object;
}

Object* GetObjectIfAlive(lua_State* state, int index) {
    if (IsNil(state, index)) return nullptr;
    const Block block = BlockAt(state, index);
    if (!block.HoldsObject()) FailClass(state, index, typeid(Object));
    // Null therefore stands for nil and for a destroyed object alike; a value that holds no object
    // fails above.
    return block.Target();
}

void PushObject(lua_State* state, const Object* object) {
    if (!object || object->IsDestroyed()) return lua_pushnil(state);
    Classes& classes = Classes::Of(state);
    Handle<Object> handle(const_cast<Object*>(object));
    // Taken before the handle is moved into the block, as it is needed again for the table entry.
    const void* identity = handle.Identity();
    classes.PushValuesOfObjects(state);
    if (lua_rawgetp(state, -1, identity) == LUA_TNIL) {
        lua_pop(state, 1);
        new (NewBlock(state, classes.NearestTo(*object))) Handle<Object>(std::move(handle));
        lua_pushvalue(state, -1);
        // The stack holds the table, the new value and its copy, so the table is at -3. Storing
        // the copy leaves the value on top.
        lua_rawsetp(state, -3, identity);
    }
    lua_remove(state, -2);
}

void* FindRecord(lua_State* state, int index, const std::type_info& type) {
    const Block block = BlockAt(state, index);
    // The type must match exactly; unlike for objects, bound bases are not considered.
    return block.type && block.type->cppType == &type ? block.payload : nullptr;
}

void* GetRecord(lua_State* state, int index, const std::type_info& type) {
    void* record = FindRecord(state, index, type);
    if (!record) FailClass(state, index, type);
    return record;
}

void* NewRecord(lua_State* state, const std::type_info& type) {
    const ClassInfo* bound = Classes::Of(state).Find(type);
    if (!bound) Fail("{} is not bound to Lua", ClassName(type));
    // The block is only storage: as PushObject does with its handle, the caller has to construct
    // the record in it.
    return NewBlock(state, *bound);
}

}  // namespace marchland::lua
