#pragma once

#include <map>
#include <string>
#include <vector>

namespace marchland {

class Bundle;

/// Says which bundles each bundle needs. It is the asset "manifest.json" of the bundle "AssetBundles".
struct BundleManifest {
    static constexpr const char* BUNDLE_NAME = "AssetBundles";
    static constexpr const char* ASSET_NAME = "manifest.json";

    /// An Error when the bundle holds no manifest, or a broken one.
    static BundleManifest ReadFrom(Bundle& bundle);
    /// The bytes of the manifest's bundle.
    std::string ToBundleBytes() const;

    /// The name, then all that it needs: depth first, in the order listed, and each once.
    std::vector<std::string> WithAllDependencies(const std::string& name) const;

    /// The direct ones. A name that is not listed has none.
    std::map<std::string, std::vector<std::string>> dependencies;
};

}  // namespace marchland
