#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <type_traits>
#include <unordered_map>

#include <tsl/ordered_map.h>

#include "platform/graphics/drawable.h"
#include "platform/scene/scene_object.h"
#include "rendering/vegetation/big_obj_key.h"

namespace marchland {

/// Shows instances as scene objects, one for each transform and mesh, and keeps those that leave the view for reuse.
/// They hang under "StaticObjs/<prefix>_active" and "StaticObjs/<prefix>_unactive", which survive scene loads.
///
/// An update is Show() for all that is to be seen, batch by batch, and then HideTheRest().
/// It costs what changed: of a batch, only the matrices that left it since last time and those that joined it are
/// looked up.
class InstanceObjects final : public SwitchOffListener {
public:
    explicit InstanceObjects(std::string prefix) : _prefix(std::move(prefix)) {}

    /// Finds or makes the two roots, unless it has them, and switches them on.
    void OpenRoots();
    /// Destroys the hidden objects and switches the roots off. The shown objects come back with OpenRoots().
    void CloseRoots();
    bool HasRoots() const { return _bigStaticObjActiveRootGo && _bigStaticObjUnActiveRootGo; }

    /// Needs the roots. An object that is shown already stays as it is. The slot names the batch, the same one from one
    /// update to the next: what a slot held last time and holds no longer is what changed. A batch that comes with the
    /// stamp that it had last time is taken to be unchanged; 0 stamps nothing.
    void Show(std::size_t slot, int meshId, const Draw& draw, std::uint64_t stamp = 0);
    void HideTheRest();
    /// Whether something else has switched off or destroyed a shown object since the last update.
    bool WasDisturbed() const { return _disturbed; }

    void ForEachShown(const std::function<void(int meshId, SceneObject& object)>& visit) const;
    /// Gives an object the draw's layer and cast mode.
    static void ApplyCasting(SceneObject& object, const Draw& draw);

    void DestroyHidden();
    void DestroyShown();

private:
    /// An object, and how many matrices of the batches stand for it.
    struct Shown {
        Handle<SceneObject> object;
        int count = 0;
    };
    /// Where the table of shown objects keeps its buckets. A column of tiles brings thousands of new keys, each of
    /// which lands in a bucket far from the last, so the bucket of a key that comes soon is fetched ahead.
    struct Buckets {
        const void* data = nullptr;
        std::size_t count = 0;
    };
    using Bucket = tsl::detail_ordered_hash::bucket_entry<std::uint_least32_t>;
    /// Block memory that notes where the table puts its array of buckets. When the table grows it makes the new
    /// array with an allocator of its own making, which notes into the table that is growing.
    template <class T>
    struct NotingAllocator : BlockAllocator<T> {
        using value_type = T;

        NotingAllocator() noexcept : buckets(growing) {}
        explicit NotingAllocator(Buckets* buckets) noexcept : buckets(buckets) {}
        template <class U>
        NotingAllocator(const NotingAllocator<U>& other) noexcept : buckets(other.buckets) {}

        T* allocate(std::size_t count) {
            T* memory = BlockAllocator<T>::allocate(count);
            if constexpr (std::is_same_v<T, Bucket>) {
                if (buckets) *buckets = {memory, count};
            }
            return memory;
        }
        void deallocate(T* memory, std::size_t count) noexcept {
            if constexpr (std::is_same_v<T, Bucket>) {
                if (buckets && buckets->data == memory) *buckets = {};
            }
            BlockAllocator<T>::deallocate(memory, count);
        }
        template <class U>
        bool operator==(const NotingAllocator<U>&) const noexcept {
            return true;
        }

        Buckets* buckets;
    };
    using ShownEntry = std::pair<BigObjKey, Shown>;
    /// In one block of memory, which keeps its size from one update to the next.
    using ShownObjects =
        tsl::ordered_map<BigObjKey, Shown, std::hash<BigObjKey>, std::equal_to<>, NotingAllocator<ShownEntry>,
                         std::vector<ShownEntry, NotingAllocator<ShownEntry>>>;
    /// What a batch held when it was last shown.
    struct ShownBatch {
        int meshId = 0;
        std::vector<Matrix4> matrices;
        /// The batch's stamp when those were shown, or 0.
        std::uint64_t stamp = 0;
        /// In the update in progress.
        bool shown = false;
    };

    void FindOrMakeRoots();
    /// Asks for the bucket where the search for a key of that hash starts, unless it is in the cache. Inlined by force,
    /// as the compiler sees no effect in a call that only fetches memory, and may drop it.
    [[gnu::always_inline]] static void FetchBucket(const Buckets& buckets, std::size_t hash);
    void Uncount(int meshId, std::span<const Matrix4> matrices);
    void Count(const BigObjKey& key, const Draw& draw);
    SceneObject& Place(const BigObjKey& key, const Draw& draw);
    SceneObject* TakeHidden(int meshId);
    SceneObject& NewObject(const Draw& draw);
    void Hide(int meshId, SceneObject& object);
    void SwitchedOff(SceneObject& object) override;

    std::string _prefix;
    Handle<SceneObject> _bigStaticObjActiveRootGo;
    Handle<SceneObject> _bigStaticObjUnActiveRootGo;
    /// The buckets of the table that grows on this thread now, if any.
    static thread_local Buckets* growing;
    Buckets _buckets;
    ShownObjects _lastFrameBigStaticObjs{ShownObjects::size_type{0}, std::hash<BigObjKey>(), std::equal_to<>(),
                                         NotingAllocator<ShownEntry>(&_buckets)};
    /// By slot.
    std::vector<ShownBatch> _shownBatches;
    /// Where Show() gathers what a batch holds now, kept for its storage.
    std::vector<Matrix4> _heldScratch;
    /// The keys that the update in progress has counted down to nothing, or tried to place, with their hashes. Those
    /// that stay at nothing are hidden at its end.
    std::vector<std::pair<BigObjKey, std::size_t>> _uncounted;
    /// By mesh id, the longest hidden first.
    std::unordered_map<int, std::deque<Handle<SceneObject>>> _bigStaticObjsPool;
    bool _disturbed = false;
};

}  // namespace marchland
