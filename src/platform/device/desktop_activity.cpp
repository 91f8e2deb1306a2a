/*
 * Answers host calls on a desktop from a package that is either a folder or a zip archive. The
 * constructor settles which, and `_archive` records it: with an archive FindFile finds nothing,
 * without one FindEntry finds nothing. So the file methods try the folder first, then the archive,
 * and a path missing from both ends as none, false or an Error.
 */
#include "platform/device/desktop_activity.h"

#include <filesystem>

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/json.h"
#include "platform/device/system_language.h"

namespace marchland {
namespace {

const std::string DATA_FOLDER = "assets/";

/// Empty for a text that is no event.
std::string NameOfEvent(const std::string& event) {
    try {
        const Json parsed = Json::Parse(event);
        const Json* name = parsed.Find("event");
        return name ? name->AsText() : "";
    } catch (const Error&) {
        return "";
    }
}

}  // namespace

DesktopActivity::DesktopActivity(const std::string& package, Answers answers) : _answers(answers) {
    if (!IsFolder(package) && !IsFile(package)) Fail("there is no package \"{}\"", package);
    _dataPath = std::filesystem::canonical(package);
    if (IsFolder(package)) return;
    _archive = ZipReader::FromFile(package);
    _dataPath = fmt::format("jar:file://{}!/assets", _dataPath);
}

std::string DesktopActivity::invokeSDK(const std::string& event) {
    const std::string name = NameOfEvent(event);
    if (name == "getGameInfo") return fmt::format(R"({{"installVersion":{}}})", _answers.installVersion);
    if (name == "getIsLocalTest") return _answers.localTest ? "1" : "0";
    return "";
}

std::optional<std::string> DesktopActivity::getAssetsFileBytes(const std::string& path) {
    if (const auto file = FindFile(path)) return ReadFile(*file);
    const auto entry = FindEntry(path);
    if (!entry) return std::nullopt;
    // Only reading needs the lock, as the reader lets any thread find and list entries meanwhile.
    const std::lock_guard lock(_reading);
    return _archive->Read(*entry);
}

bool DesktopActivity::isFileExist(const std::string& path) {
    if (FindFile(path)) return true;
    return FindEntry(path).has_value();
}

std::int64_t DesktopActivity::getAssetsFileSize(const std::string& path) {
    if (const auto file = FindFile(path)) return FileSize(*file);
    const auto entry = FindEntry(path);
    if (!entry) Fail("the package has no file \"{}\"", path);
    return static_cast<std::int64_t>(_archive->Entries()[*entry].size);
}

HostActivity::Locale DesktopActivity::GetLocale() { return SystemLocale(); }

std::optional<std::size_t> DesktopActivity::FindEntry(const std::string& path) const {
    if (!_archive) return std::nullopt;
    // The slash after the prefix stays: a full path to "x/a.txt" leaves "/x/a.txt", which becomes
    // "assets//x/a.txt" and then "assets/x/a.txt".
    const std::string inside = path.starts_with(_dataPath + "/") ? path.substr(_dataPath.size()) : path;
    // Doubled slashes and ".." mean here what they mean in a folder.
    const std::string name = std::filesystem::path(DATA_FOLDER + inside).lexically_normal();
    // "../x" normalizes to "x" and is refused here, as is a folder's name or an empty path.
    if (!name.starts_with(DATA_FOLDER) || name.ends_with('/')) return std::nullopt;
    return _archive->Find(name);
}

std::optional<std::string> DesktopActivity::FindFile(const std::string& path) const {
    if (_archive) return std::nullopt;
    auto file = JoinInside(_dataPath, "./" + path);
    return file && IsFile(*file) ? file : std::nullopt;
}

}  // namespace marchland
