/*
 * Finds the editor's config folder for the running platform and reads the JSON objects kept in its
 * files.
 */
#include "editor/data/config_files.h"

#include <filesystem>

#include "platform/base/service.h"
#include "platform/base/text.h"
#include "platform/device/application.h"

namespace marchland::editor {

std::optional<std::string> ConfigFolder() {
    const Application& application = Service<Application>();
    switch (application.platform) {
        case RuntimePlatform::WindowsEditor:
            return application.projectDataPath + "/MapEditor/Config/";
        case RuntimePlatform::WindowsPlayer:
            // The player looks under the working directory, so the result depends on where it was
            // started.
            return std::filesystem::current_path().string() + "/Assets/MapEditor/Config/";
        default:
            return std::nullopt;
    }
}

Json ParseObject(std::string_view bytes) {
    constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
    if (bytes.starts_with(BYTE_ORDER_MARK)) bytes.remove_prefix(BYTE_ORDER_MARK.size());
    // A blank file becomes a null value here, so that it and a literal null take the same way out
    // below.
    Json object = Trim(bytes).empty() ? Json() : Json::Parse(bytes);
    if (object.IsNull()) return Json::Members();
    if (!object.IsObject()) Fail("it holds no JSON object");
    return object;
}

}  // namespace marchland::editor
