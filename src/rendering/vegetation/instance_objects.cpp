#include "rendering/vegetation/instance_objects.h"

#include <algorithm>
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

}  // namespace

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
    if (_disturbed || last.meshId != meshId) {
        // Looking at every object would cost more than all the rest of the update, so only a disturbance makes it.
        Uncount(last.meshId, last.matrices);
        last.matrices.clear();
        last.meshId = meshId;
    } else if ((stamp != 0 && stamp == last.stamp) ||
               (now.size() == last.matrices.size() &&
                std::memcmp(now.data(), last.matrices.data(), now.size_bytes()) == 0)) {
        // Most batches stay as they were when a tile comes or goes.
        last.stamp = stamp;
        return;
    }
    // Until all of it is counted: after a failure the batch is looked at afresh.
    last.stamp = 0;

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
        Count({now[next], meshId}, draw);
        held.push_back(now[next]);
    }
    last.stamp = stamp;
}

void InstanceObjects::Uncount(int meshId, std::span<const Matrix4> matrices) {
    for (const Matrix4& matrix : matrices) {
        const BigObjKey key{matrix, meshId};
        const std::size_t hash = std::hash<BigObjKey>{}(key);
        auto shown = _lastFrameBigStaticObjs.find(key, hash);
        if (shown == _lastFrameBigStaticObjs.end()) continue;
        if (--shown.value().count == 0) _uncounted.push_back({key, hash});
    }
}

void InstanceObjects::Count(const BigObjKey& key, const Draw& draw) {
    auto [entry, isNew] = _lastFrameBigStaticObjs.try_emplace(key);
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
