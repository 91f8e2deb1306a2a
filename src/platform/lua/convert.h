#pragma once

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <span>
#include <tuple>
#include <variant>
#include <vector>

#include "platform/base/callback.h"
#include "platform/lua/machine.h"
#include "platform/lua/stack.h"
#include "platform/math/matrix.h"
#include "platform/scene/routine.h"

// How C++ types cross to Lua and back. binder.h lists them. To add one, specialise Convert.
namespace marchland::lua {

/// Is() tells overloads apart, Get() throws a Mismatch for what does not fit, and Push() pushes one value.
/// A class with no conversion of its own is a record: a Lua value holds a copy of it.
template <class T>
struct Convert {
    static_assert(std::is_class_v<T>, "this type has no Lua form");

    static bool Is(lua_State* state, int index) { return FindRecord(state, index, typeid(T)) != nullptr; }
    static T& Get(lua_State* state, int index) { return *static_cast<T*>(GetRecord(state, index, typeid(T))); }
    // Here and for containers the value is a copy, since an allocation may run a finalizer that changes the original.
    static void Push(lua_State* state, T value) { new (NewRecord(state, typeid(T))) T(std::move(value)); }
};

template <class T>
decltype(auto) Get(lua_State* state, int index) {
    return Convert<T>::Get(state, index);
}
template <class T>
void Push(lua_State* state, T&& value) {
    Convert<std::decay_t<T>>::Push(state, std::forward<T>(value));
}

template <>
struct Convert<bool> {
    static constexpr auto Is = IsFlag;
    static constexpr auto Get = GetFlag;
    static constexpr auto Push = lua_pushboolean;
};

template <>
struct Convert<float> {
    static constexpr auto Is = IsNumber;
    static constexpr auto Get = GetFloat;
    static constexpr auto Push = lua_pushnumber;
};

template <>
struct Convert<double> : Convert<float> {
    static constexpr auto Get = GetDouble;
};

template <std::integral T>
struct Convert<T> {
    static constexpr auto Is = IsInteger;
    static T Get(lua_State* state, int index) {
        constexpr auto max = std::min<std::uint64_t>(std::numeric_limits<T>::max(), LUA_MAXINTEGER);
        return static_cast<T>(GetInteger(state, index, std::numeric_limits<T>::min(), max));
    }
    static void Push(lua_State* state, T value) { lua_pushinteger(state, static_cast<lua_Integer>(value)); }
};

template <class T>
requires std::is_enum_v<T>
struct Convert<T> {
    static constexpr auto Is = IsInteger;
    static T Get(lua_State* state, int index) { return T(Convert<std::underlying_type_t<T>>::Get(state, index)); }
    static void Push(lua_State* state, T value) { lua_pushinteger(state, static_cast<lua_Integer>(value)); }
};

template <>
struct Convert<std::string_view> {
    static constexpr auto Is = IsText;
    static constexpr auto Get = GetText;
    static constexpr auto Push = PushText;
};

template <>
struct Convert<std::string> : Convert<std::string_view> {
    static std::string Get(lua_State* state, int index) { return std::string(GetText(state, index)); }
};

template <>
struct Convert<const char*> {
    static constexpr auto Push = lua_pushstring;
};

template <>
struct Convert<std::monostate> {
    static constexpr auto Is = IsNil;
    static std::monostate Get(lua_State* state, int index) {
        if (!IsNil(state, index)) FailMismatch(state, index, "nil");
        return {};
    }
    static void Push(lua_State* state, std::monostate) { lua_pushnil(state); }
};

template <std::derived_from<Object> T>
struct Convert<T> {
    static bool Is(lua_State* state, int index) { return IsObject(state, index, OBJECT_TYPE<T>); }
    static T& Get(lua_State* state, int index) { return static_cast<T&>(GetObject(state, index, OBJECT_TYPE<T>)); }
    static void Push(lua_State* state, const T& object) { PushObject(state, &object); }
};

/// What the types that may be none have in common.
template <class T>
struct OrNil {
    static bool Is(lua_State* state, int index) { return IsNil(state, index) || Convert<T>::Is(state, index); }
    template <class Holder>
    static void Push(lua_State* state, const Holder& holder) {
        if (!holder) return lua_pushnil(state);
        Convert<T>::Push(state, *holder);
    }
};

template <class T>
struct Convert<T*> : OrNil<std::remove_const_t<T>> {
    static T* Get(lua_State* state, int index) {
        return IsNil(state, index) ? nullptr : &Convert<std::remove_const_t<T>>::Get(state, index);
    }
};

template <class T>
struct Convert<Handle<T>> : Convert<T*> {
    static Handle<T> Get(lua_State* state, int index) { return Convert<T*>::Get(state, index); }
};

template <class T>
struct Convert<std::optional<T>> : OrNil<T> {
    static std::optional<T> Get(lua_State* state, int index) {
        if (IsNil(state, index)) return std::nullopt;
        return Convert<T>::Get(state, index);
    }
};

/// A parameter that takes nil or any object, a destroyed one too.
struct MaybeDestroyed {
    /// None for nil and for a destroyed object.
    Object* alive = nullptr;
};

template <>
struct Convert<MaybeDestroyed> {
    static constexpr auto Is = OrNil<Object>::Is;
    static MaybeDestroyed Get(lua_State* state, int index) { return {GetObjectIfAlive(state, index)}; }
};

/// A parameter that takes 32 bits, be they written as a signed number (-1) or as an unsigned one (0xFFFFFFFF).
struct Bits {
    std::int32_t value = 0;
};

template <>
struct Convert<Bits> {
    static constexpr auto Is = IsInteger;
    static Bits Get(lua_State* state, int index) {
        return {static_cast<std::int32_t>(GetInteger(state, index, INT32_MIN, UINT32_MAX))};
    }
};

template <class... Types>
struct Convert<std::variant<Types...>> {
    static bool Is(lua_State* state, int index) { return (Convert<Types>::Is(state, index) || ...); }
    static std::variant<Types...> Get(lua_State* state, int index) { return FirstThatFits<Types...>(state, index); }
    static void Push(lua_State* state, const std::variant<Types...>& value) {
        std::visit([state](const auto& held) { lua::Push(state, held); }, value);
    }

private:
    template <class First, class... Rest>
    static std::variant<Types...> FirstThatFits(lua_State* state, int index) {
        if constexpr (sizeof...(Rest) > 0) {
            if (!Convert<First>::Is(state, index)) return FirstThatFits<Rest...>(state, index);
        }
        return std::variant<Types...>(std::in_place_type<First>, Convert<First>::Get(state, index));
    }
};

/// Only a list of optional values may have nil among them.
template <class T>
inline constexpr int HOLES_ALLOWED = 0;
template <class T>
inline constexpr int HOLES_ALLOWED<std::optional<T>> = 1000;

template <class T, class Allocator>
struct Convert<std::vector<T, Allocator>> {
    static constexpr auto Is = IsTable;
    static std::vector<T, Allocator> Get(lua_State* state, int index) {
        std::vector<T, Allocator> list;
        ReadList(state, index, HOLES_ALLOWED<T>, [&](int element) { list.push_back(Convert<T>::Get(state, element)); });
        return list;
    }
    static void Push(lua_State* state, std::vector<T, Allocator> list) {
        lua_createtable(state, static_cast<int>(list.size()), 0);
        for (std::size_t i = 0; i < list.size(); ++i) {
            Convert<T>::Push(state, std::move(list[i]));
            lua_rawseti(state, -2, static_cast<lua_Integer>(i) + 1);
        }
    }
};

template <class T>
struct Convert<std::span<T>> : Convert<std::vector<std::remove_const_t<T>>> {
    static void Push(lua_State* state, std::span<T> list) {
        lua::Push(state, std::vector<std::remove_const_t<T>>(list.begin(), list.end()));
    }
};

template <class T, std::size_t N>
struct Convert<std::array<T, N>> : Convert<std::span<const T>> {
    static std::array<T, N> Get(lua_State* state, int index) {
        std::vector<T> list = Convert<std::vector<T>>::Get(state, index);
        if (list.size() != N) throw Mismatch(index, fmt::format("expected {} elements, got {}", N, list.size()));
        std::array<T, N> fixed;
        std::move(list.begin(), list.end(), fixed.begin());
        return fixed;
    }
};

template <class T>
concept Map = requires {
    typename T::key_type;
    typename T::mapped_type;
};

/// In a table 1 and "1" are two keys, so here a number does not stand in for a text.
template <Map T>
typename T::key_type GetKey(lua_State* state, int index) {
    using Key = typename T::key_type;
    if (std::same_as<Key, std::string> && !IsText(state, index)) FailMismatch(state, index, "string");
    return Convert<Key>::Get(state, index);
}

template <Map T>
struct Convert<T> {
    using Key = Convert<typename T::key_type>;
    using Value = Convert<typename T::mapped_type>;

    static constexpr auto Is = IsTable;
    static T Get(lua_State* state, int index) {
        T map;
        ReadMap(state, index,
                [&](int key, int value) { map.emplace(GetKey<T>(state, key), Value::Get(state, value)); });
        return map;
    }
    static void Push(lua_State* state, T map) {
        lua_createtable(state, 0, static_cast<int>(map.size()));
        for (const auto& entry : map) {
            Key::Push(state, entry.first);
            if (IsNil(state, -1)) {
                lua_pop(state, 1);
                continue;
            }
            Value::Push(state, entry.second);
            lua_rawset(state, -3);
        }
    }
};

template <>
struct Convert<Matrix4> {
    static constexpr auto Is = IsTable;
    static Matrix4 Get(lua_State* state, int index);
    static void Push(lua_State* state, const Matrix4& matrix);
};

/// Handing a routine to native code uses it up.
template <>
struct Convert<Routine> {
    static bool Is(lua_State* state, int index);
    static Routine Get(lua_State* state, int index);
    static void Push(lua_State* state, Routine routine);
};

/// None for nil.
std::shared_ptr<const ScriptFunction> GetFunction(lua_State* state, int index);

template <class Result, class... Arguments>
struct Convert<std::function<Result(Arguments...)>> {
    using Function = std::function<Result(Arguments...)>;

    static constexpr auto Is = IsFunctionOrNil;
    static Function Get(lua_State* state, int index) {
        auto function = GetFunction(state, index);
        return function ? Function(Caller{std::move(function)}) : nullptr;
    }
    static void Push(lua_State* state, const Function& function) {
        const Caller* caller = function.template target<Caller>();
        if (!caller) return lua_pushnil(state);
        caller->function->Push(state);
    }

private:
    struct Caller {
        std::shared_ptr<const ScriptFunction> function;

        Result operator()(Arguments... arguments) const {
            ScriptFunction::Call call(*function);
            if (!call.State()) return Result();
            (lua::Push(call.State(), std::forward<Arguments>(arguments)), ...);
            call.Run(std::is_void_v<Result> ? 0 : 1);
            if constexpr (!std::is_void_v<Result>) {
                try {
                    return Convert<Result>::Get(call.State(), -1);
                } catch (const Mismatch& mismatch) {
                    Fail("the result of a script's function: {}", mismatch.what());
                }
            }
        }
    };
};

template <class... Arguments>
struct Convert<Callback<Arguments...>> : Convert<std::function<void(Arguments...)>> {
    using Function = std::function<void(Arguments...)>;

    static Callback<Arguments...> Get(lua_State* state, int index) { return Convert<Function>::Get(state, index); }
    static void Push(lua_State* state, const Callback<Arguments...>& callback) { lua::Push(state, callback.Target()); }
};

}  // namespace marchland::lua
