#pragma once

#include <deque>
#include <map>
#include <unordered_map>

#include "platform/lua/machine.h"
#include "platform/lua/member.h"

namespace marchland::lua {

/// A bound class, or a plain table of functions. Its Lua tables are held as registry references.
struct ClassInfo {
    /// Empty for a base class that has been mentioned but not bound yet.
    std::string name;
    /// None for a plain table.
    const std::type_info* cppType = nullptr;
    const ClassInfo* base = nullptr;
    Layout layout;

    /// The global: it holds the functions and constants, and looks up the static properties in `statics`.
    int global = 0;
    int statics = 0;
    /// Of the instances. It looks up methods and properties in `members`, which falls back on that of the base.
    int metatable = 0;
    int members = 0;
};

/// All that is bound in one machine.
class Classes {
public:
    explicit Classes(lua_State* state);

    static Classes& Of(lua_State* state) { return Machine::Of(state).BoundClasses(); }

    /// Both give what is there already when they are asked again.
    ClassInfo& DeclareTable(const std::string& name);
    ClassInfo& DeclareClass(const std::string& name, const std::type_info& type, const Layout& layout,
                            const std::type_info* base);

    void AddForm(const ClassInfo& owner, const std::string& name, MemberKind kind, Form form);
    void AddProperty(const ClassInfo& owner, const std::string& name, MemberKind kind, const Accessors& accessors);
    /// Pops its value.
    void AddConstant(const ClassInfo& owner, const std::string& name);

    /// None unless the class is bound.
    const ClassInfo* Find(const std::type_info& type) const;
    std::string NameOf(const std::type_info& type) const;
    /// The most derived bound class of the object.
    const ClassInfo& NearestTo(const Object& object);
    const std::deque<Member>& Members() const { return _members; }

    /// Pushes the weak table from the identity of an object to its Lua value.
    void PushValuesOfObjects(lua_State* state) const { lua_rawgeti(state, LUA_REGISTRYINDEX, _valuesOfObjects); }

private:
    ClassInfo& Mention(const std::type_info& type);
    void MakeGlobal(ClassInfo& info, const std::string& name);
    void MakeMetatable(ClassInfo& info);
    Member& AddMember(const ClassInfo& owner, const std::string& name, MemberKind kind);
    /// Pops a value into one of the tables.
    void Store(int table, const std::string& name);

    lua_State* _state;
    int _valuesOfObjects;
    std::deque<ClassInfo> _classes;
    std::deque<Member> _members;
    std::map<std::string, ClassInfo*> _byName;
    std::unordered_map<const std::type_info*, ClassInfo*> _byType;
    std::unordered_map<const std::type_info*, const ClassInfo*> _nearest;
    /// By "Class.name" for what the class has, and "Class:name" for what its instances have.
    std::unordered_map<std::string, Member*> _membersByName;
};

}  // namespace marchland::lua
