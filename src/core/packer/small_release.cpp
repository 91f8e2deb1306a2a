#include "core/packer/small_release.h"

#include <algorithm>

#include "core/packer/path_pattern.h"
#include "platform/assets/small_package.h"
#include "platform/base/console.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/json.h"
#include "platform/base/md5.h"

namespace marchland {

SmallRelease::SmallRelease(const PackedContent& content, const std::vector<std::string>& shipped) : _content(content) {
    for (const std::string& pattern : shipped) {
        const auto fits = [&](const auto& bundle) { return MatchPath(pattern, bundle.first).has_value(); };
        if (std::ranges::none_of(content.bundles, fits)) Fail("no bundle to ship fits \"{}\"", pattern);
    }
    Json::Members hashes;
    for (const auto& bundle : content.bundles) {
        const std::string& name = bundle.first;
        const std::string hash = Md5Hex(bundle.second);
        const auto fits = [&](const std::string& pattern) { return MatchPath(pattern, name).has_value(); };
        _files.push_back({HashedFileName(name, hash), &bundle.second, std::ranges::any_of(shipped, fits)});
        hashes.emplace_back(name, hash);
        if (_files.back().name == name) {
            Console::Warning(fmt::format("players will get no updates of \"{}\": its name lacks \".ab\"", name));
        }
    }
    _hashManifest = Json(std::move(hashes)).Indented() + "\n";
}

PackageFiles SmallRelease::ToPackage() const {
    PackedContent carried{.manifest = _content.manifest, .looseFiles = _content.looseFiles};
    carried.bundles = {{SMALL_PACKAGE_MARKER, ""}, {HASH_MANIFEST, _hashManifest}};
    for (const File& file : _files) {
        if (file.ships) carried.bundles.emplace(file.name, *file.bytes);
    }
    return carried.ToPackage();
}

void SmallRelease::PublishTo(const std::string& folder) const {
    for (const File& file : _files) {
        const std::optional<std::string> path = JoinInside(folder, file.name);
        if (!path) Fail("\"{}\" would lie outside \"{}\"", file.name, folder);
        if (!IsFile(*path) || ReadFile(*path) != *file.bytes) ReplaceFile(*path, *file.bytes);
    }
    // Last, so that no player hears of a file that is not there yet.
    ReplaceFile(folder + "/" + HASH_MANIFEST, _hashManifest);
}

}  // namespace marchland
