#pragma once

#include <tuple>

#include "platform/scene/scene_object.h"
#include "platform/scene/tweens.h"

struct lua_State;

namespace marchland::ui {
class Widget;
}

/// Lets scripts move things with plain numbers, so that moving many every frame allocates nothing. Scripts call these
/// as methods of the first parameter; a T is a scene object or a transform. Values are local unless they say "world".
namespace marchland::ExtendFunc {

using Xyz = std::tuple<float, float, float>;

inline Xyz Unpacked(Vector3 vector) { return {vector.x, vector.y, vector.z}; }

template <class T>
Transform* GetParent(T& target) {
    return target.GetTransform().Parent();
}
/// Keeps the object's pose in the world.
template <class T>
void SetParent(SceneObject& object, T& parent) {
    object.GetTransform().SetParent(&parent.GetTransform());
}

template <class T>
Xyz GetPosition(T& target) {
    return Unpacked(target.GetTransform().LocalPosition());
}
template <class T>
void SetPosition(T& target, float x, float y, float z) {
    target.GetTransform().SetLocalPosition({x, y, z});
}
template <class T>
Xyz GetWorldPosition(T& target) {
    return Unpacked(target.GetTransform().Position());
}
template <class T>
void SetWorldPosition(T& target, float x, float y, float z) {
    target.GetTransform().SetPosition({x, y, z});
}

template <class T>
Xyz GetScale(T& target) {
    return Unpacked(target.GetTransform().LocalScale());
}
template <class T>
void SetScale(T& target, float x, float y, float z) {
    target.GetTransform().SetLocalScale({x, y, z});
}
template <class T>
void SetUniformScale(T& target, float scale) {
    SetScale(target, scale, scale, scale);
}

template <class T>
Xyz GetRotation(T& target) {
    return Unpacked(target.GetTransform().LocalAngles());
}
template <class T>
void SetRotation(T& target, float x, float y, float z) {
    target.GetTransform().SetLocalAngles({x, y, z});
}
template <class T>
Xyz GetWorldRotation(T& target) {
    return Unpacked(target.GetTransform().Angles());
}
template <class T>
void SetWorldRotation(T& target, float x, float y, float z) {
    target.GetTransform().SetAngles({x, y, z});
}
/// At a point in the world.
template <class T>
void LookAt(T& target, float x, float y, float z) {
    target.GetTransform().LookAt({x, y, z});
}

/// Moves the object to a point in the world. Its earlier tweens go on.
void TweenMove(SceneObject& object, float x, float y, float z, float duration, Ease ease, Callback<> onComplete,
               Callback<> onUpdate);
void TweenMoveToPoint(SceneObject& object, Vector3 point, float duration, Ease ease, Callback<> onComplete,
                      Callback<> onUpdate);
void TweenMoveAfter(SceneObject& object, float x, float y, float z, float duration, Ease ease, float delay,
                    Callback<> onComplete, Callback<> onUpdate);
/// Stops the object's tweens without completing them.
void KillTween(SceneObject& object);

/// Names the widget's display object.
void SetName(ui::Widget& widget, std::string name);

/// Marks the raw C functions below, which write into the Vector3 that is their first argument. It does nothing itself.
struct GenVector3ExtAttribute {};

/// (vector, x, y, z)
int SetXYZ(lua_State* state);
/// (vector, transform)
int SetLocalPosition(lua_State* state);
/// (vector, transform)
int SetWorldPosition(lua_State* state);

}  // namespace marchland::ExtendFunc
