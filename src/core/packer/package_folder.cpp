#include "core/packer/package_folder.h"

#include <algorithm>
#include <filesystem>

#include <unistd.h>

#include "platform/base/error.h"
#include "platform/base/files.h"

namespace marchland {
namespace {

namespace fs = std::filesystem;

constexpr const char* MARK_NAME = ".marchland-package";
constexpr const char* MARK_TEXT = "\"marchland pack\" made this folder, and replaces all of it when it runs again.\n";

/// Absolute, with links followed and no "/" at its end.
fs::path Resolved(const std::string& path) {
    if (path.empty()) Fail("a folder's name cannot be empty");
    const fs::path resolved = fs::weakly_canonical(fs::absolute(path));
    return resolved.has_filename() ? resolved : resolved.parent_path();
}

bool Overlap(const fs::path& one, const fs::path& other) {
    const auto [restOfOne, restOfOther] = std::ranges::mismatch(one, other);
    return restOfOne == one.end() || restOfOther == other.end();
}

/// The folder takes its place as a whole, so the files need not be replaced with care, one by one.
void WriteNewFolder(const std::string& folder, const PackageFiles& files) {
    MakeFolders(folder);
    AppendToFile(folder + "/" + MARK_NAME, MARK_TEXT);
    for (const auto& [name, bytes] : files) {
        const std::optional<std::string> path = JoinInside(folder, name);
        if (!path) Fail("\"{}\" would lie outside the package", name);
        MakeFolders(FolderOf(*path));
        AppendToFile(*path, bytes);
    }
}

}  // namespace

void RequireApart(const std::string& one, const std::string& other) {
    if (Overlap(Resolved(one), Resolved(other))) Fail("\"{}\" and \"{}\" must lie apart", one, other);
}

PackageFolder::PackageFolder(const std::string& path, const std::string& source) : _path(Resolved(path)) {
    RequireApart(path, source);
    const bool isOurs =
        !fs::exists(_path) || (IsFolder(_path) && (fs::is_empty(_path) || IsFile(_path + "/" + MARK_NAME)));
    if (!isOurs) Fail("\"{}\" is not a package made earlier, so it will not be replaced", path);
}

void PackageFolder::Replace(const PackageFiles& files) const {
    const std::string fresh = fmt::format("{}.new-{}", _path, getpid());
    const std::string retired = fmt::format("{}.old-{}", _path, getpid());
    RemoveFolder(fresh);
    RemoveFolder(retired);
    try {
        WriteNewFolder(fresh, files);
        if (IsFolder(_path)) fs::rename(_path, retired);
        fs::rename(fresh, _path);
    } catch (const std::exception&) {
        if (IsFolder(retired)) fs::rename(retired, _path);
        RemoveFolder(fresh);
        throw;
    }
    RemoveFolder(retired);
}

}  // namespace marchland
