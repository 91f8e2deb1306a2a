#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/assets/bundle.h"

namespace marchland {

/// The assets of one bundle: {{"a.txt", "hello"}, {"Scout.template", R"({"type": "Template", ...})"}}.
using BundleAssets = std::vector<ZipItem>;

/// A loaded bundle that has no file.
Handle<Bundle> MakeBundle(std::string name, const BundleAssets& assets);

/// Writes the bundle to "<root>/<name>", and returns that path.
std::string WriteBundle(const std::string& root, const std::string& name, const BundleAssets& assets);
/// Writes "<root>/AssetBundles". Only bundles that need others have to be listed.
void WriteManifest(const std::string& root, std::map<std::string, std::vector<std::string>> dependencies = {});

}  // namespace marchland
