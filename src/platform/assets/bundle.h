#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/json.h"
#include "platform/base/object.h"
#include "platform/base/zip.h"

namespace marchland {

/// A loaded zip file of assets. It holds no file open. It stays loaded until it is destroyed, which destroys every
/// object loaded from it; meanwhile documents can refer to its assets as "<name>#<asset>".
class Bundle final : public Object {
public:
    /// An Error naming the bundle when the bytes are no zip file.
    static Handle<Bundle> FromBytes(std::string name, std::string bytes);
    /// The loaded bundle of that name, or none. Of several, the one loaded last.
    static Bundle* Find(const std::string& name);
    /// Whether the last load of a bundle of that name found its file but could not read it.
    static bool IsDamaged(const std::string& name);
    /// Told by the load that could not read the file.
    static void NoteDamaged(const std::string& name);
    /// The same for the bundle that contains an asset. It asks them all.
    static Bundle* FindHolder(const std::string& asset);

    /// `parsed` holds documents of the archive that were parsed ahead, by asset name; each is used once, on its load.
    Bundle(std::string name, ZipReader archive, std::unordered_map<std::string, Json> parsed = {});

    const std::string& Name() const { return _name; }
    bool Contains(const std::string& asset) const { return FindEntry(asset).has_value(); }
    std::vector<std::string> AssetNames() const;
    /// The entry as it was stored. An Error when it is missing or damaged.
    std::string ReadBytes(const std::string& asset);

    /// An Asset, or for a template its root SceneObject; the same object each time while it lives. None when there is
    /// no such entry. One that cannot be read is an Error naming bundle and asset.
    Object* LoadAsset(const std::string& asset);
    /// Loads the asset, or builds and discards it when it is a scene, for the sake of the Error.
    void CheckAsset(const std::string& asset);
    /// The other bundles that the documents loaded so far refer to.
    const std::set<std::string>& ReferredBundles() const { return _referredBundles; }

    /// How a message begins that tells of a fault in the asset.
    std::string PlaceOf(const std::string& asset) const;

private:
    friend class AssetReferences;

    void Teardown() override;
    std::optional<std::size_t> FindEntry(const std::string& asset) const;
    Handle<Object> Decode(const std::string& asset, std::string_view bytes);

    std::string _name;
    std::optional<ZipReader> _archive;
    /// Rises with every bundle loaded.
    std::uint64_t _serial = 0;
    std::unordered_map<std::string, Handle<Object>> _assets;
    std::unordered_map<std::string, Json> _parsed;
    std::set<std::string> _referredBundles;
};

/// A bundle file being read off the main thread, from the file system or from inside the package.
/// Dropping the load abandons it.
class BundleLoad {
public:
    /// `name` is what references call the bundle, whatever its file is called.
    BundleLoad(std::string path, std::string name);

    /// Changes only between frames, so never in the frame that began the load.
    bool IsDone() const;
    /// Once done: the bundle, or none when the path was empty or the file missing or damaged. Damage also gets a
    /// console error naming the bundle.
    Handle<Bundle> Take();

    /// Blocks until every file asked for so far has been read, so that all loads are done in the next frame. For runs
    /// that must not depend on the speed of the storage.
    static void WaitForAll();

private:
    struct Job;
    class Worker;

    std::shared_ptr<Job> _job;
};

}  // namespace marchland
