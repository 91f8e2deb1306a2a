#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/assets/asset.h"

namespace marchland {

/// How an asset's bytes become an object. A service. It knows text and JSON documents by itself; the folders above
/// add their own formats and built-in assets when they register their types.
class AssetFormats {
public:
    /// Needs no graphics context, so the packer can check with it. Bad bytes are an Error.
    using Decoder = std::function<Handle<Asset>(const std::string& name, std::string_view bytes)>;
    using Maker = std::function<Handle<Asset>()>;

    AssetFormats();

    /// For the names that end in `extension`, such as ".png", in either case.
    void Add(std::string extension, Decoder decoder);
    /// Offers an asset as "builtin#<name>". It is made on first use and shared, and made again if it was destroyed.
    void AddBuiltin(std::string name, Maker maker);

    /// The built-in asset, or none.
    Asset* Builtin(const std::string& name);
    /// The decoder for an asset of that name. With none, the asset can only be a JSON document.
    const Decoder* DecoderFor(std::string_view assetName) const;

private:
    struct BuiltinAsset {
        Maker make;
        Handle<Asset> made;
    };

    std::unordered_map<std::string, Decoder> _decoders;
    std::unordered_map<std::string, BuiltinAsset> _builtins;
};

}  // namespace marchland
