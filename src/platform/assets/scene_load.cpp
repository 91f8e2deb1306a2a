/*
 * Loads scenes over several frames so that a large one does not hold up a single frame, and offers
 * a direct way for a document outside any bundle. The queue gives one step per frame to the job at
 * its front. A job first makes the objects, then fills their components in portions, and replaces
 * the current scene only when everything has succeeded. The handle and the queue share the job,
 * but the queue holds it weakly, so dropping the handle abandons the load.
 */
#include "platform/assets/scene_load.h"

#include <deque>
#include <optional>

#include "platform/assets/bundle.h"
#include "platform/assets/document.h"
#include "platform/base/within.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"

namespace marchland {
namespace {

/// A count and not a time, so that a scene takes the same number of frames on every device.
constexpr std::size_t COMPONENTS_PER_FRAME = 500;
/// The progress once the objects exist, and once all their fields are filled.
constexpr float PROGRESS_MADE = 0.1f;
constexpr float PROGRESS_FILLED = 0.9f;

}  // namespace

struct SceneLoad::Job {
    /// One frame's work.
    void Step();
    void MakeObjects();
    void FillObjects();
    std::string AssetName() const { return name + std::string(SCENE_EXTENSION); }

    std::string name;
    Handle<Bundle> bundle;
    std::optional<ObjectDocument> objects;
    float progress = 0;
    bool done = false;
    std::string failure;
};

void SceneLoad::Job::Step() {
    try {
        // With 1200 components, the first step makes the objects, the next three fill 500, 500 and
        // 200, and the last of them also replaces the scene. A fault in any step skips to the end
        // and finishes the job with a failure.
        if (!objects) return MakeObjects();
        FillObjects();
        if (!objects->IsFilled()) return;
        Service<Scene>().Replace(name, objects->ReleaseRoots());
        progress = 1;
    } catch (const std::exception& error) {
        failure = fmt::format("The scene \"{}\" cannot be loaded: {}", name, error.what());
    }
    // After a success the roots were released, so this destroys none of them. After a fault it
    // destroys the unfinished objects.
    objects.reset();
    done = true;
}

void SceneLoad::Job::MakeObjects() {
    bundle = Bundle::FindHolder(AssetName());
    if (!bundle) Fail("no loaded bundle holds \"{}\"", AssetName());
    const std::string text = bundle->ReadBytes(AssetName());
    Within(bundle->PlaceOf(AssetName()), [&] { objects.emplace(ParseDocument(text), SCENE_DOCUMENT, bundle.Get()); });
    progress = PROGRESS_MADE;
}

void SceneLoad::Job::FillObjects() {
    // The handle is empty if the bundle was destroyed between two steps.
    if (!bundle) Fail("its bundle was unloaded meanwhile");
    Within(bundle->PlaceOf(AssetName()), [&] { objects->Fill(COMPONENTS_PER_FRAME); });
    // After 500 of 1200 components this gives 0.1 + 0.8 * 500 / 1200, about 0.43.
    progress = PROGRESS_MADE + (PROGRESS_FILLED - PROGRESS_MADE) * objects->FilledShare();
}

/// Gives each frame to the oldest load that is still wanted. A service.
class SceneLoad::Queue {
public:
    Queue() : _everyFrame(Engine::Current().At(FramePhase::Loads).Subscribe([this] { Step(); })) {}

    void Add(const std::shared_ptr<Job>& job) { _jobs.push_back(job); }

private:
    void Step() {
        for (; !_jobs.empty(); _jobs.pop_front()) {
            const std::shared_ptr<Job> job = _jobs.front().lock();
            // Returning here skips the removal, so an unfinished job keeps its place at the front.
            // Finished and abandoned ones are dropped on the way without using up the frame.
            if (job && !job->done) return job->Step();
        }
    }

    std::deque<std::weak_ptr<Job>> _jobs;
    Subscription _everyFrame;
};

SceneLoad::SceneLoad(std::string name) : _job(std::make_shared<Job>()) {
    _job->name = std::move(name);
    Service<Queue>().Add(_job);
}

bool SceneLoad::IsDone() const { return _job->done; }

float SceneLoad::Progress() const { return _job->progress; }

const std::string& SceneLoad::Failure() const { return _job->failure; }

void LoadSceneDocument(const std::string& name, std::string_view document) {
    const std::vector<SceneObject*> roots = Within(fmt::format("The scene \"{}\"", name), [&] {
        // Without a home bundle, the document can refer only to its own objects and to built-in
        // assets. A fault leaves the current scene as it was, since the replacement comes after
        // the block.
        ObjectDocument objects(ParseDocument(document), SCENE_DOCUMENT, nullptr);
        objects.FillAll();
        return objects.ReleaseRoots();
    });
    Service<Scene>().Replace(name, roots);
}

}  // namespace marchland
