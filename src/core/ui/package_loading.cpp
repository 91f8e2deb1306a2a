#include "core/ui/package_loading.h"

#include <filesystem>

#include "core/bundles/ab_manager.h"
#include "core/http/external_image.h"
#include "core/services/game_logger.h"
#include "core/services/global_vars.h"
#include "platform/assets/asset.h"
#include "platform/assets/bundle.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/device/application.h"
#include "platform/graphics/texture.h"

namespace marchland::FunctionUtil {
namespace {

constexpr const char* DESCRIPTOR_EXTENSION = "_fui.bytes";

/// A package whose two bundles may arrive in either order.
struct PackageLoad {
    void AddIfComplete() const {
        if (!desc_ab || !res_ab) return;
        Service<ui::Packages>().AddFromBundles(*desc_ab, *res_ab);
        callBack(packName);
    }

    Handle<Bundle> desc_ab;
    Handle<Bundle> res_ab;
    Callback<const std::string&> callBack;
    std::string packName;
};

std::optional<std::string> LooseFilesFolder() {
    const Application& application = Service<Application>();
    switch (application.platform) {
        case RuntimePlatform::WindowsEditor:
            return application.projectDataPath + "/";
        case RuntimePlatform::WindowsPlayer:
            return std::filesystem::current_path().string() + "/Assets/";
        default:
            return std::nullopt;
    }
}

Handle<Object> ReadLooseFile(const std::string& path, bool isDescriptor) {
    if (!IsFile(path)) return nullptr;
    std::string bytes = ReadFile(path);
    if (bytes.empty()) {
        GameLogger::LogError("url error in CustomLoad:" + path);
        return nullptr;
    }
    if (!isDescriptor) return Make<Texture2D>(DecodeOrBlank(bytes, path));
    const Handle<TextAsset> descriptor = Make<TextAsset>();
    descriptor->bytes = std::move(bytes);
    return descriptor;
}

}  // namespace

void AddPackage(const std::string& name, const std::string& folder, const Callback<const std::string&>& callback) {
    if (GlobalVars::Instance().IsUseAB) {
        LoadUIBundle(name, callback);
    } else {
        LoadUIFile(name, folder, callback);
    }
}

void LoadUIBundle(const std::string& name, const Callback<const std::string&>& callback) {
    const auto load = std::make_shared<PackageLoad>(PackageLoad{.callBack = callback, .packName = name});
    const auto request = [&](const char* ending, Handle<Bundle> PackageLoad::*slot) {
        ABManager::Instance().LoadBundle("ui/" + ToLower(name) + ending, [load, slot](Bundle* bundle) {
            (*load).*slot = bundle;
            load->AddIfComplete();
        });
    };
    request("_desc.ab", &PackageLoad::desc_ab);
    request(".ab", &PackageLoad::res_ab);
}

void LoadUIFile(const std::string& name, const std::string& folder, const Callback<const std::string&>& callback) {
    const std::string prefix = folder + name;
    const Handle<TextAsset> descriptor = LoadPackFile(prefix, DESCRIPTOR_EXTENSION).object.As<TextAsset>();
    if (!descriptor) Fail("the UI package \"{}\" has no loose descriptor \"{}{}\"", name, prefix, DESCRIPTOR_EXTENSION);
    Service<ui::Packages>().AddFromBytes(descriptor->bytes, prefix, LoadPackFile);
    callback(name);
}

ui::Packages::Resource LoadPackFile(const std::string& name, const std::string& extension) {
    const std::optional<std::string> folder = LooseFilesFolder();
    return {folder ? ReadLooseFile(*folder + name + extension, extension == DESCRIPTOR_EXTENSION) : nullptr,
            ui::ReleaseMode::Unload};
}

}  // namespace marchland::FunctionUtil
