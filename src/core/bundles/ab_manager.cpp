/*
 * Turns requests for bundles into file loads, and keeps count of who holds each loaded bundle.
 * Submit() answers at once for a loaded bundle; otherwise the request waits in `_loadingCallbacks`
 * until Update() starts a set load for its main bundle. StartFile() loads each missing file,
 * CompleteFile() enters it in `_loadedBundles` and counts down the sets that wait for it, and
 * CompleteSet() links the members and answers the requests. Releases go the other way, from
 * DisposeAsset() through DisposeBundle() to Release(). Callbacks may call back in, so state is
 * brought up to date before they run.
 */
#include "core/bundles/ab_manager.h"

#include <algorithm>

#include "core/files/file_util.h"
#include "core/services/game_logger.h"
#include "core/services/global_vars.h"
#include "core/services/routine_host.h"
#include "platform/base/error.h"
#include "platform/base/work_ledger.h"

namespace marchland {
namespace {

using std::chrono::steady_clock;

bool IsVerbose() { return GlobalVars::Instance().DEBUG; }

std::int64_t MillisecondsSince(steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(steady_clock::now() - start).count();
}

void AddReferences(ABEntity& entity, std::size_t count) {
    entity.KRVTAddBundleRef(static_cast<int>(count));
    if (IsVerbose()) {
        Console::Info(fmt::format("{} refCount = {}", entity.KRVTGetBundleName(), entity.KRVTGetBundleRef()));
    }
}

}  // namespace

// The manifest

void ABManager::Init(Callback<> callback) { RoutineHost::Run(LoadManifest(std::move(callback))); }

Routine ABManager::LoadManifest(Callback<> callback) {
    BundleLoad load(FileUtil::Instance().GetFullPath(BundleManifest::BUNDLE_NAME), BundleManifest::BUNDLE_NAME);
    while (!load.IsDone()) co_await NextFrame();
    if (!TakeManifest(load.Take())) co_return;
    // StartFile() turns bundle names into file names in this mode, so the hash names are prepared
    // before the callback can ask for bundles.
    if (GlobalVars::Instance().IS_SMALL) co_await PrepareBundleHash();
    callback();
}

bool ABManager::TakeManifest(const Handle<Bundle>& bundle) {
    try {
        if (!bundle) Fail("it is damaged, or no search root holds it");
        // If reading throws, the assignment does not happen, and a manifest from an earlier call
        // stays in use.
        assetManifest = BundleManifest::ReadFrom(*bundle);
    } catch (const Error& error) {
        Console::Error(
            fmt::format("the manifest \"{}\" cannot be used: {}", BundleManifest::BUNDLE_NAME, error.what()));
        if (bundle) bundle->Destroy();
        return false;
    }
    manifestBundle = bundle;
    // The cached sets were worked out from the previous manifest.
    _bundleDependencies.clear();
    return true;
}

DependencySet ABManager::DependenciesOf(const std::string& main) {
    if (!assetManifest) {
        Fail("the bundle \"{}\" was asked for with no manifest known: wait for Init to call back", main);
    }
    DependencySet& set = _bundleDependencies[main];
    // If this throws, the entry stays empty, and the next call works it out again. Callers share
    // the finished list, so a set load keeps its members even after Clear() has emptied the map.
    if (!set) set = std::make_shared<const std::vector<std::string>>(assetManifest->WithAllDependencies(main));
    return set;
}

// Requests

void ABManager::LoadBundle(const std::string& name, BundleCallback callback, bool) {
    Submit(name, {std::move(callback), {}});
}

void ABManager::LoadAsset(const std::string& bundle, const std::string& asset, AssetCallback callback) {
    LoadAssetOr(bundle, asset, std::move(callback), {});
}

void ABManager::LoadAssetOr(const std::string& bundle, const std::string& asset, AssetCallback callback,
                            Callback<> otherwise) {
    Submit(bundle, RequestFor({bundle, asset, std::move(callback), std::move(otherwise)}));
}

void ABManager::Submit(const std::string& name, Request request) {
    // Comes first because it throws when no manifest is known, and then no request has been
    // recorded.
    const DependencySet set = DependenciesOf(name);
    ABEntity* entity = Entity(name);
    if (!entity) return Enqueue(name, std::move(request));
    Relate(*entity, set);
    // Counted before the answer, so that the callback can already give its reference back. The
    // entity may be gone after the answer and is not touched again.
    AddReferences(*entity, 1);
    request.answer(entity->KRVTGetBundle());
}

void ABManager::Enqueue(const std::string& name, Request request) {
    const auto [pending, isFirst] = _loadingCallbacks.try_emplace(name);
    pending->second.requests.push_back(std::move(request));
    // The name is queued for its first request only. Later ones join the same entry, even when its
    // set load has started, and are answered together.
    if (isFirst) _loadQueue.push_back(name);
}

ABManager::Request ABManager::RequestFor(const AssetRequest& request) {
    // The bundle pointer is ignored, because AnswerAsset() looks the entity up again: a callback
    // answered earlier in the same batch may have released it.
    return {[this, request](Bundle*) { AnswerAsset(request); }, request.otherwise};
}

void ABManager::AnswerAsset(const AssetRequest& request) {
    ABEntity* entity = Entity(request.bundle);
    if (!entity) return request.otherwise();

    const auto start = steady_clock::now();
    Object* asset = nullptr;
    std::string failure;
    try {
        asset = entity->LoadAsset(request.asset);
    } catch (const std::exception& error) {
        // A bundle counts as loaded before its dependencies are. An asset that needs them waits for them.
        if (!IsWholeSetLoaded(request.bundle)) {
            // The request goes back to waiting, so it must not keep its reference: AnswerPending()
            // will count it once more. The count is lowered directly, since DisposeAsset() could
            // release the bundle.
            entity->KRVTSubBundleRef();
            return Enqueue(request.bundle, RequestFor(request));
        }
        failure = fmt::format(": {}", error.what());
    }
    if (!asset) {
        GameLogger::LogError(fmt::format("No asset {} in bundle {}{}", request.asset, request.bundle, failure));
        return request.otherwise();
    }
    if (IsVerbose()) {
        Console::Info(fmt::format("LoadAsset {} => {}, duration11 = {}", request.bundle, request.asset,
                                  MillisecondsSince(start)));
    }
    request.callback(asset);
}

bool ABManager::IsWholeSetLoaded(const std::string& main) {
    // An entity whose file did not load counts as well. So once all file loads have ended, a
    // failing asset is reported instead of being queued again without end.
    return std::ranges::all_of(*DependenciesOf(main), [&](const std::string& name) { return Entity(name); });
}

void ABManager::Abandon(const std::vector<Request>& requests) {
    for (const Request& request : requests) Guarded(request.abandon);
}

// The table of loaded bundles

const ABEntity* ABManager::FindEntity(const std::string& name) const {
    const auto found = _loadedBundles.find(name);
    return found == _loadedBundles.end() ? nullptr : &found->second.entity;
}

// The cast is sound because this method is not const, so the table behind the pointer is not const
// either.
ABEntity* ABManager::Entity(const std::string& name) { return const_cast<ABEntity*>(FindEntity(name)); }

Bundle* ABManager::KRVTGetBundle(const std::string& name) const {
    const ABEntity* entity = FindEntity(name);
    return entity ? entity->KRVTGetBundle() : nullptr;
}

bool ABManager::AwaitsDependencies(const std::string& name) const {
    const ABEntity* entity = FindEntity(name);
    // The set is unknown until the bundle has been answered as a main bundle, and the answer is
    // then false.
    if (!entity || !entity->KRVTGetDependences()) return false;
    return std::ranges::any_of(*entity->KRVTGetDependences(),
                               [&](const std::string& member) { return _loadingInnerCallbacks.contains(member); });
}

std::vector<const ABManager::LoadedBundle*> ABManager::InLoadOrder() const {
    std::vector<const LoadedBundle*> bundles;
    for (const auto& [name, loaded] : _loadedBundles) bundles.push_back(&loaded);
    // The table has no order of its own. The pointers stay good while other entries are removed,
    // which DisposeAllBundle() relies on.
    std::ranges::sort(bundles, {}, &LoadedBundle::serial);
    return bundles;
}

void ABManager::AddRelation(const std::string& main, std::vector<std::string> set) {
    if (ABEntity* entity = Entity(main)) {
        Relate(*entity, std::make_shared<const std::vector<std::string>>(std::move(set)));
    } else if (IsVerbose()) {
        Console::Info("AddRelation failed, bundle has release, name = " + main);
    }
}

void ABManager::Relate(ABEntity& main, const DependencySet& set) {
    // The first set that is not empty stays; later calls only add referrers.
    if (main.KRVTGetDependencesCount() == 0) main.KRVTSetDependences(set);
    for (const std::string& name : *set) {
        // A bundle that was its own referrer would count as held for good. Members that are not
        // loaded yet are skipped, and CompleteSet() relates the set again when all are there.
        if (name == main.KRVTGetBundleName()) continue;
        if (ABEntity* member = Entity(name)) member->KRVTAddRefference(main.KRVTGetBundleName());
    }
}

void ABManager::SubLoadingRef(const std::string& name) {
    const auto found = _loadingRefMap.find(name);
    // An entry is erased at zero because IsLoadingRef() tests only whether the name is present. A
    // name that is unknown, as after Clear(), is ignored.
    if (found != _loadingRefMap.end() && --found->second == 0) _loadingRefMap.erase(found);
}

// The frame

void ABManager::Update() {
    // Finished files come first: they leave `_namesInFlight` and so make room in the budget, and
    // requests queued by their callbacks can start in the same frame.
    HandOverFinishedFiles();
    StartQueuedSets();
}

void ABManager::HandOverFinishedFiles() {
    if (std::ranges::none_of(_loadingRequest, &LoadReqItem::IsDone)) return;
    const TimedPart timing(WorkPart::Reading);
    // Callbacks start further loads, so the finished ones leave the list first.
    std::vector<LoadReqItem> finished;
    for (LoadReqItem& item : std::exchange(_loadingRequest, {})) {
        (item.IsDone() ? finished : _loadingRequest).push_back(std::move(item));
    }
    for (LoadReqItem& item : finished) {
        const Handle<Bundle> bundle = item.Take();
        // The name is freed before the callbacks run, so that one of them can release this bundle
        // and have its file loaded again.
        _namesInFlight.erase(item.name);
        CompleteFile(item.name, bundle);
    }
}

void ABManager::StartQueuedSets() {
    // Each set adds one to the count, however many files it needs. With a budget of 10 and 7 files
    // in flight, three sets start and a fourth waits for a later frame.
    for (auto loading = std::ssize(_namesInFlight); !_loadQueue.empty(); ++loading) {
        if (loading >= _maxLoadNumPerFrame) {
            return Console::Info(
                fmt::format("Exeed max load num!! curLoading = {}, MaxLoadNum = {}", loading, _maxLoadNumPerFrame));
        }
        const std::string main = std::move(_loadQueue.front());
        _loadQueue.pop_front();
        const auto pending = _loadingCallbacks.find(main);
        if (pending == _loadingCallbacks.end()) return;
        // Marked before StartSet(), which may complete the set at once and remove this entry.
        pending->second.started = true;
        StartSet(main);
    }
}

// Set loads

void ABManager::StartSet(const std::string& main) {
    const auto load = std::make_shared<SetLoad>(SetLoad{DependenciesOf(main), steady_clock::now()});
    if (IsVerbose()) GameLogger::Log("Begin to load bundle " + main);
    // Taken before any waiting, so that releasing another main bundle cannot unload a member that
    // this set counts on. CompleteSet() gives them back.
    for (const std::string& name : *load->members) AddLoadingRef(name);
    if (!AwaitMissingMembers(load)) CompleteSet(load);
}

/// False when none is missing.
bool ABManager::AwaitMissingMembers(const std::shared_ptr<SetLoad>& load) {
    for (const std::string& name : *load->members) {
        if (Entity(name)) continue;
        // For a set of three with one loaded, this reaches 2. StartFile() only lists the load and
        // never completes it on the spot, so the count cannot drop to zero inside the loop.
        ++load->filesAwaited;
        const auto [waiting, isFirst] = _loadingInnerCallbacks.try_emplace(name);
        waiting->second.push_back(load);
        // Only the first set to wait for a file starts it. The others join the list and share the
        // result.
        if (isFirst) StartFile(name);
    }
    return load->filesAwaited > 0;
}

void ABManager::CompleteSet(const std::shared_ptr<SetLoad>& load) {
    ABEntity* main = Entity(load->Main());
    // A dependency that arrived early may have been released by name since.
    if (main && AwaitMissingMembers(load)) return;
    for (const std::string& name : *load->members) SubLoadingRef(name);
    if (!main) return Console::Warning("Bundle has dispose, name = " + load->Main());

    Relate(*main, load->members);
    // A member that was requested before its own dependencies had arrived could not take hold of them then.
    for (const std::string& name : *load->members) {
        // Every member is present at this point, as the check above found none missing and nothing
        // has been released since.
        ABEntity& member = *Entity(name);
        if (member.KRVTGetBundleRef() > 0 && member.KRVTGetDependences()) Relate(member, member.KRVTGetDependences());
    }
    if (IsVerbose()) {
        GameLogger::Log(fmt::format("Bundle {} loaded in {} ms", load->Main(), MillisecondsSince(load->start)));
    }
    AnswerPending(load->Main());
}

void ABManager::AnswerPending(const std::string& main) {
    // Taken out of the table first, so that a callback that asks for the same bundle does not
    // change the list being walked.
    const auto pending = _loadingCallbacks.extract(main);
    if (!pending) return;
    ABEntity& entity = *Entity(main);
    // All requests are counted before the first is answered. With three of them, a callback that
    // gives its reference back at once leaves 2, and the bundle stays loaded for the others.
    AddReferences(entity, pending.mapped().requests.size());
    const Handle<Bundle> bundle = entity.KRVTGetBundle();
    for (const Request& request : pending.mapped().requests) Guarded([&] { request.answer(bundle.Get()); });
}

// File loads

void ABManager::StartFile(const std::string& name) {
    // Clear() drops the waiting sets but not the files in flight. A set that needs such a file
    // afterwards waits for the load already running.
    if (!_namesInFlight.insert(name).second) return;
    LoadReqItem item{.name = name};
    try {
        if (const GlobalVars& globals = GlobalVars::Instance(); globals.IS_SMALL) {
            const std::string file = ChangeToHashBundleName(name);
            const Handle<CachedBundleLoader> loader = Make<CachedBundleLoader>(name);
            loader->GetBundle(file, globals.SMALL_CNDURL + file);
            item.reqSmall = loader;
        } else {
            item.req.emplace(FileUtil::Instance().GetFullPath(name), name);
        }
    } catch (const Error& error) {
        // The item is listed all the same. With no loader it counts as done, so the next hand-over
        // completes it with no bundle, and the sets that wait for it still finish.
        item.failure = error.what();
    }
    _loadingRequest.push_back(std::move(item));
}

bool ABManager::LoadReqItem::IsDone() const { return reqSmall ? reqSmall->isDone : !req || req->IsDone(); }

Handle<Bundle> ABManager::LoadReqItem::Take() {
    if (reqSmall) return reqSmall->bundle;
    if (req) return req->Take();
    Console::Error(fmt::format("the bundle \"{}\" could not be loaded: {}", name, failure));
    return nullptr;
}

void ABManager::CompleteFile(const std::string& name, const Handle<Bundle>& bundle) {
    // A file that failed gets an entry too, with no bundle in it. Later requests are then answered
    // with none at once, until the entry is released.
    const bool isNew = _loadedBundles.try_emplace(name, LoadedBundle{ABEntity(name, bundle), ++_lastSerial}).second;
    // The bundle that was there first is kept, since others may hold it, and the second copy is
    // unloaded.
    if (!isNew && bundle) bundle->Destroy();

    // The list is removed before the sets complete, because completing one may start a new wait
    // for the same name.
    const auto waiting = _loadingInnerCallbacks.extract(name);
    if (!waiting) return;
    for (const std::shared_ptr<SetLoad>& load : waiting.mapped()) {
        if (--load->filesAwaited == 0) CompleteSet(load);
    }
}

// Releases

void ABManager::DisposeAsset(const std::string& bundle, const std::string&) {
    ABEntity* entity = Entity(bundle);
    if (!entity) return;
    const bool gaveBack = entity->KRVTGetBundleRef() > 0;
    entity->KRVTSubBundleRef();
    // The last holder to leave does not cancel the requests that others still wait for.
    if (gaveBack && _loadingCallbacks.contains(bundle)) return;
    // Going from 2 to 1 leaves the bundle alone; going from 1 to 0 releases it.
    if (entity->KRVTGetBundleRef() == 0) DisposeBundle(bundle);
}

void ABManager::DisposeBundle(const std::string& name, int depth, bool) {
    // Cancelling ends the call: a bundle that is already loaded keeps its references and is not
    // released.
    if (const auto pending = _loadingCallbacks.extract(name)) return Abandon(pending.mapped().requests);
    ABEntity* entity = Entity(name);
    if (!entity) return;
    if (depth == 0) entity->KRVTSetBundleRef(0);
    Release(name);
}

/// Lets go of the bundle's dependencies, and unloads it and them as far as nothing holds them.
void ABManager::Release(const std::string& name) {
    LoadedBundle& loaded = _loadedBundles.at(name);
    // Stops the recursion when bundles need each other. If A and B each list the other, releasing
    // A releases B, which comes back to A and returns here; B is unloaded, and then A.
    if (loaded.releasing) return;
    if (const DependencySet set = loaded.entity.KRVTGetDependences()) {
        loaded.releasing = true;
        for (const std::string& needed : *set) {
            ABEntity* member = needed == name ? nullptr : Entity(needed);
            if (!member) continue;
            member->KRVTRemoveReference(name);
            // A dependency stays while a request or referrer holds it, a set load counts on it, or
            // requests for it are pending.
            if (!member->IsHeld() && !IsLoadingRef(needed) && !_loadingCallbacks.contains(needed)) Release(needed);
        }
        loaded.releasing = false;
    }
    // The entry leaves the table before its assets are unloaded, so lookups no longer find it.
    if (!loaded.entity.IsHeld()) _loadedBundles.extract(name).mapped().entity.Dispose();
}

void ABManager::DisposeAllBundle(bool clearAll) {
    std::vector<Request> ended;
    for (const LoadedBundle* loaded : InLoadOrder()) {
        // A copy, because the entity that owns the name is destroyed in the next statement.
        const std::string name = loaded->entity.KRVTGetBundleName();
        _loadedBundles.extract(name).mapped().entity.Dispose();

        // Their set load will find its main bundle gone, and answer nobody.
        const auto pending = _loadingCallbacks.find(name);
        // Requests still in the queue are kept, and their set loads the files afresh.
        if (pending == _loadingCallbacks.end() || !pending->second.started) continue;
        std::ranges::move(pending->second.requests, std::back_inserter(ended));
        _loadingCallbacks.erase(pending);
    }
    if (clearAll) {
        assetManifest.reset();
        if (manifestBundle) manifestBundle->Destroy();
        Clear();
    }
    // Runs last, so that these callbacks find the tables in their final state and may ask for
    // bundles again.
    Abandon(ended);
}

void ABManager::Clear() {
    _loadQueue.clear();
    _loadingInnerCallbacks.clear();
    _loadingRefMap.clear();
    _loadedBundles.clear();
    _bundleDependencies.clear();
    // The other tables are already empty and this one is swapped out before the first callback, so
    // a request made from a callback is not wiped.
    for (const auto& [name, pending] : std::exchange(_loadingCallbacks, {})) Abandon(pending.requests);
}

}  // namespace marchland
