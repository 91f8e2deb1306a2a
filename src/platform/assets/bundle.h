#pragma once

#include <string>
#include <vector>

#include "platform/base/object.h"

namespace marchland {

/// A loaded zip file of assets. It holds no file open. It stays loaded until it is destroyed, which destroys every
/// object loaded from it; meanwhile documents can refer to its assets as "<name>#<asset>".
class Bundle final : public Object {
public:
    /// An Error naming the bundle when the bytes are no zip file.
    static Handle<Bundle> FromBytes(std::string name, std::string bytes);

    const std::string& Name() const;
    bool Contains(const std::string& asset) const;
    std::vector<std::string> AssetNames() const;
    /// The entry as it was stored. An Error when it is missing or damaged.
    std::string ReadBytes(const std::string& asset);

    /// An Asset, or for a template its root SceneObject; the same object each time while it lives. None when there is
    /// no such entry. One that cannot be read is an Error naming bundle and asset.
    Object* LoadAsset(const std::string& asset);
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
};

}  // namespace marchland
