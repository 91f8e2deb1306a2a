// The part of ABManager that keeps the hashed file names of a small package.
#include "core/bundles/ab_manager.h"
#include "core/bundles/content_server.h"
#include "core/bundles/download_cache.h"
#include "core/files/file_util.h"
#include "core/services/global_vars.h"
#include "core/services/routine_host.h"
#include "platform/assets/small_package.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/json.h"
#include "platform/base/text.h"
#include "platform/scene/off_thread.h"

namespace marchland {
namespace {

using HashedNames = ABManager::HashedNames;

// With 12 files the deletions are spread as 5, 5 and 2 over three frames.
constexpr std::size_t DELETIONS_PER_FRAME = 5;

// One malformed entry discards the whole manifest. Callers therefore see a failure as an empty
// map, the same as a manifest that names nothing.
HashedNames ParseHashManifest(const std::string& text) {
    try {
        const Json manifest = Json::Parse(text);
        HashedNames names;
        for (const auto& [name, hash] : manifest.AsObject()) names[name] = HashedFileName(name, hash.AsText());
        return names;
    } catch (const Error&) {
        Console::Error("HashManifest 解析失败");
        return {};
    }
}

/// `text` stays empty when no attempt succeeds.
Routine FetchHashManifest(std::string* text) {
    const std::string url = GlobalVars::Instance().SMALL_CNDURL + HASH_MANIFEST;
    Console::Info("开始下载远程 HashManifest: " + url);
    std::optional<std::string> body;
    // The first attempt starts at once and later ones wait first, so ten failures include nine
    // pauses. `text` is written after the waits and must outlive this routine.
    for (int attempt = 0; attempt < ContentServer::MAX_ATTEMPTS && !body; ++attempt) {
        if (attempt > 0) co_await Seconds(ContentServer::RETRY_SECONDS);
        co_await ContentServer::Fetch(url, &body);
    }
    if (body) *text = DecodeText(*body);
}

/// The files that `current` names and `next` does not, in the order of `current`.
std::vector<std::string> StaleFiles(const HashedNames& current, const HashedNames& next) {
    std::vector<std::string> stale;
    for (const auto& [name, file] : current) {
        const auto successor = next.find(name);
        // With a→a1, b→b1, c→c1 now and a→a1, b→b2 next, the result is b1 and c1: one was
        // replaced, the other dropped.
        if (successor == next.end() || successor->second != file) stale.push_back(file);
    }
    return stale;
}

// The list is taken by value because the routine goes on using it after it has been suspended.
Routine DeleteFromCache(std::vector<std::string> files) {
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (i > 0 && i % DELETIONS_PER_FRAME == 0) co_await NextFrame();
        // A name that leads outside the cache folder yields no path; it is reported there and
        // skipped here.
        if (const auto path = DownloadCache::PathOf(files[i])) DownloadCache::Discard(*path);
    }
}

}  // namespace

std::string ABManager::ChangeToHashBundleName(const std::string& name, const std::string&) const {
    if (!GlobalVars::Instance().IS_SMALL) return name;
    // A name that the manifest does not know is passed on unchanged, as are all names in a full
    // package.
    const auto found = abNameToHash.find(name);
    return found == abNameToHash.end() ? name : found->second;
}

void ABManager::SaveBundleHash() { RoutineHost::Run(PrepareBundleHash()); }

Routine ABManager::PrepareBundleHash() {
    Console::Info("SaveBundleHash");
    // An empty map means that no manifest has been taken in yet. The first successful call fills
    // it from local files, and a later call compares it with the server. After a failed local load
    // the next call tries the local file again.
    if (abNameToHash.empty()) {
        LoadLocalHashManifest();
    } else {
        co_await DownloadAndCompareHashManifest();
    }
}

void ABManager::LoadLocalHashManifest() {
    FileUtil& files = FileUtil::Instance();
    const std::string path = files.GetFullPath(HASH_MANIFEST);
    if (!files.IsFileExist(path, /*isFullPath=*/true)) return Console::Error("HashManifest.txt not found at: " + path);

    std::optional<std::string> bytes;
    // `bytes` lives outside the lambda, so a read that fails leaves it unset for the check below.
    // The manifest is read as it stands, without toggling the XOR layer.
    Guarded([&] { bytes = files.GetBytesByFullPath(path, /*noEncrypt=*/true); });
    if (!bytes || bytes->empty()) return Console::Error("HashManifest.txt 读取失败，数据为空");
    abNameToHash = ParseHashManifest(DecodeText(*bytes));
}

Routine ABManager::DownloadAndCompareHashManifest() {
    std::string text;
    co_await FetchHashManifest(&text);
    if (text.empty()) {
        Console::Error("HashManifest 下载失败，已重试10次，跳过缓存清理");
        co_return;
    }
    HashedNames remote = ParseHashManifest(text);
    // This return protects the cache: compared with an empty map, every file now named would count
    // as stale and be deleted.
    if (remote.empty()) {
        Console::Error("远程 HashManifest 为空");
        co_return;
    }

    // Stored before anything is deleted: whenever the program dies, the next start finds the files that it names.
    const std::string path = FileUtil::Instance().GetWritablePath() + "res/" + HASH_MANIFEST;
    try {
        // The lambda borrows `path` and `text`, which stay alive because this routine waits for it
        // to finish.
        co_await OffThread([&] { ReplaceFile(path, text); });
    } catch (const Error& failure) {
        DownloadCache::ReportFailedWrite(path, failure);
        // The map and the cached files are still the old ones here, so the next call can make the
        // same comparison again.
        co_return;
    }
    // The stale list is the difference from the old map, so the map may be replaced only after the
    // list has been built.
    co_await DeleteFromCache(StaleFiles(abNameToHash, remote));
    abNameToHash = std::move(remote);
}

}  // namespace marchland
