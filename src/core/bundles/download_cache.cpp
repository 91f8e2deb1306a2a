/*
 * Maps hashed names to files in one folder and turns failures there into console errors, so that
 * callers can carry on.
 */
#include "core/bundles/download_cache.h"

#include "platform/base/console.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/service.h"
#include "platform/device/application.h"

namespace marchland::DownloadCache {

std::string Folder() { return Service<Application>().persistentDataPath + "/" + FOLDER_NAME; }

std::optional<std::string> PathOf(const std::string& hashedName) {
    const std::string folder = Folder();
    std::optional<std::string> path = JoinInside(folder, hashedName);
    // The folder itself is refused too, since callers load, replace or delete the result as a
    // single file.
    if (path && *path != folder) return path;
    Console::Error(fmt::format("the bundle file \"{}\" would lie outside the download cache", hashedName));
    return std::nullopt;
}

void Discard(const std::string& path) {
    // The Error stops here, so a run of deletions continues with the next file.
    try {
        RemoveFile(path);
    } catch (const Error& failure) {
        Console::Error(fmt::format("删除缓存失败: {}, 错误: {}", path, failure.what()));
    }
}

void ReportFailedWrite(const std::string& path, const std::exception& failure) {
    Console::Error(fmt::format("写入缓存文件失败: {}, 错误: {}", path, failure.what()));
}

}  // namespace marchland::DownloadCache
