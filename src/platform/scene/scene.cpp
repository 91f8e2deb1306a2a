/*
 * Walks the trees below the scene's roots to search, replace and destroy them. Both lookups share
 * the walk of FindActive() and differ in the test they hand it. Replace() destroys the old roots,
 * joins the new ones and settles their activity, and then lets their components act on it before
 * it emits loaded.
 */
#include "platform/scene/scene.h"

#include "platform/scene/clock.h"

namespace marchland {

template <class Test>
SceneObject* Scene::FindActive(Test test) const {
    for (const Transform* root = _roots.first; root; root = root->_next) {
        for (const Transform* next = root; next;) {
            SceneObject& object = next->GetSceneObject();
            if (!object.IsActiveInScene()) {
                // Nothing below an inactive object is active in the scene, so its whole subtree is
                // passed over.
                next = next->NextOutside(*root);
                continue;
            }
            if (SceneObject* found = test(object)) return found;
            next = next->NextWithin(*root);
        }
    }
    return nullptr;
}

SceneObject* Scene::Find(std::string_view name) const {
    const std::size_t slash = name.find('/');
    return FindActive([&](SceneObject& object) -> SceneObject* {
        if (object.name == name) return &object;
        // For "Keep/Gate" the slash is at 4, so an object named "Keep" is asked for "Gate" below
        // it. When that fails, the walk goes on to the next "Keep".
        if (slash == std::string_view::npos || object.name != name.substr(0, slash)) return nullptr;
        const Transform* below = object.GetTransform().Find(name.substr(slash + 1));
        return below && below->GetSceneObject().IsActiveInScene() ? &below->GetSceneObject() : nullptr;
    });
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
    return FindActive([&](SceneObject& object) { return object.tag == tag ? &object : nullptr; });
}

void Scene::Replace(std::string name, std::span<SceneObject* const> roots) {
    for (const Transform* root : Roots()) {
        // An earlier root's last callbacks may have moved this one.
        if (!root->Parent() && !root->GetSceneObject()._keptAcrossScenes) root->GetSceneObject().DestroyNow();
    }
    _name = std::move(name);
    Clock& clock = Service<Clock>();
    clock._sceneStart = clock._time;

    std::vector<Component*> components;
    for (SceneObject* root : roots) {
        if (root->IsDestroyed()) continue;
        root->JoinScene();
        root->UpdateActivity(components);
    }
    for (Component* component : components) component->Refresh();
    // A copy, because a listener that replaces the scene again assigns _name while the event still
    // holds its argument.
    loaded.Emit(std::string(_name));
}

void Scene::DestroyAll() {
    for (const Transform* root : Roots()) root->GetSceneObject().DestroyNow();
}

}  // namespace marchland
