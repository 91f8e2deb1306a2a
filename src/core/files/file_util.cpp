/*
 * Turns short paths into full ones by trying the search roots, then reads each full path through
 * the host activity or the file system, depending on whether it lies in the package. Initialize
 * sets the writable and native roots but no search roots; until SetSearchPath supplies them, each
 * lookup misses, and the miss is remembered. The functions from ReadAllBytes on bypass both the
 * search and the package and take paths as the file system knows them.
 */
#include "core/files/file_util.h"

#include <filesystem>

#include "core/files/protection.h"
#include "core/services/global_vars.h"
#include "core/services/sdk_api.h"
#include "platform/assets/small_package.h"
#include "platform/base/console.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/base/within.h"
#include "platform/device/application.h"
#include "platform/device/host_activity.h"

namespace marchland {
namespace {

HostActivity& Activity() { return SDKApi::Instance().javaobj(); }

std::string WithForwardSlashes(std::string_view path) { return ReplaceAll(path, "\\", "/"); }

/// On a desktop the game's files lie beside the folder in which the program runs.
std::string NativeRoot(const Application& application) {
    using enum RuntimePlatform;
    const RuntimePlatform platform = application.platform;
    const bool desktop = platform == MacEditor || platform == WindowsEditor || platform == WindowsPlayer;
    // Started in "/games/run", a desktop program gets "/games/run/../ZiveVod", which is
    // "/games/ZiveVod".
    return desktop ? std::filesystem::current_path().string() + "/../ZiveVod" : application.packageDataPath;
}

bool ExistsAt(const std::string& fullPath) {
    return IsPackagePath(fullPath) ? Activity().isFileExist(fullPath) : IsFile(fullPath);
}

std::optional<std::string> ReadAt(const std::string& fullPath) {
    if (IsPackagePath(fullPath)) return Activity().getAssetsFileBytes(fullPath);
    // A missing file becomes an empty optional here, before ReadFile is asked for it.
    if (!IsFile(fullPath)) return std::nullopt;
    return ReadFile(fullPath);
}

}  // namespace

// Returns a reference to the service's own field, so an assignment through it changes how later
// reads treat the XOR layer.
int& FileUtil::isLocalTest() { return Service<LocalTestMode>().isLocalTest; }

void FileUtil::Initialize() {
    const Application& application = Service<Application>();
    // With the data path "/data/app" and install version 3 this is "/data/app/new_version_3/".
    _writablePath = WithForwardSlashes(
        fmt::format("{}/new_version_{}/", application.persistentDataPath, SDKApi::Instance().GetInstallVersion()));
    _nativePath = WithForwardSlashes(NativeRoot(application));

    // Asks for the marker by its full path, since no search roots need be set yet and a lookup
    // would leave an entry in the path cache.
    const bool small = ExistsAt(_nativePath + "/res/" + SMALL_PACKAGE_MARKER);
    // The flag is only ever raised here; without the marker it keeps the value it had.
    if (small) GlobalVars::Instance().IS_SMALL = true;
    Console::Info(small ? "isSmall~~~~~~~~~~~~~~~" : "isFull~~~~~~~~~~~~~~~");
}

void FileUtil::SetSearchPath(const std::vector<std::string>& roots) {
    ClearSearchPath();
    for (const std::string& root : roots) _searchPathList.push_back(WithForwardSlashes(root));
}

std::string FileUtil::GetFullPath(const std::string& shortPath) {
    if (const auto cached = _cachePath.find(shortPath); cached != _cachePath.end()) return cached->second;
    // The first root that holds the file wins, so the order of the roots is their priority. With
    // roots "/w/" and "/p/", "ui/a.ab" is taken from "/p/" only if "/w/ui/a.ab" does not exist.
    for (const std::string& root : _searchPathList) {
        if (const std::string path = root + shortPath; ExistsAt(path)) return _cachePath[shortPath] = path;
    }
    return _cachePath[shortPath] = "";
}

bool FileUtil::IsFileExist(const std::string& path, bool isFullPath) {
    return isFullPath ? ExistsAt(path) : !GetFullPath(path).empty();
}

bool FileUtil::IsFileInNative(const std::string& shortPath) const { return Activity().isFileExist(shortPath); }

std::int64_t FileUtil::GetFileSize(const std::string& shortPath) {
    const std::string fullPath = GetFullPath(shortPath);
    if (fullPath.empty()) Fail("no search root holds \"{}\"", shortPath);
    // The host is given the resolved path, so that a namesake under another folder of the package cannot answer.
    return IsPackagePath(fullPath) ? Activity().getAssetsFileSize(fullPath) : FileSize(fullPath);
}

std::optional<std::string> FileUtil::GetBytesByFullPath(const std::string& fullPath, bool noEncrypt) const {
    std::optional<std::string> bytes = ReadAt(fullPath);
    // A missing file has to return first, because the next step dereferences `bytes`. Otherwise
    // the layer is toggled without a look at the content, so a file that carries none must be read
    // with `noEncrypt`.
    if (!bytes || noEncrypt || isLocalTest() != 0) return bytes;
    return ToggleXorLayer(std::move(*bytes));
}

std::optional<std::string> FileUtil::GetLuaBytes(const std::string& moduleName) {
    // An unknown module resolves to an empty path, at which no file is found, so the result is
    // none.
    return GetBytesByFullPath(GetFullPath(ReplaceAll(moduleName, ".", "/") + ".lua"));
}

std::string FileUtil::ReadAllBytes(const std::string& path) const {
    std::string bytes = ReadFile(path);
    // The read stands outside Within, so only a failure to decipher gets this message.
    return Within(fmt::format("cannot decipher \"{}\"", path), [&] { return RemoveCipherLayer(std::move(bytes)); });
}

std::string FileUtil::ReadAllText(const std::string& path) const { return DecodeText(ReadFile(path)); }

void FileUtil::AppendAllText(const std::string& path, const std::string& text) const { AppendToFile(path, text); }

void FileUtil::DeleteFile(const std::string& path) const {
    const std::string folder = FolderOf(path);
    // A bare file name has no folder part, so there is nothing to check and the deletion goes
    // ahead.
    if (!folder.empty() && !IsFolder(folder)) Fail("cannot delete \"{}\": its folder does not exist", path);
    RemoveFile(path);
}

bool FileUtil::FileExists(const std::string& path) const { return IsFile(path); }
bool FileUtil::DirectoryExists(const std::string& path) const { return IsFolder(path); }
void FileUtil::CreateDirectory(const std::string& path) const { MakeFolders(path); }

}  // namespace marchland
