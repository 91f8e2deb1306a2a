/*
 * Turns the entries of loaded zip bundles into objects on demand and keeps the register by which
 * bundles find one another. A bundle enters the register in its constructor and leaves it in
 * Teardown. LoadAsset answers from its cache or else reads, decodes and caches the entry. Decoding
 * a document can resolve references, which call LoadAsset again on this bundle or another, and the
 * chain service shared by those nested calls stops loops and excessive depth.
 */
#include "platform/assets/bundle.h"

#include <algorithm>
#include <unordered_set>

#include "platform/assets/asset_formats.h"
#include "platform/assets/document.h"
#include "platform/base/service.h"
#include "platform/base/within.h"
#include "platform/base/work_ledger.h"

namespace marchland {
namespace {

/// Loading follows references by recursion, so a chain of them must not outgrow the stack.
constexpr std::size_t MAX_REFERENCE_DEPTH = 64;

struct LoadedBundles {
    /// The bundles of one name are in the order they were loaded.
    std::unordered_map<std::string, std::vector<Bundle*>> byName;
    /// Those whose file was there, the last time it was loaded, but could not be read as a bundle.
    std::unordered_set<std::string> damaged;
    // Shared by bundles of all names, so serials tell which of two bundles is newer even when
    // their names differ.
    std::uint64_t lastSerial = 0;
};

/// The assets being loaded, each for the sake of the one before it.
struct ReferenceChain {
    std::vector<std::pair<const Bundle*, std::size_t>> entries;
};

/// Keeps an asset in the chain while it loads.
class ChainLink {
public:
    ChainLink(const Bundle& bundle, std::size_t entry) {
        auto& entries = Service<ReferenceChain>().entries;
        const std::pair link(&bundle, entry);
        // An asset enters the cache only after its load has ended, so the cache cannot stop a
        // loop. If A refers to B and B to A, the second load of A finds its own link here.
        if (std::ranges::find(entries, link) != entries.end()) Fail("its references lead back to it");
        // The 65th nested load fails. Both checks come before the push: a constructor that throws
        // runs no destructor, so nothing would take the link off again.
        if (entries.size() == MAX_REFERENCE_DEPTH) Fail("references nest more than {} deep", MAX_REFERENCE_DEPTH);
        entries.push_back(link);
    }
    ChainLink(const ChainLink&) = delete;
    ChainLink& operator=(const ChainLink&) = delete;
    ~ChainLink() { Service<ReferenceChain>().entries.pop_back(); }
};

}  // namespace

Handle<Bundle> Bundle::FromBytes(std::string name, std::string bytes) {
    ZipReader archive = Within([&] { return fmt::format("Bundle \"{}\"", name); },
                               [&] { return ZipReader::FromBytes(std::move(bytes)); });
    return Make<Bundle>(std::move(name), std::move(archive));
}

Bundle* Bundle::Find(const std::string& name) {
    const auto& byName = Service<LoadedBundles>().byName;
    const auto found = byName.find(name);
    // The list has a last element, because Teardown removes a name along with its last bundle.
    return found == byName.end() ? nullptr : found->second.back();
}

void Bundle::NoteDamaged(const std::string& name) { Service<LoadedBundles>().damaged.insert(name); }

bool Bundle::IsDamaged(const std::string& name) { return Service<LoadedBundles>().damaged.contains(name); }

Bundle* Bundle::FindHolder(const std::string& asset) {
    Bundle* holder = nullptr;
    for (const auto& [name, bundles] : Service<LoadedBundles>().byName) {
        Bundle* bundle = bundles.back();
        // The serials decide, not the order of the map. They are compared first, which spares
        // older bundles the search of their archive.
        if ((!holder || bundle->_serial > holder->_serial) && bundle->Contains(asset)) holder = bundle;
    }
    return holder;
}

Bundle::Bundle(std::string name, ZipReader archive, std::unordered_map<std::string, Json> parsed)
    : _name(std::move(name)), _archive(std::move(archive)), _parsed(std::move(parsed)) {
    KeepUntilDestroyed();
    LoadedBundles& loaded = Service<LoadedBundles>();
    loaded.byName[_name].push_back(this);
    // A load that succeeds clears the mark that an earlier failure left on the name.
    loaded.damaged.erase(_name);
    _serial = ++loaded.lastSerial;
}

void Bundle::Teardown() {
    // Leaves the register first, so that nothing that runs while the assets are destroyed can find
    // this bundle by name.
    auto& byName = Service<LoadedBundles>().byName;
    std::vector<Bundle*>& namesakes = byName[_name];
    std::erase(namesakes, this);
    if (namesakes.empty()) byName.erase(_name);

    _archive.reset();
    _parsed.clear();
    // The map is emptied before the loop, so a destruction that reaches back into this bundle
    // cannot change what is being iterated. A handle is null when its object was destroyed
    // earlier.
    for (const auto& [name, asset] : std::exchange(_assets, {})) {
        if (asset) asset->DestroyNow();
    }
}

std::optional<std::size_t> Bundle::FindEntry(const std::string& asset) const {
    // A name ending in a slash is a folder entry of the zip, not an asset. After Teardown there is
    // no archive, so nothing is found.
    if (!_archive || asset.ends_with('/')) return std::nullopt;
    return _archive->Find(asset);
}

std::vector<std::string> Bundle::AssetNames() const {
    std::vector<std::string> names;
    if (!_archive) return names;
    for (const ZipReader::Entry& entry : _archive->Entries()) {
        if (!entry.name.ends_with('/')) names.push_back(entry.name);
    }
    return names;
}

std::string Bundle::PlaceOf(const std::string& asset) const { return fmt::format("{}#{}", _name, asset); }

std::string Bundle::ReadBytes(const std::string& asset) {
    const std::optional<std::size_t> entry = FindEntry(asset);
    if (!entry) Fail("the bundle \"{}\" has no asset \"{}\"", _name, asset);
    return Within([&] { return PlaceOf(asset); }, [&] { return _archive->Read(*entry); });
}

Object* Bundle::LoadAsset(const std::string& asset) {
    // An entry whose object has been destroyed counts as absent: the asset is loaded anew and the
    // handle replaced.
    if (const auto loaded = _assets.find(asset); loaded != _assets.end() && loaded->second) return loaded->second.Get();
    const std::optional<std::size_t> entry = FindEntry(asset);
    if (!entry) return nullptr;

    Handle<Object> object = Within([&] { return PlaceOf(asset); },
                                   [&] {
                                       const ChainLink link(*this, *entry);
                                       const TimedPart timing(WorkPart::Decoding);
                                       // Extracting takes the parsed document out for good. A
                                       // later load of the same asset, after its object was
                                       // destroyed or this load failed, reads the archive instead.
                                       if (auto parsed = _parsed.extract(asset)) {
                                           return ReadAssetDocument(std::move(parsed.mapped()), *this);
                                       }
                                       return Decode(asset, _archive->Read(*entry));
                                   });
    if (Asset* resource = object.As<Asset>()) resource->name = asset;
    // The slot is looked up only now, since nested loads may have added to the map. A failed load
    // does not get here, so it is tried again on the next request.
    return (_assets[asset] = std::move(object)).Get();
}

Handle<Object> Bundle::Decode(const std::string& asset, std::string_view bytes) {
    if (const auto* decode = Service<AssetFormats>().DecoderFor(asset)) return (*decode)(asset, bytes);
    return ReadAssetDocument(ParseDocument(bytes), *this);
}

void Bundle::CheckAsset(const std::string& asset) {
    if (!IsSceneAsset(asset)) {
        LoadAsset(asset);
        return;
    }
    const std::string bytes = ReadBytes(asset);
    // ReadAssetDocument refuses scenes, so one is built here directly. The temporary destroys its
    // objects at the end of the statement, but assets they referred to stay in their bundles'
    // caches.
    Within([&] { return PlaceOf(asset); },
           [&] { ObjectDocument(ParseDocument(bytes), SCENE_DOCUMENT, this).FillAll(); });
}

}  // namespace marchland
