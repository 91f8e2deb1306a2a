#pragma once

#include <string>
#include <string_view>

// A small package ships only some of its bundles; the game fetches the others from a content server. Every bundle file
// then carries a hash in its name, so that new content has a new name.
namespace marchland {

/// An empty file beside the bundles, by which a package says that it is small.
inline constexpr const char* SMALL_PACKAGE_MARKER = "splitEx.aa";
/// Beside the bundles, and on the content server: a JSON object from bundle name to hash.
inline constexpr const char* HASH_MANIFEST = "HashManifest.txt";

/// "a/b.ab" with the hash "h" is the file "a/b_h.ab". Of the names without ".ab" only "common/shaders" changes, to
/// "common/shaders_h".
std::string HashedFileName(std::string_view bundle, std::string_view hash);

}  // namespace marchland
