/*
 * Registers scene objects, components, transforms and layers with Lua. Most members are bound
 * directly, while local adapters let scripts use layer names, look up components by type name and
 * count children from 1. Unknown layer names and child positions out of range end in Fail() with a
 * message that names the culprit.
 */
#include "platform/scene/scene.h"

#include "bindings/families.h"
#include "platform/scene/layers.h"

namespace marchland {
namespace {

// Find() reports an unknown name with a negative number. That is turned into a failure here, so
// the number never reaches LayerBit() or SetLayer(). The script's own Layers.Find is bound
// directly and does return it.
int LayerNamed(std::string_view name) {
    const int layer = Service<Layers>().Find(name);
    if (layer < 0) Fail("there is no layer named \"{}\"", name);
    return layer;
}
// An empty list gives 0, and a name listed twice changes nothing, as its bit is already set. One
// unknown name fails the whole call.
LayerMask MaskOf(const std::vector<std::string>& names) {
    LayerMask mask = 0;
    for (const std::string& name : names) mask |= LayerBit(LayerNamed(name));
    return mask;
}
// A number is passed on as it is, and a name is looked up first. The name is fetched as
// alternative 0, so the order of the variant matters.
void SetLayer(SceneObject& object, std::variant<std::string_view, int> layer) {
    object.SetLayer(std::holds_alternative<int>(layer) ? std::get<int>(layer) : LayerNamed(std::get<0>(layer)));
}

Component& AddComponent(SceneObject& object, std::string_view typeName) { return object.AddComponent(typeName); }
// Returns a pointer where AddComponent() returns a reference, so the result can be null.
Component* GetComponent(SceneObject& object, std::string_view typeName) { return object.GetComponent(typeName); }
RoutineHandle StartRoutine(Component& component, Routine routine) { return component.StartRoutine(std::move(routine)); }

// A property setter has room for one value, so this leaves the second argument to its C++ default.
// The SetParent method lets scripts pass it, with true when omitted.
void SetParent(Transform& transform, Transform* parent) { transform.SetParent(parent); }
// With three children, positions 1 to 3 map to the native 0 to 2, while 0 and 4 fail. Without
// children, any position fails.
Transform& GetChild(Transform& transform, int position) {
    if (position < 1 || position > transform.ChildCount()) {
        Fail("\"{}\" has no child {}: it has {}, counted from 1", transform.GetSceneObject().name, position,
             transform.ChildCount());
    }
    return transform.GetChild(position - 1);
}

}  // namespace

void BindScene(lua::Binder& lua) {
    lua.Table("Layers").Static<&Layers::Find>("Find").Static<&MaskOf>("Mask");
    lua.Table("Space").Constant("WORLD", Space::World).Constant("SELF", Space::Self);

    // Find and FindWithTag come from Scene but are offered on SceneObject. active can be assigned;
    // activeInScene can only be read.
    lua.Class<SceneObject>("SceneObject")
        .Static<&SceneObject::New>("new")
        .Static<&SceneObject::Copy>("Copy")
        .Static<&Scene::Find>("Find")
        .Static<&Scene::FindWithTag>("FindWithTag")
        .Field<&SceneObject::name>("name")
        .Field<&SceneObject::tag>("tag")
        .Property<&SceneObject::Layer, &SetLayer>("layer")
        .Property<&SceneObject::IsActive, &SceneObject::SetActive>("active")
        .Property<&SceneObject::IsActiveInScene>("activeInScene")
        .Property<&SceneObject::GetTransform>("transform")
        .Method<&AddComponent>("AddComponent")
        .Method<&GetComponent>("GetComponent")
        .Method<&SceneObject::KeepAcrossScenes>("KeepAcrossScenes")
        .Method<&SceneObject::Destroy>("Destroy");

    // Has no members, but gives scripts a type to hold between StartRoutine and StopRoutine.
    lua.Class<RoutineHandle>("RoutineHandle");
    lua.Class<Component>("Component")
        .Property<&Component::GetSceneObject>("sceneObject")
        .Property<&Component::GetTransform>("transform")
        .Property<&Component::IsEnabled, &Component::SetEnabled>("enabled")
        .Method<&StartRoutine>("StartRoutine")
        .Method<&Component::StopRoutine>("StopRoutine")
        .Method<&Component::Destroy>("Destroy");

    // World scale and the three directions are read-only, so scripts change them through
    // localScale and the rotation. Translate and Rotate work in the object's own space unless a
    // script passes Space.WORLD.
    lua.Class<Transform, Component>("Transform")
        .Property<&Transform::Position, &Transform::SetPosition>("position")
        .Property<&Transform::Rotation, &Transform::SetRotation>("rotation")
        .Property<&Transform::Angles, &Transform::SetAngles>("angles")
        .Property<&Transform::WorldScale>("worldScale")
        .Property<&Transform::LocalPosition, &Transform::SetLocalPosition>("localPosition")
        .Property<&Transform::LocalRotation, &Transform::SetLocalRotation>("localRotation")
        .Property<&Transform::LocalAngles, &Transform::SetLocalAngles>("localAngles")
        .Property<&Transform::LocalScale, &Transform::SetLocalScale>("localScale")
        .Property<&Transform::Right>("right")
        .Property<&Transform::Up>("up")
        .Property<&Transform::Forward>("forward")
        .Property<&Transform::Parent, &SetParent>("parent")
        .Property<&Transform::ChildCount>("childCount")
        .Method<&Transform::SetParent>("SetParent", true)
        .Method<&GetChild>("GetChild")
        .Method<&Transform::Find>("Find")
        .Method<&Transform::Translate>("Translate", Space::Self)
        .Method<&Transform::Rotate>("Rotate", Space::Self);
}

}  // namespace marchland
