/*
 * Binds position, rotation, scale, parent and tween helpers for Transform and SceneObject. One
 * template gives both classes the same set of methods, drawn from ExtendFunc, and SceneObject then
 * gains a few more. A separate ExtendFunc table holds raw functions that handle the Lua stack
 * themselves.
 */
#include "bindings/families.h"
#include "core/script/extend_func.h"

namespace marchland {
namespace {

// Adds the shared methods and returns the builder, so a caller can go on chaining. T must be a
// type for which each of these ExtendFunc templates can be instantiated.
template <class T>
lua::ClassBuilder<T> WithPlainNumbers(lua::ClassBuilder<T> type) {
    // The word template is required because type depends on T; without it the compiler would read
    // the following < as a comparison. SetScale and SetUniformScale share one script name.
    return type.template Method<&ExtendFunc::GetParent<T>>("GetParent")
        .template Method<&ExtendFunc::GetPosition<T>>("GetPosition")
        .template Method<&ExtendFunc::SetPosition<T>>("SetPosition")
        .template Method<&ExtendFunc::GetWorldPosition<T>>("GetWorldPosition")
        .template Method<&ExtendFunc::SetWorldPosition<T>>("SetWorldPosition")
        .template Method<&ExtendFunc::GetScale<T>>("GetScale")
        .template Method<&ExtendFunc::SetScale<T>>("SetScale")
        .template Method<&ExtendFunc::SetUniformScale<T>>("SetScale")
        .template Method<&ExtendFunc::GetRotation<T>>("GetRotation")
        .template Method<&ExtendFunc::SetRotation<T>>("SetRotation")
        .template Method<&ExtendFunc::GetWorldRotation<T>>("GetWorldRotation")
        .template Method<&ExtendFunc::SetWorldRotation<T>>("SetWorldRotation")
        .template Method<&ExtendFunc::LookAt<T>>("LookAt");
}

}  // namespace

void BindTransformHelpers(lua::Binder& lua) {
    WithPlainNumbers(lua.Class<Transform>("Transform"));
    // SetParent is registered in two instantiations and TweenMove with three functions, each group
    // under a single name, so their parameter lists must stay distinguishable.
    WithPlainNumbers(lua.Class<SceneObject>("SceneObject"))
        .Method<&ExtendFunc::SetParent<SceneObject>>("SetParent")
        .Method<&ExtendFunc::SetParent<Transform>>("SetParent")
        .Method<&ExtendFunc::TweenMove>("TweenMove")
        .Method<&ExtendFunc::TweenMoveToPoint>("TweenMove")
        .Method<&ExtendFunc::TweenMoveAfter>("TweenMove")
        .Method<&ExtendFunc::KillTween>("KillTween");

    // Raw functions receive the lua_State and read their own arguments, unlike the typed methods
    // above.
    lua.Table("ExtendFunc")
        .Raw("SetXYZ", ExtendFunc::SetXYZ)
        .Raw("SetLocalPosition", ExtendFunc::SetLocalPosition)
        .Raw("SetWorldPosition", ExtendFunc::SetWorldPosition);
}

}  // namespace marchland
