#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/scene/transform.h"

namespace marchland {

/// Whether a search also looks at objects that are not active.
enum class Inactive { Skip, Include };

class SceneObject;

/// Hears of objects that are switched off themselves, or destroyed.
class SwitchOffListener : public Object {
public:
    /// Must not throw. The object may be in the middle of its destruction.
    virtual void SwitchedOff(SceneObject& object) = 0;
};

/// A named thing in the scene: a transform and components. The scene owns it; keep it by Handle.
///
/// A template is a tree of objects outside the scene. Nothing finds it and none of its callbacks run; it is there to
/// be copied, and whoever made it destroys it.
class SceneObject final : public Object {
public:
    /// A new, active object: a root of the scene, or a child of `parent` at its origin.
    static SceneObject& New(std::string name, Transform* parent = nullptr);
    /// The same, switched off: none of its components is created before it is switched on.
    static SceneObject& NewInactive(std::string name, Transform* parent);
    /// A new root of a template.
    static SceneObject& NewTemplate(std::string name);
    /// Copies an object or template with its descendants and their scene-set fields, as a new root of the scene.
    /// References within the original lead to their counterparts in the copy.
    static SceneObject& Copy(const SceneObject& original);

    std::string name;
    std::string tag;

    int Layer() const { return _layer; }
    /// An Error outside 0 to 31.
    void SetLayer(int layer);

    /// The object's own switch.
    bool IsActive() const { return _active; }
    void SetActive(bool active);
    /// It and all its ancestors are active, and it is no template.
    bool IsActiveInScene() const { return _activeInScene; }
    bool IsTemplate() const { return _template; }

    /// From now on tells the listener when the object's own switch goes off and when it is destroyed; none stops it.
    void SetSwitchOffListener(SwitchOffListener* listener) { _switchOffListener = listener; }

    /// While the object is a root, loading a scene leaves it and its descendants alone.
    void KeepAcrossScenes() { _keptAcrossScenes = true; }

    Transform& GetTransform() const { return *_transform; }
    using ComponentList = std::vector<Component*, BlockAllocator<Component*>>;
    /// In the order they were added, the transform first.
    const ComponentList& Components() const { return _components; }

    /// On an active object the component is created and enabled before this returns.
    template <class T>
    T& AddComponent() {
        T& component = MakeOwned<T>();
        Attach(component);
        return component;
    }
    /// An Error unless a component type of that name is registered.
    Component& AddComponent(std::string_view typeName);

    /// The first component that is a T, or none.
    template <class T>
    T* GetComponent() const {
        // The transform comes first, and a final class is told by its type alone, which is quicker than a cast.
        const std::size_t first = std::is_base_of_v<T, Transform> ? 0 : 1;
        for (std::size_t i = first; i < _components.size(); ++i) {
            Component* component = _components[i];
            if constexpr (std::is_final_v<T>) {
                if (typeid(*component) == typeid(T)) return static_cast<T*>(component);
            } else if (T* found = dynamic_cast<T*>(component)) {
                return found;
            }
        }
        return nullptr;
    }
    /// An Error unless a type of that name is registered.
    Component* GetComponent(std::string_view typeName) const;
    template <class T>
    T& GetOrAddComponent() {
        T* found = GetComponent<T>();
        return found ? *found : AddComponent<T>();
    }
    /// An Error, naming object and class, when there is none.
    template <class T>
    T& RequireComponent() const {
        T* found = GetComponent<T>();
        if (!found) FailWithout(typeid(T));
        return *found;
    }

    /// Every T on the object and its descendants, parents before children.
    template <class T>
    std::vector<T*> ComponentsInTree(Inactive inactive = Inactive::Skip) const {
        std::vector<T*> found;
        for (Component* component : AllComponentsInTree(inactive)) {
            if (T* match = dynamic_cast<T*>(component)) found.push_back(match);
        }
        return found;
    }
    template <class T>
    T* ComponentInTree(Inactive inactive = Inactive::Skip) const {
        const std::vector<T*> found = ComponentsInTree<T>(inactive);
        return found.empty() ? nullptr : found.front();
    }

    /// Destroys the object with its descendants at the end of the frame; DestroyNow() does it at once.
    void Destroy() override;
    /// It or an ancestor has been told to go, and is at most waiting for the end of the frame.
    bool IsEnding() const;

private:
    friend class Component;
    friend class Scene;
    friend class Transform;
    template <class T, class... Arguments>
    friend Handle<T> Make(Arguments&&... arguments);
    template <class T, class... Arguments>
    friend T& MakeOwned(Arguments&&... arguments);

    explicit SceneObject(std::string name);
    static SceneObject& Made(std::string name, Transform* parent, bool active);

    void Teardown() override;
    void Attach(Component& component);
    /// Makes a template's root a root of the scene, without running any callback yet.
    void JoinScene();
    /// Brings IsActiveInScene() up to date throughout the tree, and lists the components that it changed for.
    void UpdateActivity(std::vector<Component*>& affected);
    void RefreshActivity();
    std::vector<Component*> AllComponentsInTree(Inactive inactive) const;
    [[noreturn]] void FailWithout(const std::type_info& type) const;

    Transform* _transform = nullptr;
    ComponentList _components;
    Handle<SwitchOffListener> _switchOffListener;
    int _layer = 0;
    bool _active = true;
    bool _activeInScene = false;
    bool _template = true;
    bool _keptAcrossScenes = false;
    bool _destroyQueued = false;
    bool _ending = false;
};

inline Transform& Component::GetTransform() const { return _sceneObject->GetTransform(); }

}  // namespace marchland
