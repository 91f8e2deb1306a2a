/*
 * Runs a load as a chain of coroutines whose one sign of success is `bundle`. GetBundle hands the
 * chain to the routine host inside Run; LoadOrDownloadBundle then picks a local file or a series
 * of download attempts, and both ways end in LoadFile, which alone sets `bundle`. A failed step
 * just leaves it empty, and that is what keeps the retry loop going. The static functions find
 * files through the same DownloadCache::PathOf as the load does.
 */
#include "core/bundles/cached_bundle_loader.h"

#include "core/bundles/download_cache.h"
#include "core/files/file_util.h"
#include "core/services/routine_host.h"
#include "platform/assets/bundle.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/zip.h"
#include "platform/scene/off_thread.h"

namespace marchland {
namespace {

/// A cached file is trusted from then on, so it is checked before it is stored, to the last checksum: a hotel's login
/// page would otherwise stay for good if the program were killed before it had tried to load it.
bool IsIntactBundle(const std::string& bytes) {
    try {
        ZipReader archive = ZipReader::FromBytes(bytes);
        for (std::size_t entry = 0; entry < archive.Entries().size(); ++entry) {
            // The data itself is dropped; reading each entry to its end is what makes damage show
            // up as an Error.
            archive.Stream(entry, [](std::string_view) {});
        }
        return true;
    } catch (const Error&) {
        return false;
    }
}

}  // namespace

void CachedBundleLoader::GetBundle(std::string hashedName, std::string url) {
    // The inner routine uses the loader through a plain `this`, so it depends on the handle that
    // Run holds.
    RoutineHost::Run(Run(this, LoadOrDownloadBundle(std::move(hashedName), std::move(url))));
}

void CachedBundleLoader::ClearCache() {
    const std::string folder = DownloadCache::Folder();
    if (RemoveFolder(folder)) Console::Info("已清除所有缓存: " + folder);
}

void CachedBundleLoader::ClearBundleCache(const std::string& hashedName) {
    const std::optional<std::string> path = DownloadCache::PathOf(hashedName);
    if (path && RemoveFile(*path)) Console::Info("已删除缓存: " + *path);
}

bool CachedBundleLoader::IsBundleCached(const std::string& hashedName) {
    const std::optional<std::string> path = DownloadCache::PathOf(hashedName);
    return path && IsFile(*path);
}

/// Keeps the loader alive for the load, and marks it done whichever way that ends.
Routine CachedBundleLoader::Run(Handle<CachedBundleLoader> loader, Routine load) {
    try {
        co_await std::move(load);
    } catch (const std::exception& failure) {
        Console::Exception(failure);
    }
    // Set last, after `bundle` has its final value, and also after an exception, so whoever polls
    // it neither waits forever nor reads too early.
    loader->isDone = true;
}

Routine CachedBundleLoader::LoadOrDownloadBundle(std::string hashedName, std::string url) {
    const std::optional<std::string> cachePath = DownloadCache::PathOf(hashedName);
    // PathOf has already reported the bad name. The load ends with `isDone` set and no bundle.
    if (!cachePath) co_return;

    // The cache is probed directly and first, because GetFullPath remembers misses and knows only
    // the search roots.
    const std::string local = IsFile(*cachePath) ? *cachePath : FileUtil::Instance().GetFullPath(hashedName);
    if (!local.empty()) {
        co_await LoadFromLocal(local);
        // A local file ends the search: no download follows, whether or not it could be loaded.
        co_return;
    }
    for (int attempt = 0; attempt < MAX_RETRY_COUNT && !bundle; ++attempt) {
        if (attempt > 0) co_await Seconds(ContentServer::RETRY_SECONDS);
        co_await TryDownload(hashedName, url, *cachePath);
    }
    if (!bundle) Console::Error(fmt::format("下载失败，已重试{}次: {}", MAX_RETRY_COUNT, hashedName));
}

Routine CachedBundleLoader::LoadFromLocal(std::string path) {
    co_await LoadFile(path);
    if (!bundle) Console::Error("本地加载失败: " + path);
}

Routine CachedBundleLoader::TryDownload(std::string hashedName, std::string url, std::string cachePath) {
    std::optional<std::string> body;
    co_await ContentServer::Fetch(url, &body);
    if (!body) co_return;
    if (body->empty()) {
        Console::Error("下载数据为空: " + hashedName);
        co_return;
    }

    bool intact = false;
    try {
        // Checking and writing a whole bundle takes time, so both happen off the main thread. The
        // borrowed locals outlive the work because this routine waits for it.
        co_await OffThread([&] {
            intact = IsIntactBundle(*body);
            if (intact) ReplaceFile(cachePath, *body);
        });
    } catch (const Error& failure) {
        DownloadCache::ReportFailedWrite(cachePath, failure);
        // A failed write uses up one attempt; the caller's loop goes on to the next.
        co_return;
    }
    // Frees the downloaded bytes before the same bundle is loaded from its file, so that both need
    // not be in memory together.
    body.reset();

    if (intact) co_await LoadFile(cachePath);
    if (bundle) co_return;
    Console::Error("下载后加载失败: " + hashedName);
    // Reached when the data was not intact, and nothing was written, or when the stored file did
    // not load. Left in place, such a file would be found by the next IsFile check and block a new
    // download.
    DownloadCache::Discard(cachePath);
}

Routine CachedBundleLoader::LoadFile(std::string path) {
    // The load is polled once per frame, and its result is taken only when it is done.
    BundleLoad load(std::move(path), _bundleName);
    while (!load.IsDone()) co_await NextFrame();
    bundle = load.Take();
}

}  // namespace marchland
