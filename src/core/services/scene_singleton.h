#pragma once

#include <vector>

#include "platform/base/service.h"
#include "platform/scene/scene.h"

namespace marchland {

void WarnOfDuplicateSingletons(const std::type_info& type);

/// The base of a service that lives on a scene object. A copy placed in a scene with `Persistent` set survives scene
/// loads; one made on demand goes with its scene. Once any T has been destroyed, none is made again.
template <class T>
class SceneSingleton : public Component {
public:
    /// None once the held component is gone.
    static T* Instance() {
        if (!Instantiated()) CreateInstance();
        return Service<State>().instance.Get();
    }
    /// For callers that cannot do without: an Error in place of none.
    static T& RequireInstance() { return *Handle<T>(Instance()); }

    /// Keeps the first T of the scene and destroys the objects of the others; makes one when there is none.
    static void CreateInstance() {
        if (Destroyed()) return;
        Handle<T>& instance = Service<State>().instance;
        const std::vector<T*> found = Service<Scene>().FindAll<T>();
        if (found.empty()) {
            instance = &SceneObject::New(ClassName(typeid(T))).AddComponent<T>();
        } else {
            if (found.size() > 1) WarnOfDuplicateSingletons(typeid(T));
            for (std::size_t i = 1; i < found.size(); ++i) found[i]->GetSceneObject().Destroy();
            instance = found.front();
            instance->GetSceneObject().SetActive(true);
        }
        Instantiated() = true;
        Destroyed() = false;
    }

    static bool& Instantiated() { return Service<State>().instantiated; }
    static bool& Destroyed() { return Service<State>().destroyed; }

    /// Does nothing: calling it through Instance() only brings the service about.
    void Touch() {}

    /// Set in the scene.
    bool Persistent = false;

protected:
    void OnCreate() override {
        const T* held = Service<State>().instance.Get();
        if (Persistent) {
            if (!held) CreateInstance();
            GetSceneObject().KeepAcrossScenes();
        }
        if (held && held != this) GetSceneObject().Destroy();
    }

    void OnDestroy() override {
        Destroyed() = true;
        Instantiated() = false;
    }

private:
    struct State {
        Handle<T> instance;
        bool instantiated = false;
        bool destroyed = false;
    };
};

/// Names the template that a scene singleton could be made from. Creation does not consult it.
struct TemplateAttribute {
    TemplateAttribute() = default;
    explicit TemplateAttribute(std::string name) : Name(std::move(name)) {}

    std::string Name;
};

}  // namespace marchland
