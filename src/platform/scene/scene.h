#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/base/event.h"
#include "platform/base/service.h"
#include "platform/scene/scene_object.h"

namespace marchland {

/// The one loaded scene, together with the objects kept from earlier ones. A service.
/// Searches walk the whole hierarchy in order, parents before children: keep them out of per-frame work.
class Scene {
public:
    const std::string& Name() const { return _name; }
    std::vector<Transform*> Roots() const { return _roots.Copy(); }

    /// The first active object of that name, or at that path of names ("Keep/Gate"); else none.
    SceneObject* Find(std::string_view name) const;
    /// The first active object with the tag, or none.
    SceneObject* FindWithTag(std::string_view tag) const;

    template <class T>
    std::vector<T*> FindAll(Inactive inactive = Inactive::Skip) const {
        std::vector<T*> found;
        for (const Transform* root : Roots()) {
            for (T* component : root->GetSceneObject().ComponentsInTree<T>(inactive)) found.push_back(component);
        }
        return found;
    }
    /// The first T on an active object, or none.
    template <class T>
    T* FindFirst() const {
        const std::vector<T*> found = FindAll<T>();
        return found.empty() ? nullptr : found.front();
    }

    /// Destroys every object that is not kept across scenes and makes the template roots the new scene. All of them
    /// can be found by the time the first callback runs.
    void Replace(std::string name, std::span<SceneObject* const> roots);

    /// With the scene's name, once its components have been created and enabled.
    Event<const std::string&> loaded;

private:
    friend class Engine;
    friend class Transform;

    template <class Test>
    SceneObject* FindActive(Test test) const;
    void DestroyAll();

    std::string _name;
    Transform::Siblings _roots;
};

}  // namespace marchland
