#pragma once

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <tsl/ordered_map.h>

#include "core/bundles/ab_entity.h"
#include "core/bundles/cached_bundle_loader.h"
#include "core/services/singleton.h"
#include "platform/assets/bundle_manifest.h"
#include "platform/base/callback.h"
#include "platform/scene/routine.h"

namespace marchland {

/// Loads bundles with their dependencies, each file once, and unloads those that nothing holds.
///
/// Every LoadBundle() or LoadAsset() is one request. Once answered it holds one reference of its main bundle, also when
/// it has no callback or found nothing, until DisposeAsset() gives that back or DisposeBundle() ends them all. A
/// request for a loaded bundle is answered at once, any other inside Update(). Callbacks may call back in here.
class ABManager final : public Singleton<ABManager> {
public:
    /// Gets none when the bundle's file did not load.
    using BundleCallback = Callback<Bundle*>;
    using AssetCallback = Callback<Object*>;
    using HashedNames = tsl::ordered_map<std::string, std::string>;

    /// Loads the manifest on the routine host, then calls back. Without a usable manifest it logs an error instead.
    /// A request made while no manifest is known is an Error. For a small package it includes SaveBundleHash().
    void Init(Callback<> callback);
    /// Hands over the finished file loads, then starts queued requests within the budget. Once a frame.
    void Update();

    /// `changeToHash` has no effect, here or in DisposeBundle().
    void LoadBundle(const std::string& name, BundleCallback callback = {}, bool changeToHash = true);
    /// A missing or broken asset gets an error line, and no callback.
    void LoadAsset(const std::string& bundle, const std::string& asset, AssetCallback callback);
    /// The same for a caller that must know when its request is over: exactly one of the two is called. `otherwise`
    /// is for an asset that is missing or broken, and for a request that is cancelled or whose bundle is released.
    void LoadAssetOr(const std::string& bundle, const std::string& asset, AssetCallback callback, Callback<> otherwise);
    /// None when it is not loaded, or its file did not load.
    Bundle* KRVTGetBundle(const std::string& name) const;
    /// Whether a file that the bundle needs is still on its way. A bundle counts as loaded before those have come.
    bool AwaitsDependencies(const std::string& name) const;
    /// None until the bundle's file load has ended. Good until the next call that changes the manager.
    const ABEntity* FindEntity(const std::string& name) const;

    /// Gives back one reference, and releases the bundle when none is left. `asset` has no effect.
    void DisposeAsset(const std::string& bundle, const std::string& asset);
    /// Cancels the pending requests for the bundle if there are any. Else releases it, with the dependencies that
    /// nothing else holds, unless a loaded main bundle needs it. With a `depth` other than 0 its references hold it
    /// too.
    void DisposeBundle(const std::string& name, int depth = 0, bool changeToHash = true);
    /// Unloads every bundle, whoever holds it. `clearAll` adds Clear() and unloads the manifest.
    void DisposeAllBundle(bool clearAll = false);
    /// Forgets all requests and loaded bundles without unloading any. File loads in flight go on.
    void Clear();

    /// Makes the loaded `main` a referrer of the loaded members of `set`.
    void AddRelation(const std::string& main, std::vector<std::string> set);
    /// A loading reference keeps a bundle from being released as a dependency.
    void AddLoadingRef(const std::string& name) { ++_loadingRefMap[name]; }
    void SubLoadingRef(const std::string& name);
    bool IsLoadingRef(const std::string& name) const { return _loadingRefMap.contains(name); }

    /// Whether the search roots hold the bundle and all it needs. The first that is missing gets an error line.
    bool CheckDependencies(const std::string& main);
    /// Writes the loaded bundles with their reference counts to the console.
    void DumpAllBundle() const;
    /// Writes `usedAbFiles` to a file, one a line.
    void DumpAllUsedFiles(bool needSort);

    /// The name of the bundle's file, which differs from its own only in small-package mode. `tag` has no effect.
    std::string ChangeToHashBundleName(const std::string& name, const std::string& tag = {}) const;
    /// While `abNameToHash` is empty, fills it from the hash manifest under the search roots. After that, fetches the
    /// content server's manifest over the next frames, stores it, deletes the cached files that it makes stale, and
    /// replaces the map. A refresh that fails gets an error line and changes nothing.
    void SaveBundleHash();

    /// No main bundle starts in a frame once the files in flight and the bundles started in it add up to this.
    int KRVTMaxLoadNumPerFrame() const { return _maxLoadNumPerFrame; }
    void SetKRVTMaxLoadNumPerFrame(int budget) { _maxLoadNumPerFrame = budget; }

    /// Only the scripts fill it.
    std::vector<std::string> usedAbFiles;
    /// From a bundle's name to that of its file in small-package mode.
    HashedNames abNameToHash;

private:
    struct Request {
        BundleCallback answer;
        /// Called in its place when the request is cancelled.
        Callback<> abandon;
    };
    struct PendingRequests {
        std::vector<Request> requests;
        /// They have left the queue, and wait for a set load.
        bool started = false;
    };
    struct AssetRequest {
        std::string bundle;
        std::string asset;
        AssetCallback callback;
        Callback<> otherwise;
    };
    /// The load of a main bundle with all it needs.
    struct SetLoad {
        const std::string& Main() const { return members->front(); }

        DependencySet members;
        std::chrono::steady_clock::time_point start;
        std::size_t filesAwaited = 0;
    };
    /// The load of one file.
    struct LoadReqItem {
        bool IsDone() const;
        Handle<Bundle> Take();

        std::string name;
        /// One of these two is set, unless the load could not be started, for the reason in `failure`.
        Handle<CachedBundleLoader> reqSmall;
        std::optional<BundleLoad> req;
        std::string failure;
    };
    struct LoadedBundle {
        ABEntity entity;
        /// Rises in the order of loading.
        std::uint64_t serial;
        /// Its release is under way, further up the stack.
        bool releasing = false;
    };

    Routine LoadManifest(Callback<> callback);
    bool TakeManifest(const Handle<Bundle>& bundle);
    Routine PrepareBundleHash();
    void LoadLocalHashManifest();
    Routine DownloadAndCompareHashManifest();

    DependencySet DependenciesOf(const std::string& main);
    ABEntity* Entity(const std::string& name);
    std::vector<const LoadedBundle*> InLoadOrder() const;

    void Submit(const std::string& name, Request request);
    void Enqueue(const std::string& name, Request request);
    Request RequestFor(const AssetRequest& request);
    void AnswerAsset(const AssetRequest& request);
    bool IsWholeSetLoaded(const std::string& main);
    static void Abandon(const std::vector<Request>& requests);

    void HandOverFinishedFiles();
    void StartQueuedSets();
    void StartSet(const std::string& main);
    bool AwaitMissingMembers(const std::shared_ptr<SetLoad>& load);
    void CompleteSet(const std::shared_ptr<SetLoad>& load);
    void AnswerPending(const std::string& main);
    void Relate(ABEntity& main, const DependencySet& set);

    void StartFile(const std::string& name);
    void CompleteFile(const std::string& name, const Handle<Bundle>& bundle);

    void Release(const std::string& name);

    Handle<Bundle> manifestBundle;
    std::optional<BundleManifest> assetManifest;
    int _maxLoadNumPerFrame = 10000;
    std::deque<std::string> _loadQueue;
    std::unordered_map<std::string, DependencySet> _bundleDependencies;
    std::unordered_map<std::string, LoadedBundle> _loadedBundles;
    std::uint64_t _lastSerial = 0;
    /// By main bundle.
    std::unordered_map<std::string, PendingRequests> _loadingCallbacks;
    /// The set loads that wait for a bundle's file.
    std::unordered_map<std::string, std::vector<std::shared_ptr<SetLoad>>> _loadingInnerCallbacks;
    std::unordered_map<std::string, int> _loadingRefMap;
    /// In the order they were started.
    std::vector<LoadReqItem> _loadingRequest;
    /// There is at most one load in flight for a name.
    std::unordered_set<std::string> _namesInFlight;
};

}  // namespace marchland
