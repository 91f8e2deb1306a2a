/*
 * Turns pointers to functions, members and fields into static functions of the kind that Lua can
 * call, with tables that describe them. EntryFor() takes a function's type apart with Signature,
 * decides where its object comes from, and has EntryOf() pair a Thunk with the tests of its
 * parameters. FieldThunks does the like for fields, and shows lists and maps through the views
 * that ViewOf chooses. Both find what they need on the Lua stack from index 1 on, with the object,
 * if one is taken from there, in front of the arguments.
 */
#pragma once

#include "platform/base/service.h"
#include "platform/lua/convert.h"
#include "platform/lua/view.h"

// Turns pointers to functions and fields into plain C functions, at compile time. They only convert and call: choosing
// an overload, defaults and errors are dispatch.cpp's work, so that little is compiled for each member.
namespace marchland::lua::detail {

template <class... Types>
struct List {};

// Since noexcept belongs to a function's type, each form deduces it; without that, a noexcept
// function would match none of them. The member forms drop class and const and inherit the list of
// the free form.
template <class F>
struct Signature;
template <class R, class... A, bool NoExcept>
struct Signature<R (*)(A...) noexcept(NoExcept)> {
    using Parameters = List<A...>;
};
template <class R, class C, class... A, bool NoExcept>
struct Signature<R (C::*)(A...) noexcept(NoExcept)> : Signature<R (*)(A...)> {};
template <class R, class C, class... A, bool NoExcept>
struct Signature<R (C::*)(A...) const noexcept(NoExcept)> : Signature<R (*)(A...)> {};

template <class Pointer>
struct MemberOf;
template <class T, class C>
struct MemberOf<T C::*> {
    using Owner = C;
    using Type = T;
};

template <class T>
inline constexpr bool IS_TUPLE = false;
template <class... Types>
inline constexpr bool IS_TUPLE<std::tuple<Types...>> = true;

// In parameter order, so element 0 tests what the thunk reads at index 1.
template <class... A>
inline constexpr std::array<ParameterTest, sizeof...(A)> PARAMETER_TESTS{Convert<A>::Is...};

template <auto F, class Indices, class... A>
struct Thunk;
template <auto F, int... I, class... A>
struct Thunk<F, std::integer_sequence<int, I...>, A...> {
    // The call is made in a constructor because braces convert the arguments in order: the first bad one is reported.
    static int Call(lua_State* state) { return Thunk{state, Convert<A>::Get(state, I + 1)...}.results; }

    // The && collapses: where Get() returns a reference the parameter is that same reference, and
    // where it returns a value it binds to a temporary, which lives until Call() has read
    // `results`. The casts below hand each argument on with that same category, so temporaries can
    // be moved from.
    Thunk([[maybe_unused]] lua_State* state, decltype(Convert<A>::Get(nullptr, 0))&&... arguments) {
        using Result = decltype(std::invoke(F, static_cast<decltype(arguments)>(arguments)...));
        if constexpr (std::is_void_v<Result>) {
            std::invoke(F, static_cast<decltype(arguments)>(arguments)...);
        } else if constexpr (IS_TUPLE<Result>) {
            // The comma fold pushes from left to right, so the first element lies deepest and
            // becomes Lua's first result. A tuple of two gives `results` = 2.
            std::apply([state](auto&&... each) { (Push(state, static_cast<decltype(each)>(each)), ...); },
                       std::invoke(F, static_cast<decltype(arguments)>(arguments)...));
            results = std::tuple_size_v<Result>;
        } else {
            Push(state, std::invoke(F, static_cast<decltype(arguments)>(arguments)...));
            results = 1;
        }
    }

    // Stays 0 for a void function, which pushes nothing.
    int results = 0;
};

/// A C function with what it takes.
struct Entry {
    lua_CFunction call = nullptr;
    std::span<const ParameterTest> parameters;
};

// Conversions are chosen by the bare type, so a `const std::string&` parameter is tested and read
// as std::string. F keeps its own signature.
template <auto F, class... A>
consteval Entry EntryOf(List<A...>) {
    return {Thunk<F, std::make_integer_sequence<int, sizeof...(A)>, std::remove_cvref_t<A>...>::Call,
            PARAMETER_TESTS<std::remove_cvref_t<A>...>};
}

// A is given explicitly from the member's parameter list, not deduced, so reference parameters
// stay references. The service is looked up at each call, not when the entry is made.
template <auto F, class... A>
decltype(auto) CallOnService(A... arguments) {
    return (Service<typename MemberOf<decltype(F)>::Owner>().*F)(std::forward<A>(arguments)...);
}

/// A member function is called on a Self from the stack, or for void on its class's service.
template <auto F, class Self, class... A>
consteval Entry EntryOfMember(List<A...>) {
    // With a Self, the object becomes the first parameter, as std::invoke expects: a member taking
    // an int reads the object at index 1 and the int at 2. On a service the int is at 1.
    if constexpr (std::is_void_v<Self>) {
        return EntryOf<&CallOnService<F, A...>>(List<A...>());
    } else {
        return EntryOf<F>(List<Self, A...>());
    }
}

template <auto F, class Self>
consteval Entry EntryFor() {
    // A null pointer gives an entry whose `call` is null and which has no parameters. A free
    // function ignores Self, so its own first parameter is what lies at index 1.
    if constexpr (std::is_null_pointer_v<decltype(F)>) {
        return {};
    } else if constexpr (std::is_member_function_pointer_v<decltype(F)>) {
        return EntryOfMember<F, Self>(typename Signature<decltype(F)>::Parameters());
    } else {
        return EntryOf<F>(typename Signature<decltype(F)>::Parameters());
    }
}

template <class T, class... A>
auto Construct(A... arguments) {
    if constexpr (std::derived_from<T, Object>) {
        return Make<T>(std::forward<A>(arguments)...);
    } else {
        // Braces also fill plain aggregates, and refuse narrowing conversions at compile time.
        return T{std::forward<A>(arguments)...};
    }
}

// Both sides are tested before either is converted, so a value of another class compares as
// unequal instead of throwing a Mismatch.
template <class T>
int Equals(lua_State* state) {
    const bool comparable = Convert<T>::Is(state, 1) && Convert<T>::Is(state, 2);
    lua_pushboolean(state, comparable && Get<T>(state, 1) == Get<T>(state, 2));
    return 1;
}

// Runs the destructor only; the memory is not released here.
template <class T>
void DestroyPayload(void* payload) {
    static_cast<T*>(payload)->~T();
}

template <class T>
Layout LayoutOf() {
    // An Object is held through a handle, so the block has one size whatever T is. A record lies
    // in the block itself, which is why its alignment matters below.
    if constexpr (std::derived_from<T, Object>) {
        return {sizeof(Handle<Object>), DestroyPayload<Handle<Object>>, &OBJECT_TYPE<T>};
    } else {
        static_assert(alignof(T) <= alignof(double), "Lua aligns a userdata no further");
        Layout layout{sizeof(T), std::is_trivially_destructible_v<T> ? nullptr : DestroyPayload<T>};
        if constexpr (std::equality_comparable<T>) layout.equals = Equals<T>;
        return layout;
    }
}

// The pointer has lost its type, so it must point to a C itself, not to an optional around it.
// AddressOfContainer() sees to the unwrapping.
template <class C>
struct ContainerView {
    static const C& Of(const void* container) { return *static_cast<const C*>(container); }
    static std::size_t Size(const void* container) { return Of(container).size(); }
    static void Copy(lua_State* state, const void* container) { Push(state, Of(container)); }
};

template <class C>
struct ListView : ContainerView<C> {
    using ContainerView<C>::Of;
    using Element = Convert<typename C::value_type>;

    static void Read(lua_State* state, const void* container, int key) {
        // A key that is no number, or a fraction such as 1.5, becomes 0, and a negative one wraps
        // to a huge value. The range check then answers nil for them all.
        const auto position = static_cast<std::size_t>(IsNumber(state, key) ? lua_tointeger(state, key) : 0);
        if (position < 1 || position > Of(container).size()) return lua_pushnil(state);
        Element::Push(state, Of(container)[position - 1]);
    }
    /// As with a table, assigning behind the end appends, and nil takes the last element off.
    static void Assign(lua_State* state, void* container, int key, int value) {
        C& list = *static_cast<C*>(container);
        // True for a vector, false for an array. With three elements, a vector takes positions 1
        // to 4 and an array 1 to 3.
        constexpr bool grows = requires { list.pop_back(); };
        const auto position = static_cast<std::size_t>(GetInteger(state, key, 1, std::ssize(list) + grows));
        if constexpr (grows) {
            if (position > list.size()) {
                // Nil just behind the end changes nothing, as with a table.
                return IsNil(state, value) ? void() : list.push_back(Element::Get(state, value));
            }
            if (position == list.size() && IsNil(state, value)) return list.pop_back();
        }
        // Checked again, since the conversion may run a finalizer that shortens the list.
        list.at(position - 1) = Element::Get(state, value);
    }
    static void Keys(lua_State* state, const void* container) { PushPositions(state, Of(container).size()); }
};

template <class C>
struct MapView : ContainerView<C> {
    using ContainerView<C>::Of;
    using Key = Convert<typename C::key_type>;
    using Value = Convert<typename C::mapped_type>;

    static void Read(lua_State* state, const void* container, int key) {
        const C& map = Of(container);
        // The test comes first because a key of the wrong kind should read as nil, where
        // converting it would throw.
        const auto found = Key::Is(state, key) ? map.find(Key::Get(state, key)) : map.end();
        if (found == map.end()) return lua_pushnil(state);
        Value::Push(state, found->second);
    }
    static void Assign(lua_State* state, void* container, int key, int value) {
        C& map = *static_cast<C*>(container);
        // Nil removes the entry; a key that is not there is no error.
        if (IsNil(state, value)) {
            map.erase(GetKey<C>(state, key));
        } else {
            map.insert_or_assign(GetKey<C>(state, key), Value::Get(state, value));
        }
    }
    static void Keys(lua_State* state, const void* container) {
        // Copied out so that the conversion for vectors can push them as one list.
        std::vector<typename C::key_type> keys;
        for (const auto& entry : Of(container)) keys.push_back(entry.first);
        Push(state, std::move(keys));
    }
};

// The order must follow the fields of ViewType: size, get, set, copy, keys.
template <class View>
inline constexpr ViewType VIEW_TYPE{View::Size, View::Read, View::Assign, View::Copy, View::Keys};

/// Void for a type that is not shown as a live view.
template <class T>
struct ViewOf : std::type_identity<void> {};
template <class T, class Allocator>
struct ViewOf<std::vector<T, Allocator>> : std::type_identity<ListView<std::vector<T, Allocator>>> {};
template <class T, std::size_t N>
struct ViewOf<std::array<T, N>> : std::type_identity<ListView<std::array<T, N>>> {};
template <Map T>
struct ViewOf<T> : std::type_identity<MapView<T>> {};
// An optional takes the view of what it holds, so an optional number still has none.
template <class T>
struct ViewOf<std::optional<T>> : ViewOf<T> {};

// Drops const because a view has one pointer for reading and writing. Writes are held back
// elsewhere: a view refuses them when its field has no setter.
template <class C>
void* AddressOfContainer(const C& field) {
    return const_cast<C*>(&field);
}
// Null for an empty optional: PushView() makes nil of it, and a view made earlier reports an
// error.
template <class C>
void* AddressOfContainer(const std::optional<C>& field) {
    return field ? AddressOfContainer(*field) : nullptr;
}

/// A field of a Self on the stack, or for void of its class's service.
template <auto Pointer, class Self>
struct FieldThunks {
    using Type = std::remove_const_t<typename MemberOf<decltype(Pointer)>::Type>;

    static auto& At([[maybe_unused]] lua_State* state, [[maybe_unused]] int owner) {
        if constexpr (std::is_void_v<Self>) {
            return Service<typename MemberOf<decltype(Pointer)>::Owner>().*Pointer;
        } else {
            return Convert<Self>::Get(state, owner).*Pointer;
        }
    }
    static void* Locate(lua_State* state, int owner) { return AddressOfContainer(At(state, owner)); }
    static int Read(lua_State* state) {
        Convert<Type>::Push(state, At(state, 1));
        return 1;
    }
    static int Assign(lua_State* state) {
        Type& field = At(state, 1);
        // The value follows the object, or comes first when there is none. If its conversion
        // throws, the field keeps its old value.
        field = Convert<Type>::Get(state, std::is_void_v<Self> ? 1 : 2);
        return 0;
    }

    // A container field gets no getter, but a way to locate it for the view. `assign` still
    // replaces the container as a whole.
    static Accessors With(lua_CFunction assign) {
        using View = typename ViewOf<Type>::type;
        if constexpr (std::is_void_v<View>) {
            return {Read, assign};
        } else {
            return {nullptr, assign, &VIEW_TYPE<View>, Locate};
        }
    }
};

}  // namespace marchland::lua::detail
