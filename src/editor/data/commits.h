#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace marchland::editor {

inline constexpr std::string_view SCENE_LIST_MESSAGE = "上传场景地图id选择配置";
inline constexpr std::string_view LAYERS_MESSAGE = "同步配制到程序";

/// The argument text that has the client commit a folder. An Error for a folder whose name holds a double quote.
std::string CommitArguments(std::string_view folder, std::string_view message);

/// Runs the version-control client, each time on a thread of its own. A service. When it goes it sees that every client
/// has been started, but waits for none to end.
class Commits {
public:
    Commits();
    ~Commits();

    /// Returns at once. A client that cannot be started, or fails, gets one console warning.
    void Start(std::string argumentText);

private:
    struct Shared;

    std::shared_ptr<Shared> _shared;
};

}  // namespace marchland::editor
