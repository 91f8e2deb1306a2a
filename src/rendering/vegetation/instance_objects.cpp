#include "rendering/vegetation/instance_objects.h"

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
    for (const Matrix4& matrix : draw.matrices) {
        const BigObjKey key{matrix, meshId};
        auto [entry, isNew] = _drawn.try_emplace(key);
        if (!isNew) continue;
        Handle<SceneObject>& object = entry.value();
        if (auto last = _lastFrameBigStaticObjs.find(key); last != _lastFrameBigStaticObjs.end()) {
            object = std::move(last.value());
            // Looking at every object would cost more than all the rest of the update.
            if (!_disturbed) continue;
        }
        if (!object) object = &Place(key, draw);
        if (object->IsActive()) continue;
        ApplyCasting(*object, draw);
        object->SetActive(true);
    }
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
    for (const auto& [key, object] : _lastFrameBigStaticObjs) {
        if (object) Hide(key.meshId, *object);
    }
    _lastFrameBigStaticObjs.swap(_drawn);
    _drawn.clear();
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
    for (const auto& [key, object] : _lastFrameBigStaticObjs) {
        if (object) visit(key.meshId, *object);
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
