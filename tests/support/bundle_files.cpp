/*
 * Builds bundles as zip bytes for the tests, either loaded at once from memory or as files under a
 * root folder.
 */
#include "support/bundle_files.h"

#include "platform/assets/bundle_manifest.h"
#include "platform/base/files.h"

namespace marchland {
namespace {

/// Tests write bundles by the thousand, so this does not wait for the disk.
std::string WriteQuickly(const std::string& root, const std::string& name, const std::string& bytes) {
    std::string path = root + "/" + name;
    MakeFolders(FolderOf(path));
    // AppendToFile adds to what is there, so without this a bundle written twice would hold both
    // sets of bytes.
    RemoveFile(path);
    AppendToFile(path, bytes);
    return path;
}

}  // namespace

Handle<Bundle> MakeBundle(std::string name, const BundleAssets& assets) {
    return Bundle::FromBytes(std::move(name), WriteZip(assets));
}

std::string WriteBundle(const std::string& root, const std::string& name, const BundleAssets& assets) {
    return WriteQuickly(root, name, WriteZip(assets));
}

void WriteManifest(const std::string& root, std::map<std::string, std::vector<std::string>> dependencies) {
    // The manifest is stored as a bundle itself, under a fixed name.
    WriteQuickly(root, BundleManifest::BUNDLE_NAME, BundleManifest{std::move(dependencies)}.ToBundleBytes());
}

}  // namespace marchland
