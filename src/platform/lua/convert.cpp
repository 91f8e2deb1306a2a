#include "platform/lua/convert.h"

#include <glm/gtc/type_ptr.hpp>

namespace marchland::lua {

Matrix4 Convert<Matrix4>::Get(lua_State* state, int index) {
    return glm::make_mat4(lua::Get<std::array<float, 16>>(state, index).data());
}

void Convert<Matrix4>::Push(lua_State* state, const Matrix4& matrix) {
    lua::Push(state, std::span<const float>(glm::value_ptr(matrix), 16));
}

bool Convert<Routine>::Is(lua_State* state, int index) { return FindRecord(state, index, typeid(Routine)) != nullptr; }

Routine Convert<Routine>::Get(lua_State* state, int index) {
    Routine& routine = *static_cast<Routine*>(GetRecord(state, index, typeid(Routine)));
    if (!routine) throw Mismatch(index, "this routine has been started already");
    return std::move(routine);
}

void Convert<Routine>::Push(lua_State* state, Routine routine) {
    new (NewRecord(state, typeid(Routine))) Routine(std::move(routine));
}

std::shared_ptr<const ScriptFunction> GetFunction(lua_State* state, int index) {
    if (!IsFunctionOrNil(state, index)) FailMismatch(state, index, "function or nil");
    return IsNil(state, index) ? nullptr : std::make_shared<const ScriptFunction>(state, index);
}

}  // namespace marchland::lua
