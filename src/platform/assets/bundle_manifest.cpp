/*
 * Converts the dependency table between its JSON asset and a map, and walks that map to list what
 * a bundle needs.
 */
#include "platform/assets/bundle_manifest.h"

#include <array>
#include <unordered_set>

#include "platform/assets/bundle.h"
#include "platform/base/json.h"
#include "platform/base/within.h"

namespace marchland {

BundleManifest BundleManifest::ReadFrom(Bundle& bundle) {
    const std::string text = bundle.ReadBytes(ASSET_NAME);
    BundleManifest manifest;
    Within(bundle.PlaceOf(ASSET_NAME), [&] {
        const Json document = Json::Parse(text);
        for (const auto& member : document.AsObject()) {
            // Indexing creates the entry even when the array is empty, so a bundle without needs
            // is still listed.
            std::vector<std::string>& needed = manifest.dependencies[member.first];
            Within(member.first, [&] {
                for (const Json& name : member.second.AsArray()) needed.push_back(name.AsText());
            });
        }
    });
    return manifest;
}

std::string BundleManifest::ToBundleBytes() const {
    Json::Members members;
    for (const auto& [name, needed] : dependencies) {
        members.emplace_back(name, Json::Array(needed.begin(), needed.end()));
    }
    return WriteZip(std::array{ZipItem{ASSET_NAME, Json(std::move(members)).Indented()}});
}

std::vector<std::string> BundleManifest::WithAllDependencies(const std::string& name) const {
    std::vector<std::string> found;
    // The views and pointers refer to `name` and to strings in `dependencies`, neither of which
    // changes during the walk.
    std::unordered_set<std::string_view> seen;
    std::vector<const std::string*> toVisit{&name};
    while (!toVisit.empty()) {
        const std::string& next = *toVisit.back();
        toVisit.pop_back();
        // Checking on removal from the stack also ends loops.
        if (!seen.insert(next).second) continue;
        found.push_back(next);

        const auto listed = dependencies.find(next);
        if (listed == dependencies.end()) continue;
        // Pushed in reverse, so the first listed is visited first. With A needing B and C, and
        // both needing D, the result is A, B, D, C.
        for (auto needed = listed->second.rbegin(); needed != listed->second.rend(); ++needed) {
            toVisit.push_back(&*needed);
        }
    }
    return found;
}

}  // namespace marchland
