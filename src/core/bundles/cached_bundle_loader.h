#pragma once

#include <string>

#include "core/bundles/content_server.h"
#include "platform/base/object.h"

namespace marchland {

class Bundle;

/// Loads one bundle file of a small package: from the download cache, else from the search roots, else from the content
/// server into the cache. A file enters the cache only whole, and only when it is a bundle.
class CachedBundleLoader final : public Object {
public:
    static constexpr int MAX_RETRY_COUNT = ContentServer::MAX_ATTEMPTS;

    /// `bundleName` is what references call the bundle.
    explicit CachedBundleLoader(std::string bundleName) : _bundleName(std::move(bundleName)) {}

    /// Starts the load on the routine host. Poll `isDone`, then take `bundle`.
    void GetBundle(std::string hashedName, std::string url);

    /// Deletes the cache with all it holds.
    static void ClearCache();
    static void ClearBundleCache(const std::string& hashedName);
    static bool IsBundleCached(const std::string& hashedName);

    /// Also after a failure.
    bool isDone = false;
    /// None when every way failed.
    Handle<Bundle> bundle;

private:
    static Routine Run(Handle<CachedBundleLoader> loader, Routine load);

    Routine LoadOrDownloadBundle(std::string hashedName, std::string url);
    Routine LoadFromLocal(std::string path);
    /// One attempt, which sets `bundle` when it succeeds.
    Routine TryDownload(std::string hashedName, std::string url, std::string cachePath);
    Routine LoadFile(std::string path);

    std::string _bundleName;
};

}  // namespace marchland
