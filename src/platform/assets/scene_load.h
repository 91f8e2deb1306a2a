#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace marchland {

/// Loads the asset "<name>.scene" of a loaded bundle over the next frames, then replaces the current scene with it.
/// A scene that fails to load leaves the current one as it is. Loads take their turns in the order they were begun, so
/// the scene asked for last is the one that stays. Dropping the load abandons it.
class SceneLoad {
public:
    explicit SceneLoad(std::string name);

    /// Also after a failure.
    bool IsDone() const;
    /// From 0 to 1.
    float Progress() const;
    /// What went wrong, naming the scene; empty when nothing did.
    const std::string& Failure() const;

private:
    struct Job;
    class Queue;

    std::shared_ptr<Job> _job;
};

/// Replaces the current scene at once with a scene document that lies in no bundle and refers only to built-in assets
/// and its own objects. A broken document is an Error.
void LoadSceneDocument(const std::string& name, std::string_view document);

}  // namespace marchland
