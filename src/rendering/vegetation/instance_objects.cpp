#include "rendering/vegetation/instance_objects.h"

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

/// Puts what was counted among what a batch held, also when a failure ends the counting, so that the two stay in step.
struct KeepCounted {
    KeepCounted(std::vector<Matrix4>& into, std::size_t place, std::span<const Matrix4> matrices)
        : matrices(into), at(place), added(matrices) {}
    KeepCounted(const KeepCounted&) = delete;
    KeepCounted& operator=(const KeepCounted&) = delete;
    ~KeepCounted() {
        const auto from = added.begin();
        matrices.insert(matrices.begin() + static_cast<std::ptrdiff_t>(at), from,
                        from + static_cast<std::ptrdiff_t>(counted));
    }

    std::vector<Matrix4>& matrices;
    std::size_t at;
    std::span<const Matrix4> added;
    std::size_t counted = 0;
};

}  // namespace

void PooledInstance::Describe(TypeTable<PooledInstance>& type) { type.Name("PooledInstance"); }

void PooledInstance::OnDisable() {
    if (_owner) _owner->_disturbed = true;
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

void InstanceObjects::Show(int meshId, const Draw& draw) {
    if (_nextBatch == _shownBatches.size()) _shownBatches.emplace_back();
    ShownBatch& last = _shownBatches[_nextBatch++];
    const std::span<const Matrix4> now = draw.matrices;

    // Looking at every object would cost more than all the rest of the update, so only a disturbance makes it.
    std::size_t same = 0, sameAtEnd = 0;
    if (!_disturbed && last.meshId == meshId) {
        const auto equal = [](const Matrix4& a, const Matrix4& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
        const std::size_t shorter = std::min(last.matrices.size(), now.size());
        while (same < shorter && equal(last.matrices[same], now[same])) ++same;
        while (sameAtEnd < shorter - same &&
               equal(last.matrices[last.matrices.size() - 1 - sameAtEnd], now[now.size() - 1 - sameAtEnd])) {
            ++sameAtEnd;
        }
    }
    const std::size_t lastEnd = last.matrices.size() - sameAtEnd;
    Uncount(last.meshId, std::span(last.matrices).subspan(same, lastEnd - same));
    last.matrices.erase(last.matrices.begin() + static_cast<std::ptrdiff_t>(same),
                        last.matrices.begin() + static_cast<std::ptrdiff_t>(lastEnd));
    last.meshId = meshId;

    const std::span<const Matrix4> added = now.subspan(same, now.size() - same - sameAtEnd);
    KeepCounted kept(last.matrices, same, added);
    for (const Matrix4& matrix : added) {
        Count({matrix, meshId}, draw);
        ++kept.counted;
    }
}

void InstanceObjects::Uncount(int meshId, std::span<const Matrix4> matrices) {
    for (const Matrix4& matrix : matrices) {
        const BigObjKey key{matrix, meshId};
        auto shown = _lastFrameBigStaticObjs.find(key);
        if (shown == _lastFrameBigStaticObjs.end()) continue;
        if (--shown.value().count == 0) _uncounted.push_back(key);
    }
}

void InstanceObjects::Count(const BigObjKey& key, const Draw& draw) {
    auto [entry, isNew] = _lastFrameBigStaticObjs.try_emplace(key);
    Shown& shown = entry.value();
    if (isNew) _uncounted.push_back(key);
    if (isNew || _disturbed) {
        if (!shown.object) shown.object = &Place(key, draw);
        if (!shown.object->IsActive()) {
            ApplyCasting(*shown.object, draw);
            shown.object->SetActive(true);
        }
    }
    ++shown.count;
}

SceneObject& InstanceObjects::Place(const BigObjKey& key, const Draw& draw) {
    SceneObject* hidden = TakeHidden(key.meshId);
    SceneObject& object = hidden ? *hidden : NewObject(draw);
    Transform& transform = object.GetTransform();
    transform.SetPosition(TranslationOf(key.matrix));
    transform.SetRotation(RotationOf(key.matrix));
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
    SceneObject& object = SceneObject::New(draw.mesh->name, &_bigStaticObjActiveRootGo->GetTransform());
    object.SetActive(false);
    object.AddComponent<MeshRenderer>().materials = {draw.material};
    object.AddComponent<MeshFilter>().mesh = draw.mesh;
    object.AddComponent<PooledInstance>()._owner = this;
    return object;
}

void InstanceObjects::HideTheRest() {
    for (std::size_t i = _nextBatch; i < _shownBatches.size(); ++i) {
        Uncount(_shownBatches[i].meshId, _shownBatches[i].matrices);
        _shownBatches[i].matrices.clear();
    }
    _nextBatch = 0;
    for (const BigObjKey& key : _uncounted) {
        const auto shown = _lastFrameBigStaticObjs.find(key);
        if (shown == _lastFrameBigStaticObjs.end() || shown->second.count > 0) continue;
        if (SceneObject* object = shown->second.object.Get()) Hide(key.meshId, *object);
        _lastFrameBigStaticObjs.unordered_erase(shown);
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
