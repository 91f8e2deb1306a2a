/*
 * Keeps two tables: decoders by file extension, and makers of built-in assets by name. Text assets
 * are there from the start, and their bytes are stored unchanged.
 */
#include "platform/assets/asset_formats.h"

#include "platform/base/text.h"

namespace marchland {
namespace {

Handle<Asset> DecodeTextAsset(const std::string&, std::string_view bytes) {
    const Handle<TextAsset> text = Make<TextAsset>();
    text->bytes = bytes;
    return text;
}

}  // namespace

AssetFormats::AssetFormats() {
    Add(".txt", DecodeTextAsset);
    Add(".bytes", DecodeTextAsset);
}

void AssetFormats::Add(std::string extension, Decoder decoder) { _decoders[std::move(extension)] = std::move(decoder); }

// A second call for a name replaces the maker, but not an asset that was already made.
void AssetFormats::AddBuiltin(std::string name, Maker maker) { _builtins[std::move(name)].make = std::move(maker); }

// Makes the asset at the first request and keeps it for later ones.
Asset* AssetFormats::Builtin(const std::string& name) {
    const auto found = _builtins.find(name);
    if (found == _builtins.end()) return nullptr;
    BuiltinAsset& builtin = found->second;
    if (!builtin.made) {
        builtin.made = builtin.make();
        if (builtin.made->name.empty()) builtin.made->name = name;
    }
    return builtin.made.Get();
}

const AssetFormats::Decoder* AssetFormats::DecoderFor(std::string_view assetName) const {
    // The last dot counts: "a.b.TXT" looks up ".txt". Extensions must therefore be added in lower
    // case.
    const std::size_t dot = assetName.rfind('.');
    if (dot == std::string_view::npos) return nullptr;
    const auto found = _decoders.find(ToLower(assetName.substr(dot)));
    return found == _decoders.end() ? nullptr : &found->second;
}

}  // namespace marchland
