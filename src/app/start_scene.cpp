/*
 * Builds the first scene in code from three root objects, enters it and runs its start-up at once,
 * so that the caller learns the outcome before any frame.
 */
#include "app/start_scene.h"

#include "app/game_entry.h"
#include "core/http/web_request.h"
#include "core/services/routine_host.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"

namespace marchland {
namespace {

template <class T>
SceneObject* PersistentService() {
    SceneObject& object = SceneObject::NewTemplate(ClassName(typeid(T)));
    object.AddComponent<T>().Persistent = true;
    return &object;
}

}  // namespace

bool EnterStartScene() {
    SceneObject& entryObject = SceneObject::NewTemplate("GameEntry");
    // A handle rather than a reference, because the entry may be gone once the starts have run;
    // that counts as a failed start.
    const Handle<GameEntry> entry = &entryObject.AddComponent<GameEntry>();
    SceneObject* const roots[] = {PersistentService<RoutineHost>(), PersistentService<CWebRequest>(), &entryObject};
    Service<Scene>().Replace("Start", roots);
    Engine::Current().RunStarts();
    return entry && entry->HasStarted();
}

}  // namespace marchland
