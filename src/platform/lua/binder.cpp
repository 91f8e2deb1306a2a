#include "platform/lua/binder.h"

#include <lauxlib.h>

#include "platform/lua/classes.h"

namespace marchland::lua {

void MemberList::AddRaw(const char* name, MemberKind kind, lua_CFunction function) {
    Classes::Of(_state).AddForm(_info, name, kind, {.call = function, .raw = true});
}

void MemberList::AddProperty(const char* name, MemberKind kind, const Accessors& accessors) {
    Classes::Of(_state).AddProperty(_info, name, kind, accessors);
}

void MemberList::AddForm(const char* name, MemberKind kind, detail::Entry entry, int defaultCount) {
    Form form{entry.call, entry.parameters};
    for (int i = 0; i < defaultCount; ++i) {
        const int parameter = static_cast<int>(entry.parameters.size()) - 1 - i;
        if (parameter < 0 || !entry.parameters[parameter](_state, -1)) {
            Fail("the defaults of {}.{} do not fit its last parameters", _info.name, name);
        }
        form.defaults.insert(form.defaults.begin(), luaL_ref(_state, LUA_REGISTRYINDEX));
    }
    Classes::Of(_state).AddForm(_info, name, kind, std::move(form));
}

void MemberList::PopConstant(const char* name) { Classes::Of(_state).AddConstant(_info, name); }

Binder::Binder(Machine& machine) : _machine(machine) {
    Class<Object>("Object");
    Class<Routine>("Routine");
}

TableBuilder Binder::Table(const char* name) {
    return TableBuilder({_machine.MainThread(), _machine.BoundClasses().DeclareTable(name)});
}

const std::deque<Member>& Binder::Members() const { return _machine.BoundClasses().Members(); }

MemberList Binder::Declare(const char* name, const std::type_info& type, const Layout& layout,
                           const std::type_info* base) {
    return {_machine.MainThread(), _machine.BoundClasses().DeclareClass(name, type, layout, base)};
}

}  // namespace marchland::lua
