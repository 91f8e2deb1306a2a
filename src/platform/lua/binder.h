#pragma once

#include <deque>

#include "platform/lua/thunks.h"

// Shows classes to scripts. A binding is a list, one line a member:
//
//     lua.Class<Banner, Component>("Banner")
//         .Method<&Banner::Flash>("Flash", 0.5f)                  // banner:Flash(), banner:Flash(2)
//         .Method<&FlashTwice>("FlashTwice")                      // a free function that takes the object first
//         .Field<&Banner::title>("title")                         // banner.title = "Hi"
//         .Property<&Banner::Width, &Banner::SetWidth>("width")
//         .Static<&Banner::HideAll>("HideAll")                    // Banner.HideAll()
//         .StaticField<&Banner::Switches::muted>("muted");        // Banner.muted = true
//     lua.Table("Side").Constant("LEFT", Side::Left).Constant("RIGHT", Side::Right);
//
// Repeat a name to overload it: the first form that fits the arguments' count and types is called, so bind an integer
// form before a float one. Values after the name are the defaults of the last parameters; nil asks for them too. A
// parameter that takes nil may be left out. Return a std::tuple for several results.
//
//     bool                             boolean
//     integers, enumerations           a whole number within the type's range; any such number is an enumerator
//     float, double                    number; a float must be finite
//     std::string, std::string_view    string. A number stands in for its text, unless it is a key or picks a form
//     std::optional, std::variant      the value or nil; the first alternative that fits
//     T& of an Object class            the object's one Lua value, of its most derived bound class. It keeps a shared
//                                      object alive. Using a destroyed one is an error, except as a MaybeDestroyed
//     T*, Handle<T>                    the same, or nil
//     any other bound class            a record, such as Vector3: a copy, with `==` if the class has one
//     std::vector, array, span, maps   a table, lists from 1. Bound as a field: a live view, whose elements are copies
//     Matrix4                          a list of 16 numbers, column by column
//     Callback, std::function          a function or nil. It runs on the main Lua thread, throws its error as an Error,
//                                      and does nothing once the machine is gone. A native one reads back as nil
//     Routine                          a value that can be started once
//
// An exception becomes a Lua error: ERROR_PREFIX and its text. A wrong argument is refused before the call, with class,
// member, position, and what was expected and got. Reading a member that does not exist gives nil; assigning to it is
// an error.
namespace marchland::lua {

struct ClassInfo;

/// What the two builders below hand their members to.
class MemberList {
public:
    MemberList(lua_State* state, const ClassInfo& info) : _state(state), _info(info) {}

    template <class... Defaults>
    void AddFunction(const char* name, MemberKind kind, detail::Entry entry, Defaults... defaults) {
        (Push(_state, std::move(defaults)), ...);
        AddForm(name, kind, entry, sizeof...(Defaults));
    }
    template <class T>
    void AddConstant(const char* name, const T& value) {
        Push(_state, value);
        PopConstant(name);
    }
    void AddRaw(const char* name, MemberKind kind, lua_CFunction function);
    void AddProperty(const char* name, MemberKind kind, const Accessors& accessors);

private:
    void AddForm(const char* name, MemberKind kind, detail::Entry entry, int defaultCount);
    void PopConstant(const char* name);

    lua_State* _state;
    const ClassInfo& _info;
};

/// The members that are reached through the global: `Name.member`. Wherever one of these is given a pointer to a member
/// of some class S, it works on `Service<S>()`.
template <class Builder>
class StaticsBuilder {
public:
    explicit StaticsBuilder(MemberList members) : _members(members) {}

    template <auto F, class... Defaults>
    Builder& Static(const char* name, Defaults... defaults) {
        _members.AddFunction(name, MemberKind::Function, detail::EntryFor<F, void>(), defaults...);
        return This();
    }
    /// A C function that reads the stack itself, with the help of stack.h and Get<T>(). It may throw.
    Builder& Raw(const char* name, lua_CFunction function) {
        _members.AddRaw(name, MemberKind::Function, function);
        return This();
    }
    template <auto Pointer>
    Builder& StaticField(const char* name) {
        using Thunks = detail::FieldThunks<Pointer, void>;
        return Add(name, MemberKind::StaticProperty, Thunks::With(Thunks::Assign));
    }
    template <auto Pointer>
    Builder& ReadOnlyStaticField(const char* name) {
        return Add(name, MemberKind::StaticProperty, detail::FieldThunks<Pointer, void>::With(nullptr));
    }
    template <auto Getter, auto Setter = nullptr>
    Builder& StaticProperty(const char* name) {
        return Add(name, MemberKind::StaticProperty,
                   {detail::EntryFor<Getter, void>().call, detail::EntryFor<Setter, void>().call});
    }
    /// An enumerator, a number or a text.
    template <class T>
    Builder& Constant(const char* name, T value) {
        _members.AddConstant(name, value);
        return This();
    }

protected:
    Builder& This() { return static_cast<Builder&>(*this); }
    Builder& Add(const char* name, MemberKind kind, const Accessors& accessors) {
        _members.AddProperty(name, kind, accessors);
        return This();
    }

    MemberList _members;
};

class TableBuilder : public StaticsBuilder<TableBuilder> {
public:
    using StaticsBuilder::StaticsBuilder;
};

/// Wherever one of these is given a function, it is a member of T or a free function that takes the object first.
template <class T>
class ClassBuilder : public StaticsBuilder<ClassBuilder<T>> {
public:
    using StaticsBuilder<ClassBuilder>::StaticsBuilder;

    /// Under the name of a metamethod, such as "__add" or "__tostring", it is that operator.
    template <auto F, class... Defaults>
    ClassBuilder& Method(const char* name, Defaults... defaults) {
        this->_members.AddFunction(name, MemberKind::Method, detail::EntryFor<F, T>(), defaults...);
        return *this;
    }
    /// A C function that finds `self` at index 1.
    ClassBuilder& RawMethod(const char* name, lua_CFunction function) {
        this->_members.AddRaw(name, MemberKind::Method, function);
        return *this;
    }
    template <auto Pointer>
    ClassBuilder& Field(const char* name) {
        using Thunks = detail::FieldThunks<Pointer, T>;
        return this->Add(name, MemberKind::Property, Thunks::With(Thunks::Assign));
    }
    template <auto Pointer>
    ClassBuilder& ReadOnlyField(const char* name) {
        return this->Add(name, MemberKind::Property, detail::FieldThunks<Pointer, T>::With(nullptr));
    }
    template <auto Getter, auto Setter = nullptr>
    ClassBuilder& Property(const char* name) {
        return this->Add(name, MemberKind::Property,
                         {detail::EntryFor<Getter, T>().call, detail::EntryFor<Setter, T>().call});
    }
    /// `Name.new(...)`, with a constructor that takes these.
    template <class... Arguments, class... Defaults>
    ClassBuilder& New(Defaults... defaults) {
        return this->template Static<&detail::Construct<T, Arguments...>>("new", defaults...);
    }
    /// `Name.Instance`, of a singleton or a scene singleton.
    ClassBuilder& Instance() { return this->template StaticProperty<&T::Instance>("Instance"); }
};

class Binder {
public:
    explicit Binder(Machine& machine);

    /// Makes the class a global. It has the instance members of its nearest bound Base, which may be bound later. Ask
    /// again, from any file, to add members. A record has no base.
    template <class T, class Base = Object>
    ClassBuilder<T> Class(const char* name) {
        constexpr bool derived = std::derived_from<T, Base> && !std::same_as<T, Base>;
        static_assert(std::same_as<Base, Object> || (derived && std::derived_from<Base, Object>));
        return ClassBuilder<T>(Declare(name, typeid(T), detail::LayoutOf<T>(), derived ? &typeid(Base) : nullptr));
    }
    /// A global without instances: a namespace of functions, or an enumeration. Ask again to add members.
    TableBuilder Table(const char* name);

    /// All that has been bound in the machine, each under the class that declares it.
    const std::deque<Member>& Members() const;

private:
    MemberList Declare(const char* name, const std::type_info& type, const Layout& layout, const std::type_info* base);

    Machine& _machine;
};

}  // namespace marchland::lua
