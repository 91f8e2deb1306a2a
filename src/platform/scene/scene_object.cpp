/*
 * Builds, copies, switches and destroys trees of objects, and keeps for each object whether it is
 * active in the scene. An object begins as a template, and Made() or JoinScene() brings it into
 * the scene by clearing that flag and linking its transform. A switch that changes, a copy that
 * joins or a tree that is torn down leads to UpdateActivity(), which settles the flags of the tree
 * and lists the components concerned, so that Refresh() runs on them afterwards.
 */
#include "platform/scene/scene_object.h"

#include "platform/base/error.h"
#include "platform/base/service.h"
#include "platform/scene/layers.h"
#include "platform/scene/scheduler.h"
#include "platform/scene/type_table.h"

namespace marchland {
namespace {

/// The object and its descendants, parents before children.
std::vector<SceneObject*> Tree(const SceneObject& root) {
    std::vector<SceneObject*> objects;
    for (const Transform* next = &root.GetTransform(); next; next = next->NextWithin(root.GetTransform())) {
        objects.push_back(&next->GetSceneObject());
    }
    return objects;
}

const TypeInfo& CopyableType(const Component& component) {
    const TypeInfo* type = FindType(component);
    if (!type || !type->make) {
        Fail("cannot copy the {} of \"{}\": its type is not registered", ClassName(typeid(component)),
             component.GetSceneObject().name);
    }
    return *type;
}

/// Gives `copy` all that `original` has, but for children and the fields of its components.
void CopyShell(const SceneObject& original, SceneObject& copy, Counterparts& counterparts) {
    const Transform& place = original.GetTransform();
    copy.tag = original.tag;
    copy.SetLayer(original.Layer());
    // The copy is still a template here, so neither switching it nor adding components to it makes
    // it active, and no component is refreshed yet.
    copy.SetActive(original.IsActive());
    copy.GetTransform().SetLocalPosition(place.LocalPosition());
    copy.GetTransform().SetLocalRotation(place.LocalRotation());
    copy.GetTransform().SetLocalScale(place.LocalScale());
    counterparts[&original] = &copy;
    for (const Component* component : original.Components()) {
        // The copy already has the transform that its constructor made, so that one is paired up
        // and the others are made by type name.
        Component& twin = component == &place ? copy.GetTransform() : copy.AddComponent(CopyableType(*component).name);
        twin.SetEnabled(component->IsEnabled());
        counterparts[component] = &twin;
    }
}

void CopyFields(const SceneObject& original, const Counterparts& counterparts) {
    // This runs once all shells exist, so that a reference to an object or component later in the
    // original tree finds its counterpart too.
    for (const Component* component : original.Components()) {
        if (component == &original.GetTransform()) continue;
        for (const FieldInfo& field : CopyableType(*component).fields) {
            // The cast to a void pointer gives the address of the complete object, which need not
            // be that of its Component part.
            field.copy(dynamic_cast<const void*>(component), dynamic_cast<void*>(counterparts.at(component)),
                       counterparts);
        }
    }
}

}  // namespace

SceneObject::SceneObject(std::string name) : name(std::move(name)), _transform(&MakeOwned<Transform>()) {
    KeepUntilDestroyed();
    _transform->_sceneObject = this;
    _transform->NeedNoScheduling();
    // Room for the transform and the few components that most objects carry.
    _components.reserve(4);
    // GetComponent() relies on this place: for a type that no transform can be, it begins its
    // search at index 1.
    _components.push_back(_transform);
}

SceneObject& SceneObject::NewTemplate(std::string name) { return *Make<SceneObject>(std::move(name)); }

SceneObject& SceneObject::New(std::string name, Transform* parent) { return Made(std::move(name), parent, true); }

SceneObject& SceneObject::NewInactive(std::string name, Transform* parent) {
    return Made(std::move(name), parent, false);
}

SceneObject& SceneObject::Made(std::string name, Transform* parent, bool active) {
    if (parent && parent->GetSceneObject()._ending) {
        Fail("cannot make \"{}\" under \"{}\", which is being destroyed", name, parent->GetSceneObject().name);
    }
    SceneObject& object = NewTemplate(std::move(name));
    object._active = active;
    // A child of a template is a template too, which keeps it inactive until JoinScene() clears
    // the flag for the whole tree.
    object._template = parent && parent->GetSceneObject()._template;
    object._transform->Link(parent);
    // One made switched off is as inactive as it starts, and the walk would find nothing to change.
    if (active) object.RefreshActivity();
    return object;
}

SceneObject& SceneObject::Copy(const SceneObject& original) {
    if (original._ending) Fail("cannot copy \"{}\", which is being destroyed", original.name);
    const std::vector<SceneObject*> originals = Tree(original);
    SceneObject& root = NewTemplate(original.name);
    try {
        Counterparts counterparts;
        CopyShell(original, root, counterparts);
        // Parents come before children in the list, so the counterpart of a parent is there when
        // its child looks it up. Index 0 is the root, copied above.
        for (std::size_t i = 1; i < originals.size(); ++i) {
            auto* parent = static_cast<Transform*>(counterparts.at(originals[i]->_transform->Parent()));
            CopyShell(*originals[i], New(originals[i]->name, parent), counterparts);
        }
        for (const SceneObject* object : originals) CopyFields(*object, counterparts);
    } catch (const std::exception&) {
        // The objects copied so far hang below the root and go with it, so a failure leaves no
        // half-made copy behind.
        root.DestroyNow();
        throw;
    }
    // The fields are all in place by now, so the callbacks that follow see a complete copy.
    root.JoinScene();
    root.RefreshActivity();
    return root;
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer >= Layers::COUNT) {
        Fail("a layer lies between 0 and 31, and \"{}\" was given {}", name, layer);
    }
    _layer = layer;
}

void SceneObject::SetActive(bool active) {
    // exchange() hands back the old value, so setting the switch to what it was neither walks the
    // tree nor tells the listener.
    if (std::exchange(_active, active) == active) return;
    RefreshActivity();
    if (!active && _switchOffListener) _switchOffListener->SwitchedOff(*this);
}

Component& SceneObject::AddComponent(std::string_view typeName) {
    const TypeInfo& type = FindType(typeName);
    Component* component = type.make && *type.cppType != typeid(Transform) ? type.make().As<Component>() : nullptr;
    if (!component) Fail("a {} cannot be added to an object", typeName);
    Attach(*component);
    return *component;
}

Component* SceneObject::GetComponent(std::string_view typeName) const {
    const TypeInfo& type = FindType(typeName);
    for (Component* component : _components) {
        if (type.matches && type.matches(*component)) return component;
    }
    return nullptr;
}

void SceneObject::Attach(Component& component) {
    if (_ending) {
        // The component has been made but belongs to no object yet, so it is destroyed before the
        // error is thrown.
        component.DestroyNow();
        Fail("cannot add a component to \"{}\", which is being destroyed", name);
    }
    component._sceneObject = this;
    _components.push_back(&component);
    // A new component on an object that is not active in the scene has nothing to run yet, as it cannot have been
    // created, enabled or given a routine. The world map adds thousands so, to objects that it switches on later.
    if (_activeInScene) component.Refresh();
}

void SceneObject::JoinScene() {
    // The flag must fall on the descendants as well, since UpdateActivity() keeps an object
    // inactive while it is set.
    for (SceneObject* object : Tree(*this)) object->_template = false;
    _transform->Link(nullptr);
}

void SceneObject::UpdateActivity(std::vector<Component*>& affected) {
    for (const Transform* next = _transform; next;) {
        SceneObject& object = next->GetSceneObject();
        // The walk reaches parents first, so the flag read here is already the parent's new one.
        const bool parentActive = !next->Parent() || next->Parent()->GetSceneObject()._activeInScene;
        const bool active = object._active && parentActive && !object._template && !object._ending;
        if (std::exchange(object._activeInScene, active) == active) {
            // Where the flag stays as it was, nothing below can change. When "Keep" goes off and
            // its child "Gate" was off already, "Keep" is listed, "Gate" stays false, and the walk
            // jumps over what is below it.
            next = next->NextOutside(*_transform);
        } else {
            affected.insert(affected.end(), object._components.begin(), object._components.end());
            next = next->NextWithin(*_transform);
        }
    }
}

void SceneObject::RefreshActivity() {
    // A stack that nested calls share, so that switching objects on and off allocates nothing.
    static std::vector<Component*> affected;
    const std::size_t first = affected.size();
    UpdateActivity(affected);
    // Goes by index, because a Refresh() that switches another object appends to the same vector
    // and may move its contents. With 3 entries listed here, the nested call works from index 3 on
    // and cuts the list back to 3.
    for (std::size_t i = first, end = affected.size(); i < end; ++i) affected[i]->Refresh();
    affected.resize(first);
}

std::vector<Component*> SceneObject::AllComponentsInTree(Inactive inactive) const {
    std::vector<Component*> components;
    for (const Transform* next = _transform; next;) {
        const SceneObject& object = next->GetSceneObject();
        // Skip goes by each object's own switch and not by its activity in the scene, so a search
        // from within a template, or below a switched-off ancestor, still finds components.
        if (!object._active && inactive == Inactive::Skip) {
            next = next->NextOutside(*_transform);
        } else {
            components.insert(components.end(), object._components.begin(), object._components.end());
            next = next->NextWithin(*_transform);
        }
    }
    return components;
}

void SceneObject::FailWithout(const std::type_info& type) const { Fail("\"{}\" has no {}", name, ClassName(type)); }

void SceneObject::Destroy() {
    _destroyQueued = true;
    Service<Scheduler>().DestroyAtEndOfFrame(*this);
}

bool SceneObject::IsEnding() const {
    if (_ending) return true;
    // Destroy() marks just the object it is called on, so a descendant learns of it by looking up
    // through its ancestors.
    for (const Transform* ancestor = _transform; ancestor; ancestor = ancestor->Parent()) {
        if (ancestor->GetSceneObject()._destroyQueued) return true;
    }
    return false;
}

void SceneObject::Teardown() {
    if (_switchOffListener) _switchOffListener->SwitchedOff(*this);
    // With no children and no component but the transform there is no tree to walk, so the flags
    // are set directly.
    if (_transform->ChildCount() == 0 && _components.size() == 1) {
        _ending = true;
        _activeInScene = false;
    } else {
        // The whole tree is disabled, and then told of its end, while all of it still stands.
        const std::vector<SceneObject*> tree = Tree(*this);
        for (SceneObject* object : tree) object->_ending = true;
        // With _ending set, UpdateActivity() counts the whole tree as inactive, so its components
        // are refreshed before the first destroy callback runs.
        RefreshActivity();
        for (Component* component : AllComponentsInTree(Inactive::Include)) component->RunDestroyCallback();
        // Counting down destroys children before their parents. In a tree of three the order is 2,
        // then 1, and 0 is this object, which is finished below.
        for (std::size_t i = tree.size() - 1; i > 0; --i) tree[i]->DestroyNow();
    }
    // The list is emptied first, so GetComponent() finds nothing here while the components go.
    for (Component* component : std::exchange(_components, {})) component->DestroyNow();
    _transform->Unlink();
}

}  // namespace marchland
