#pragma once

#include <string>

#include "core/packer/package_folder.h"
#include "platform/assets/bundle_manifest.h"

namespace marchland {

/// A content source, packed and checked, but not yet written anywhere.
struct PackedContent {
    /// Where the bundles and their manifest lie in a package.
    static constexpr const char* BUNDLE_FOLDER = "res/";

    /// The files of a package that carries every bundle.
    PackageFiles ToPackage() const;

    /// By bundle name.
    PackageFiles bundles;
    BundleManifest manifest;
    /// By path in the package, with their protection layers.
    PackageFiles looseFiles;
};

/// What a bundle holds for an asset of these bytes: a record's long arrays of numbers come packed, which a game reads
/// many times as fast as the numbers. Everything else stays as it is.
std::string StoredAsset(const std::string& asset, std::string bytes);

/// Packs a folder as its "pack.json" says. The same source gives the same bytes. Every asset is loaded as a game would
/// load it, which finds the faults and the dependencies, so the game's types must be registered; no graphics context
/// is needed. An Error names the source file and the field.
PackedContent PackContent(const std::string& source);

}  // namespace marchland
