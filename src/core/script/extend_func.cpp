#include "core/script/extend_func.h"

#include "platform/base/service.h"
#include "platform/lua/convert.h"
#include "platform/ui/widget.h"

namespace marchland::ExtendFunc {
namespace {

const char* TypeConstantAt(lua_State* state, int index) {
    constexpr const char* NAMES[] = {"LUA_TNONE",   "LUA_TNIL",   "LUA_TBOOLEAN",  "LUA_TLIGHTUSERDATA", "LUA_TNUMBER",
                                     "LUA_TSTRING", "LUA_TTABLE", "LUA_TFUNCTION", "LUA_TUSERDATA",      "LUA_TTHREAD"};
    return NAMES[lua_type(state, index) - LUA_TNONE];
}

void UpdateVector3(lua_State* state, int index, Vector3 value) {
    if (lua_type(state, index) != LUA_TUSERDATA) {
        Fail("try to update a data with lua type:{}", TypeConstantAt(state, index));
    }
    void* packed = lua::FindRecord(state, index, typeid(Vector3));
    if (!packed) Fail("packing the Vector3 ({}, {}, {}) failed: the value is no Vector3", value.x, value.y, value.z);
    *static_cast<Vector3*>(packed) = value;
}

}  // namespace

void TweenMove(SceneObject& object, float x, float y, float z, float duration, Ease ease, Callback<> onComplete,
               Callback<> onUpdate) {
    TweenMoveAfter(object, x, y, z, duration, ease, 0, std::move(onComplete), std::move(onUpdate));
}

void TweenMoveToPoint(SceneObject& object, Vector3 point, float duration, Ease ease, Callback<> onComplete,
                      Callback<> onUpdate) {
    TweenMove(object, point.x, point.y, point.z, duration, ease, std::move(onComplete), std::move(onUpdate));
}

void TweenMoveAfter(SceneObject& object, float x, float y, float z, float duration, Ease ease, float delay,
                    Callback<> onComplete, Callback<> onUpdate) {
    Service<Tweens>().Move(object.GetTransform(),
                           {{x, y, z}, duration, ease, delay, std::move(onUpdate), std::move(onComplete)});
}

void KillTween(SceneObject& object) { Service<Tweens>().Kill(object.GetTransform()); }

void SetName(ui::Widget& widget, std::string name) { widget.DisplayObject().name = std::move(name); }

int SetXYZ(lua_State* state) {
    UpdateVector3(state, 1, {lua::GetFloat(state, 2), lua::GetFloat(state, 3), lua::GetFloat(state, 4)});
    return 0;
}

int SetLocalPosition(lua_State* state) {
    UpdateVector3(state, 1, lua::Get<Transform>(state, 2).LocalPosition());
    return 0;
}

int SetWorldPosition(lua_State* state) {
    UpdateVector3(state, 1, lua::Get<Transform>(state, 2).Position());
    return 0;
}

}  // namespace marchland::ExtendFunc
