#include "rendering/vegetation/instance_objects.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/graphics/material.h"
#include "platform/graphics/mesh.h"
#include "platform/graphics/renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_table.h"

namespace marchland {
namespace {

constexpr const char* ROOT_NAME = "StaticObjs";
constexpr int HIDDEN_LAYER = 3;
const ValueId RECEIVE_SHADOWS("_ReceiveShadows");

SceneObject& FindOrMakeChild(Transform& parent, const std::string& name) {
    const Transform* found = parent.Find(name);
    return found ? found->GetSceneObject() : SceneObject::New(name, &parent);
}

void DestroyChildren(const Handle<SceneObject>& parent) {
    if (!parent) return;
    for (const Transform* child : parent->GetTransform().Children()) child->GetSceneObject().DestroyNow();
}

/// False once the bundle that its mesh or material came from has been unloaded.
bool IsIntact(const SceneObject& object) {
    const auto* filter = object.GetComponent<MeshFilter>();
    const auto* renderer = object.GetComponent<MeshRenderer>();
    return filter && filter->mesh && renderer && !renderer->materials.empty() && renderer->materials.front();
}

/// At the world's origin, unturned and unscaled, as the roots are unless a script moves them.
bool StandsAtTheOrigin(const Transform& transform) {
    return transform.Rotation() == Quaternion() && transform.LocalToWorld() == Matrix4(1);
}

bool SameMatrix(const Matrix4& a, const Matrix4& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The fetches below are inlined by force: the compiler sees no effect in a function that only fetches memory, and
// drops the calls of one that it has not inlined.

/// Asks for the memory of an object of that size, where it is not in the cache already.
[[gnu::always_inline]] inline void Fetch(const void* start, std::size_t size) {
    const auto* bytes = static_cast<const char*>(start);
    for (std::size_t offset = 0; offset < size; offset += 64) __builtin_prefetch(bytes + offset);
}

/// Taking back a hidden object follows a chain through memory that has gone cold since it was hidden: its handle's
/// anchor, the object, its list of components, the components. The links are fetched for the objects a few places
/// further along the queue, the first link farthest and each next one two places nearer, so that by the time an
/// object comes to the front all of it has arrived: the waits overlap instead of following one another. Nothing else
/// changes, and what is gone is passed over.
[[gnu::always_inline]] inline void FetchAhead(const std::deque<Handle<SceneObject>>& queue) {
    const std::size_t count = queue.size();
    if (count > 8) __builtin_prefetch(queue[8].Identity());
    if (count > 6) {
        if (const SceneObject* object = queue[6].Get()) Fetch(object, sizeof(SceneObject));
    }
    if (count > 4) {
        if (const SceneObject* object = queue[4].Get()) __builtin_prefetch(object->Components().data());
    }
    if (count > 2) {
        if (const SceneObject* object = queue[2].Get()) {
            Fetch(&object->GetTransform(), sizeof(Transform));
            for (const Component* component : object->Components()) Fetch(component, 128);
        }
    }
}

/// How many keys ahead a bucket is fetched: far enough for memory to answer in time, near enough for the bucket to
/// be in the cache still when its key comes.
constexpr std::size_t KEYS_AHEAD = 8;

}  // namespace

thread_local InstanceObjects::Buckets* InstanceObjects::growing = nullptr;

// The table's count of buckets is a power of two, and the search for a key starts at the bucket that the low bits of
// its hash name. Were that to change, the fetch would be wasted, and nothing else.
inline void InstanceObjects::FetchBucket(const Buckets& buckets, std::size_t hash) {
    if (buckets.count == 0 || (buckets.count & (buckets.count - 1)) != 0) return;
    __builtin_prefetch(static_cast<const Bucket*>(buckets.data) + (hash & (buckets.count - 1)));
}

void InstanceObjects::OpenRoots() {
    if (!HasRoots()) FindOrMakeRoots();
    _bigStaticObjActiveRootGo->SetActive(true);
    _bigStaticObjUnActiveRootGo->SetActive(true);
}

void InstanceObjects::FindOrMakeRoots() {
    _disturbed = true;
    SceneObject* root = Service<Scene>().Find(ROOT_NAME);
    if (!root) {
        root = &SceneObject::New(ROOT_NAME);
        root->KeepAcrossScenes();
    }
    _bigStaticObjActiveRootGo = &FindOrMakeChild(root->GetTransform(), _prefix + "_active");
    _bigStaticObjUnActiveRootGo = &FindOrMakeChild(root->GetTransform(), _prefix + "_unactive");
}

void InstanceObjects::CloseRoots() {
    DestroyHidden();
    if (_bigStaticObjActiveRootGo) _bigStaticObjActiveRootGo->SetActive(false);
    if (_bigStaticObjUnActiveRootGo) _bigStaticObjUnActiveRootGo->SetActive(false);
}

void InstanceObjects::Show(std::size_t slot, int meshId, const Draw& draw, std::uint64_t stamp) {
    if (slot >= _shownBatches.size()) _shownBatches.resize(slot + 1);
    ShownBatch& last = _shownBatches[slot];
    last.shown = true;
    const std::span<const Matrix4> now = draw.matrices;
    const bool sameStamp = stamp != 0 && std::exchange(last.stamp, 0) == stamp;
    if (_disturbed || last.meshId != meshId) {
        // Looking at every object would cost more than all the rest of the update, so only a disturbance makes it.
        Uncount(last.meshId, last.matrices);
        last.matrices.clear();
        last.meshId = meshId;
    } else if (sameStamp || (now.size() == last.matrices.size() &&
                             std::memcmp(now.data(), last.matrices.data(), now.size_bytes()) == 0)) {
        // Most batches stay as they were when a tile comes or goes.
        last.stamp = stamp;
        return;
    }

    // A batch changes by runs cut out of it and matrices added at its end, so a walk along both lists that takes a
    // mismatch for a matrix that left finds everything that stayed. Any other change costs no more than starting over.
    std::vector<Matrix4>& held = _heldScratch;
    held.clear();
    // At most what the batch holds now, and what is left of what it held.
    held.reserve(std::max(now.size(), last.matrices.size()));
    std::size_t old = 0, next = 0;
    // What was counted is what the batch holds, also when a failure ends the counting, so that the two stay in step.
    struct KeepInStep {
        ~KeepInStep() {
            held.insert(held.end(), last.matrices.begin() + static_cast<std::ptrdiff_t>(old), last.matrices.end());
            last.matrices.swap(held);
        }
        std::vector<Matrix4>& held;
        ShownBatch& last;
        const std::size_t& old;
    } keep{held, last, old};
    for (; old < last.matrices.size() && next < now.size(); ++old) {
        if (!SameMatrix(last.matrices[old], now[next])) {
            Uncount(meshId, std::span(&last.matrices[old], 1));
            continue;
        }
        held.push_back(now[next++]);
    }
    Uncount(meshId, std::span(last.matrices).subspan(old));
    old = last.matrices.size();
    for (; next < now.size(); ++next) {
        if (next + KEYS_AHEAD < now.size()) {
            FetchBucket(_buckets, std::hash<BigObjKey>{}({now[next + KEYS_AHEAD], meshId}));
        }
        Count({now[next], meshId}, draw);
        held.push_back(now[next]);
    }
    // Only once all of it is counted: after a failure the batch is looked at afresh.
    last.stamp = stamp;
}

void InstanceObjects::Uncount(int meshId, std::span<const Matrix4> matrices) {
    // The hashes of the keys ahead, whose buckets have been asked for.
    std::array<std::size_t, KEYS_AHEAD> ahead{};
    const auto hashAhead = [&](std::size_t i) {
        const std::size_t hash = std::hash<BigObjKey>{}({matrices[i], meshId});
        FetchBucket(_buckets, hash);
        ahead[i % KEYS_AHEAD] = hash;
    };
    for (std::size_t i = 0; i < std::min(KEYS_AHEAD, matrices.size()); ++i) hashAhead(i);
    for (std::size_t i = 0; i < matrices.size(); ++i) {
        const BigObjKey key{matrices[i], meshId};
        const std::size_t hash = ahead[i % KEYS_AHEAD];
        if (i + KEYS_AHEAD < matrices.size()) hashAhead(i + KEYS_AHEAD);
        auto shown = _lastFrameBigStaticObjs.find(key, hash);
        if (shown == _lastFrameBigStaticObjs.end()) continue;
        if (--shown.value().count == 0) _uncounted.push_back({key, hash});
    }
}

void InstanceObjects::Count(const BigObjKey& key, const Draw& draw) {
    auto [entry, isNew] = [&] {
        const struct Growing {
            explicit Growing(Buckets* buckets) { growing = buckets; }
            ~Growing() { growing = nullptr; }
        } noting(&_buckets);
        return _lastFrameBigStaticObjs.try_emplace(key);
    }();
    Shown& shown = entry.value();
    if (isNew || _disturbed) {
        try {
            if (!shown.object) shown.object = &Place(key, draw);
            if (!shown.object->IsActive()) {
                ApplyCasting(*shown.object, draw);
                shown.object->SetActive(true);
            }
        } catch (...) {
            // A key that a failure leaves at nothing goes at the end of the update, like one that left.
            if (shown.count == 0) _uncounted.push_back({key, std::hash<BigObjKey>{}(key)});
            throw;
        }
    }
    ++shown.count;
}

SceneObject& InstanceObjects::Place(const BigObjKey& key, const Draw& draw) {
    SceneObject* hidden = TakeHidden(key.meshId);
    SceneObject& object = hidden ? *hidden : NewObject(draw);
    Transform& transform = object.GetTransform();
    if (StandsAtTheOrigin(_bigStaticObjActiveRootGo->GetTransform())) {
        // Then the world's values are the local ones, and nothing needs the root's inverse.
        transform.SetLocalPosition(TranslationOf(key.matrix));
        transform.SetLocalRotation(RotationOf(key.matrix));
    } else {
        transform.SetPosition(TranslationOf(key.matrix));
        transform.SetRotation(RotationOf(key.matrix));
    }
    transform.SetLocalScale(ScaleOf(key.matrix));
    return object;
}

SceneObject* InstanceObjects::TakeHidden(int meshId) {
    for (auto& queue = _bigStaticObjsPool[meshId]; !queue.empty();) {
        FetchAhead(queue);
        SceneObject* object = queue.front().Get();
        queue.pop_front();
        if (!object) continue;
        if (IsIntact(*object)) {
            object->GetTransform().SetParent(&_bigStaticObjActiveRootGo->GetTransform(), false);
            return object;
        }
        object->DestroyNow();
    }
    return nullptr;
}

// It starts switched off, like one out of the pool.
SceneObject& InstanceObjects::NewObject(const Draw& draw) {
    draw.material->values.Set(RECEIVE_SHADOWS, 1.0f);
    SceneObject& object = SceneObject::NewInactive(draw.mesh->name, &_bigStaticObjActiveRootGo->GetTransform());
    object.AddComponent<MeshRenderer>().materials = {draw.material};
    object.AddComponent<MeshFilter>().mesh = draw.mesh;
    object.SetSwitchOffListener(this);
    return object;
}

void InstanceObjects::HideTheRest() {
    for (ShownBatch& batch : _shownBatches) {
        if (!std::exchange(batch.shown, false)) {
            Uncount(batch.meshId, batch.matrices);
            batch.matrices.clear();
            batch.stamp = 0;
        }
    }
    for (const auto& [key, hash] : _uncounted) {
        const auto shown = _lastFrameBigStaticObjs.find(key, hash);
        if (shown == _lastFrameBigStaticObjs.end() || shown->second.count > 0) continue;
        if (SceneObject* object = shown->second.object.Get()) Hide(key.meshId, *object);
        _lastFrameBigStaticObjs.unordered_erase(key, hash);
    }
    _uncounted.clear();
    _disturbed = false;
}

void InstanceObjects::Hide(int meshId, SceneObject& object) {
    if (!_bigStaticObjUnActiveRootGo) return object.DestroyNow();
    object.SetActive(false);
    object.GetTransform().SetParent(&_bigStaticObjUnActiveRootGo->GetTransform(), false);
    object.SetLayer(HIDDEN_LAYER);
    _bigStaticObjsPool[meshId].push_back(&object);
}

// What the update itself switches off, it also sets right at its end.
void InstanceObjects::SwitchedOff(SceneObject&) { _disturbed = true; }

void InstanceObjects::ForEachShown(const std::function<void(int, SceneObject&)>& visit) const {
    for (const auto& [key, shown] : _lastFrameBigStaticObjs) {
        if (shown.object) visit(key.meshId, *shown.object);
    }
}

void InstanceObjects::ApplyCasting(SceneObject& object, const Draw& draw) {
    object.SetLayer(draw.layer);
    object.RequireComponent<MeshRenderer>().casting = draw.casting;
}

void InstanceObjects::DestroyHidden() {
    DestroyChildren(_bigStaticObjUnActiveRootGo);
    _bigStaticObjsPool.clear();
}

void InstanceObjects::DestroyShown() { DestroyChildren(_bigStaticObjActiveRootGo); }

}  // namespace marchland
