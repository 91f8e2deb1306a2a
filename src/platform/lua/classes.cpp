#include "platform/lua/classes.h"

#include <lauxlib.h>

#include "platform/lua/block.h"
#include "platform/lua/dispatch.h"

namespace marchland::lua {
namespace {

int NewTable(lua_State* state) {
    lua_newtable(state);
    return luaL_ref(state, LUA_REGISTRYINDEX);
}

/// Pushes a metatable that reads and assigns through a table of members. Scripts cannot get at it.
void PushMetatable(lua_State* state, const std::string& name, int members) {
    lua_newtable(state);
    for (const luaL_Reg& event : {luaL_Reg{"__index", ReadMember}, luaL_Reg{"__newindex", AssignMember}}) {
        lua_rawgeti(state, LUA_REGISTRYINDEX, members);
        PushText(state, name);
        lua_pushcclosure(state, event.func, 2);
        lua_setfield(state, -2, event.name);
    }
    for (const char* field : {"__name", "__metatable"}) {
        PushText(state, name);
        lua_setfield(state, -2, field);
    }
}

/// Pops a value into the one field of a new metatable for the table.
void SetMetafield(lua_State* state, int table, const char* field) {
    lua_rawgeti(state, LUA_REGISTRYINDEX, table);
    lua_newtable(state);
    lua_rotate(state, -3, -1);
    lua_setfield(state, -2, field);
    lua_setmetatable(state, -2);
    lua_pop(state, 1);
}

int Depth(const ClassInfo& info) { return info.base ? Depth(*info.base) + 1 : 0; }

std::string KeyOf(const ClassInfo& owner, const std::string& name, MemberKind kind) {
    const bool ofInstances = kind == MemberKind::Method || kind == MemberKind::Property;
    return owner.name + (ofInstances ? ':' : '.') + name;
}

}  // namespace

Classes::Classes(lua_State* state) : _state(state), _valuesOfObjects(NewTable(state)) {
    PushText(state, "v");
    SetMetafield(state, _valuesOfObjects, "__mode");
}

ClassInfo& Classes::DeclareTable(const std::string& name) {
    if (!_byName.contains(name)) MakeGlobal(_classes.emplace_back(), name);
    return *_byName[name];
}

ClassInfo& Classes::DeclareClass(const std::string& name, const std::type_info& type, const Layout& layout,
                                 const std::type_info* base) {
    ClassInfo& info = Mention(type);
    if (info.name.empty()) {
        info.layout = layout;
        MakeGlobal(info, name);
        MakeMetatable(info);
    }
    if (info.name != name) Fail("{} is already bound as {}", name, info.name);
    // One that is opened again to add members need not repeat its base.
    if (base && (!info.base || *base != typeid(Object))) {
        info.base = &Mention(*base);
        lua_rawgeti(_state, LUA_REGISTRYINDEX, info.base->members);
        SetMetafield(_state, info.members, "__index");
    }
    _nearest.clear();
    return info;
}

void Classes::AddForm(const ClassInfo& owner, const std::string& name, MemberKind kind, Form form) {
    if (name.starts_with("__")) kind = MemberKind::Operator;
    const auto found = _membersByName.find(KeyOf(owner, name, kind));
    const bool overloads = found != _membersByName.end() && found->second->kind == kind;
    Member& member = overloads ? *found->second : AddMember(owner, name, kind);
    member.forms.push_back(std::move(form));
    lua_pushlightuserdata(_state, &member);
    lua_pushcclosure(_state, CallMember, 1);
    Store(kind == MemberKind::Method     ? owner.members
          : kind == MemberKind::Function ? owner.global
                                         : owner.metatable,
          name);
}

void Classes::AddProperty(const ClassInfo& owner, const std::string& name, MemberKind kind,
                          const Accessors& accessors) {
    Member& member = AddMember(owner, name, kind);
    member.accessors = accessors;
    lua_pushlightuserdata(_state, &member);
    Store(kind == MemberKind::Property ? owner.members : owner.statics, name);
}

void Classes::AddConstant(const ClassInfo& owner, const std::string& name) {
    AddMember(owner, name, MemberKind::Constant);
    Store(owner.global, name);
}

const ClassInfo* Classes::Find(const std::type_info& type) const {
    const auto found = _byType.find(&type);
    return found == _byType.end() || found->second->name.empty() ? nullptr : found->second;
}

std::string Classes::NameOf(const std::type_info& type) const {
    const ClassInfo* bound = Find(type);
    return bound ? bound->name : ClassName(type);
}

const ClassInfo& Classes::NearestTo(const Object& object) {
    const ClassInfo*& nearest = _nearest[&typeid(object)];
    if (!nearest) nearest = Find(typeid(object));
    if (nearest) return *nearest;
    for (const ClassInfo& info : _classes) {
        const ObjectType* type = info.layout.objectType;
        if (type && type->matches(&object) && (!nearest || Depth(info) > Depth(*nearest))) nearest = &info;
    }
    if (!nearest) Fail("{} is not bound to Lua", ClassName(typeid(object)));
    return *nearest;
}

ClassInfo& Classes::Mention(const std::type_info& type) {
    ClassInfo*& info = _byType[&type];
    if (!info) {
        info = &_classes.emplace_back();
        info->cppType = &type;
        info->members = NewTable(_state);
    }
    return *info;
}

void Classes::MakeGlobal(ClassInfo& info, const std::string& name) {
    if (!_byName.emplace(name, &info).second) Fail("the name {} is bound twice", name);
    info.name = name;
    info.statics = NewTable(_state);
    lua_newtable(_state);
    PushMetatable(_state, name, info.statics);
    lua_setmetatable(_state, -2);
    lua_pushvalue(_state, -1);
    Store(LUA_RIDX_GLOBALS, name);
    info.global = luaL_ref(_state, LUA_REGISTRYINDEX);
}

void Classes::MakeMetatable(ClassInfo& info) {
    PushMetatable(_state, info.name, info.members);
    for (const luaL_Reg& event :
         {luaL_Reg{"__gc", info.layout.destroy ? EndBlock : nullptr}, luaL_Reg{"__eq", info.layout.equals}}) {
        if (!event.func) continue;
        lua_pushcfunction(_state, event.func);
        lua_setfield(_state, -2, event.name);
    }
    info.metatable = luaL_ref(_state, LUA_REGISTRYINDEX);
}

Member& Classes::AddMember(const ClassInfo& owner, const std::string& name, MemberKind kind) {
    Member*& member = _membersByName[KeyOf(owner, name, kind)];
    if (member) Fail("{}.{} is bound twice", owner.name, name);
    member = &_members.emplace_back(Member{owner.name, name, kind});
    return *member;
}

void Classes::Store(int table, const std::string& name) {
    lua_rawgeti(_state, LUA_REGISTRYINDEX, table);
    PushText(_state, name);
    lua_rotate(_state, -3, -1);
    lua_rawset(_state, -3);
    lua_pop(_state, 1);
}

}  // namespace marchland::lua
