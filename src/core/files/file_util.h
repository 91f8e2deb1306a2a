#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/services/singleton.h"

namespace marchland {

/// File access over the writable update folder and the read-only installed package.
///
/// A short path is looked for under each search root in turn, and the answer is remembered, a miss too. Whoever changes
/// the roots or adds files clears the cache. A full path that begins with "jar" is served by the host activity.
class FileUtil final : public Singleton<FileUtil> {
public:
    /// Anything but 0 means that files carry no XOR layer.
    static int& isLocalTest();

    /// Sets both roots, and small-package mode when the package is marked so. It needs the install version.
    void Initialize();
    /// Ends in "/". Each install version has its own.
    const std::string& GetWritablePath() const { return _writablePath; }
    /// Does not end in "/".
    const std::string& GetNativePath() const { return _nativePath; }

    /// A root is put before a short path as it stands, so it ends in "/".
    void SetSearchPath(const std::vector<std::string>& roots);
    void ClearSearchPath() { _searchPathList.clear(); }
    void ClearCachePath() { _cachePath.clear(); }
    void ClearCachePath(const std::string& shortPath) { _cachePath.erase(shortPath); }

    /// Empty when no root holds the file.
    std::string GetFullPath(const std::string& shortPath);
    std::string GetVideoPath(const std::string& path) { return GetFullPath("video/" + path); }
    std::string GetAudioPath(const std::string& path) { return GetFullPath("audio/" + path); }
    std::string GetTexturePath(const std::string& path, const std::string& prefix) {
        return GetFullPath(prefix + path);
    }

    bool IsFileExist(const std::string& path, bool isFullPath);
    /// Whether the installed package holds the file, whatever the search roots are.
    bool IsFileInNative(const std::string& shortPath) const;
    /// An Error when no root holds the file.
    std::int64_t GetFileSize(const std::string& shortPath);

    /// The file without its XOR layer; with `noEncrypt` it has none. None when there is no such file.
    std::optional<std::string> GetBytesByFullPath(const std::string& fullPath, bool noEncrypt = false) const;
    /// The source of a module: "ui.main" is the short path "ui/main.lua". None when no root holds it.
    std::optional<std::string> GetLuaBytes(const std::string& moduleName);

    // These know only the file system.

    /// The file without its cipher layer, if it has one.
    std::string ReadAllBytes(const std::string& path) const;
    /// UTF-8, unless a byte-order mark says otherwise.
    std::string ReadAllText(const std::string& path) const;
    void AppendAllText(const std::string& path, const std::string& text) const;
    /// A missing file is no Error; a missing folder is.
    void DeleteFile(const std::string& path) const;
    bool FileExists(const std::string& path) const;
    bool DirectoryExists(const std::string& path) const;
    void CreateDirectory(const std::string& path) const;

    /// Scripts call this to have the archives that they unzip read entry names as UTF-8. Those names are read so
    /// already, whether or not they are marked as UTF-8; a name that is not valid UTF-8 stays in the old DOS code page
    /// even now, since reading its bytes as UTF-8 would make two such names one. So this changes nothing.
    void Test() {}

private:
    std::string _writablePath;
    std::string _nativePath;
    std::vector<std::string> _searchPathList;
    /// Short path to full path; empty for a miss.
    std::unordered_map<std::string, std::string> _cachePath;
};

}  // namespace marchland
