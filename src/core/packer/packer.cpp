#include "core/packer/packer.h"

#include <algorithm>
#include <filesystem>

#include "core/files/protection.h"
#include "core/packer/pack_description.h"
#include "platform/assets/bundle.h"
#include "platform/assets/document.h"
#include "platform/base/files.h"
#include "platform/base/packed_numbers.h"
#include "platform/base/within.h"

namespace marchland {
namespace {

namespace fs = std::filesystem;

/// Shorter arrays stay as they were written, for a person to read in the bundle.
constexpr std::size_t PACKED_ARRAY_MINIMUM = 64;

/// For each bundle, the source file of each of its assets.
using BundleSources = std::map<std::string, std::map<std::string, std::string>>;

/// Sorted paths from `source`, without the description and whatever is hidden.
std::vector<std::string> SourceFiles(const std::string& source) {
    std::vector<std::string> files;
    fs::recursive_directory_iterator entry(source, fs::directory_options::follow_directory_symlink);
    for (; entry != end(entry); ++entry) {
        if (entry->path().filename().native().starts_with('.')) {
            entry.disable_recursion_pending();
        } else if (!entry->is_directory()) {
            files.push_back(entry->path().lexically_relative(source));
        }
    }
    std::erase(files, PackDescription::FILE_NAME);
    std::ranges::sort(files);
    return files;
}

std::string Protected(std::string bytes, ProtectionLayer layer) {
    if (layer == ProtectionLayer::Xor) return ToggleXorLayer(std::move(bytes));
    if (layer == ProtectionLayer::Cipher) return AddCipherLayer(bytes);
    return bytes;
}

void AddFile(PackageFiles& files, const std::string& path, std::string bytes) {
    if (!files.try_emplace(path, std::move(bytes)).second) Fail("two files would become \"{}\"", path);
}

/// Reads the loose files into `content`, and notes where the others go.
BundleSources SortOutFiles(const std::string& source, PackedContent& content) {
    const PackDescription description(ReadFile(source + "/" + PackDescription::FILE_NAME));
    BundleSources bundles;
    for (const std::string& file : SourceFiles(source)) {
        Within(file, [&] {
            const PackDestination to = description.DestinationOf(file);
            if (!to.path.empty()) {
                AddFile(content.looseFiles, to.path, Protected(ReadFile(source + "/" + file), to.layer));
            }
            if (to.bundle.empty()) return;
            const std::string& first = bundles[to.bundle].try_emplace(to.asset, file).first->second;
            if (first != file) Fail("{} has become \"{}#{}\" already", first, to.bundle, to.asset);
        });
    }
    return bundles;
}

std::string ZipBundle(const std::string& source, const std::map<std::string, std::string>& assets) {
    std::vector<ZipItem> items;
    for (const auto& [asset, file] : assets) {
        items.push_back({asset, StoredAsset(asset, ReadFile(source + "/" + file))});
    }
    return WriteZip(items);
}

/// Keeps bundles loaded for as long as it lives.
class TrialBundles {
public:
    explicit TrialBundles(const PackageFiles& bundles) {
        for (const auto& [name, bytes] : bundles) _bundles.push_back(Bundle::FromBytes(name, bytes));
    }
    TrialBundles(const TrialBundles&) = delete;
    TrialBundles& operator=(const TrialBundles&) = delete;
    ~TrialBundles() {
        for (const Handle<Bundle>& bundle : _bundles) bundle->Destroy();
    }

    /// Loads every asset, and notes which bundles the references led to.
    BundleManifest LoadEverything(const BundleSources& sources) const {
        BundleManifest manifest;
        for (const Handle<Bundle>& bundle : _bundles) {
            for (const auto& asset : sources.at(bundle->Name())) {
                Within(asset.second, [&] { bundle->CheckAsset(asset.first); });
            }
            const std::set<std::string>& needed = bundle->ReferredBundles();
            manifest.dependencies[bundle->Name()].assign(needed.begin(), needed.end());
        }
        return manifest;
    }

private:
    std::vector<Handle<Bundle>> _bundles;
};

}  // namespace

// A record that is no JSON document stays as it is, for the trial load to report.
std::string StoredAsset(const std::string& asset, std::string bytes) {
    if (!asset.ends_with(RECORD_EXTENSION)) return bytes;
    std::optional<Json> packed;
    try {
        packed = PackArrays(Json::Parse(bytes), PACKED_ARRAY_MINIMUM);
    } catch (const Error&) {
        return bytes;
    }
    return packed ? packed->Indented() : bytes;
}

PackedContent PackContent(const std::string& source) {
    PackedContent content;
    const BundleSources sources = SortOutFiles(source, content);
    for (const auto& [name, assets] : sources) content.bundles[name] = ZipBundle(source, assets);
    content.manifest = TrialBundles(content.bundles).LoadEverything(sources);
    return content;
}

PackageFiles PackedContent::ToPackage() const {
    PackageFiles files = looseFiles;
    const std::string folder = BUNDLE_FOLDER;
    for (const auto& [name, bytes] : bundles) AddFile(files, folder + name, bytes);
    AddFile(files, folder + BundleManifest::BUNDLE_NAME, manifest.ToBundleBytes());
    return files;
}

}  // namespace marchland
