#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>

#include <lua.h>

#include "platform/base/error.h"
#include "platform/base/object.h"

// Checked access to the Lua stack: what the conversions are made of, and raw C functions may use. Is...() asks whether
// a value is of the right kind, and Get...() throws a Mismatch unless it fits.
namespace marchland::lua {

/// Opens the text of every Lua error that comes out of native code.
inline constexpr std::string_view ERROR_PREFIX = "native error: ";

/// A value that is not what was asked for. The bridge puts class, member and position in front of its text.
class Mismatch : public Error {
public:
    Mismatch(int index, const std::string& message) : Error(message), index(index) {}
    int index;
};
[[noreturn]] void FailMismatch(lua_State* state, int index, std::string_view expected);

/// Runs the body of a C function, and raises an exception of it as a Lua error with `context` behind the prefix.
int WithLuaErrors(lua_State* state, lua_CFunction body, std::string_view context = {});

/// Cuts the stack back to the height it had.
class StackRestorer {
public:
    explicit StackRestorer(lua_State* state) : _state(state), _top(lua_gettop(state)) {}
    StackRestorer(const StackRestorer&) = delete;
    StackRestorer& operator=(const StackRestorer&) = delete;
    ~StackRestorer() { lua_settop(_state, _top); }

private:
    lua_State* _state;
    int _top;
};

inline bool IsNil(lua_State* state, int index) { return lua_isnoneornil(state, index); }
inline bool IsFlag(lua_State* state, int index) { return lua_type(state, index) == LUA_TBOOLEAN; }
inline bool IsNumber(lua_State* state, int index) { return lua_type(state, index) == LUA_TNUMBER; }
inline bool IsText(lua_State* state, int index) { return lua_type(state, index) == LUA_TSTRING; }
inline bool IsFunctionOrNil(lua_State* state, int index) { return lua_isfunction(state, index) || IsNil(state, index); }
/// 2.0 is one too.
bool IsInteger(lua_State* state, int index);
/// A table, or a live view.
bool IsTable(lua_State* state, int index);

bool GetFlag(lua_State* state, int index);
std::int64_t GetInteger(lua_State* state, int index, std::int64_t min, std::int64_t max);
double GetDouble(lua_State* state, int index);
/// Refuses "not a number", the infinities and what is too large for 32 bits.
float GetFloat(lua_State* state, int index);
/// Valid while the value is on the stack. A number is turned into its text there, as Lua's own functions do.
std::string_view GetText(lua_State* state, int index);
inline void PushText(lua_State* state, std::string_view text) { lua_pushlstring(state, text.data(), text.size()); }

/// Hands `read` the stack index of each element from 1 on. A list with more holes than allowed is a Mismatch.
void ReadList(lua_State* state, int index, int holesAllowed, const std::function<void(int element)>& read);
void ReadMap(lua_State* state, int index, const std::function<void(int key, int value)>& read);

/// A class derived from Object, bound or not.
struct ObjectType {
    const std::type_info& cppType;
    bool (*matches)(const Object* object);
};
template <class T>
inline constexpr ObjectType OBJECT_TYPE{typeid(T),
                                        [](const Object* object) { return dynamic_cast<const T*>(object) != nullptr; }};

/// Also true for any destroyed object, so that the error it gets says that it is destroyed.
bool IsObject(lua_State* state, int index, const ObjectType& type);
Object& GetObject(lua_State* state, int index, const ObjectType& type);
/// None for nil and for a destroyed object.
Object* GetObjectIfAlive(lua_State* state, int index);
/// Pushes the object's one Lua value; nil for none and for a destroyed object.
void PushObject(lua_State* state, const Object* object);

/// The record that the value holds at the start of its block; none for a value of another class.
void* FindRecord(lua_State* state, int index, const std::type_info& type);
void* GetRecord(lua_State* state, int index, const std::type_info& type);
/// Pushes a new value of a bound record class. The caller constructs the record in the result at once.
void* NewRecord(lua_State* state, const std::type_info& type);

}  // namespace marchland::lua
