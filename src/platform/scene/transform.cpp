/*
 * Stores local position, rotation and scale, and works out the world matrix and rotation from them
 * only when needed. Setters mark a transform and its descendants stale; a read that meets a stale
 * one recomputes it from its topmost stale ancestor down. World setters convert their value
 * through the parent and store it as a local one. Siblings form a linked list, which Link() and
 * Unlink() keep in step with the parent pointer.
 */
#include "platform/scene/transform.h"

#include <glm/gtc/matrix_inverse.hpp>

#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_table.h"

namespace marchland {
namespace {

/// How far the matrix stretches along the axes of `rotation`.
Vector3 ScaleAlong(Quaternion rotation, const Matrix4& matrix) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    // Projecting each column on its axis keeps the sign: the column (0, -2, 0) along the axis (0,
    // 1, 0) gives -2, where its length would give 2. The division makes up for an axis that is not
    // quite of unit length.
    const auto stretch = [&](int i) { return glm::dot(axes[i], Vector3(matrix[i])) / glm::dot(axes[i], axes[i]); };
    return {stretch(0), stretch(1), stretch(2)};
}

}  // namespace

void Transform::Describe(TypeTable<Transform>& type) { type.Name("Transform"); }

void Transform::SetLocalRotation(Quaternion rotation) {
    // Unit length is what lets SetRotation() use the conjugate as an inverse.
    _rotation = Normalized(rotation);
    Invalidate();
}

void Transform::SetLocalScale(Vector3 scale) {
    _scale = scale;
    Invalidate();
}

Quaternion Transform::Rotation() const {
    if (!_parent) return _rotation;
    if (_stale) Recompute();
    return _worldRotation;
}

Vector3 Transform::WorldScale() const { return _parent ? ScaleAlong(Rotation(), LocalToWorld()) : _scale; }

void Transform::SetPosition(Vector3 position) {
    const Vector3 local = _parent ? TransformPoint(_parent->WorldToLocal(), position) : position;
    // Under a parent of scale 0 no local position leads anywhere.
    if (!_parent || IsFinite(local)) SetLocalPosition(local);
}

void Transform::SetRotation(Quaternion rotation) {
    // Takes the parent's rotation out: under a parent turned by 90 degrees, a wanted 120 about the
    // same axis is stored as 30.
    SetLocalRotation(_parent ? glm::conjugate(_parent->Rotation()) * rotation : rotation);
}

void Transform::Translate(Vector3 offset, Space space) {
    SetPosition(Position() + (space == Space::Self ? Rotation() * offset : offset));
}

void Transform::Rotate(Vector3 degrees, Space space) {
    if (space == Space::Self) {
        // A factor on the right turns about the transform's own axes, one on the left, as below,
        // about the world's.
        SetLocalRotation(_rotation * FromEuler(degrees));
    } else {
        SetRotation(FromEuler(degrees) * Rotation());
    }
}

void Transform::LookAt(Vector3 point) {
    const Vector3 direction = Normalized(point - Position());
    if (direction != Vector3()) SetRotation(LookRotation(direction));
}

Matrix4 Transform::WorldToLocal() const { return glm::affineInverse(LocalToWorld()); }

void Transform::InvalidateTree() {
    _stale = true;
    for (Transform* below = _children.first; below;) {
        // A transform that was stale already has only stale descendants, so the walk steps over
        // its subtree.
        below = std::exchange(below->_stale, true) ? below->NextOutside(*this) : below->NextWithin(*this);
    }
}

void Transform::Recompute() const {
    const auto refresh = [](const Transform& transform) {
        const Transform* parent = transform._parent;
        const Matrix4 local = Compose(transform._position, transform._rotation, transform._scale);
        transform._localToWorld = parent ? parent->_localToWorld * local : local;
        transform._worldRotation = parent ? parent->_worldRotation * transform._rotation : transform._rotation;
        transform._stale = false;
    };
    // Not by recursion: a script may build a hierarchy of any depth. The list is kept only for its storage.
    static std::vector<const Transform*> staleAncestors;
    // The climb may stop at the first fresh ancestor, since nothing above a fresh transform is
    // stale. Refreshing from the back of the list then brings each parent up to date before its
    // child multiplies by it.
    for (const Transform* above = _parent; above && above->_stale; above = above->_parent) {
        staleAncestors.push_back(above);
    }
    for (; !staleAncestors.empty(); staleAncestors.pop_back()) refresh(*staleAncestors.back());
    refresh(*this);
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    SceneObject& object = GetSceneObject();
    if (object._ending || parent == _parent) return;
    // Comes before any change, so that a refusal leaves the hierarchy as it was.
    if (parent) CheckAsParent(*parent);

    if (keepWorldPose) {
        const Matrix4 world = LocalToWorld();
        const Quaternion rotation = Rotation();
        Relink(parent);
        SetPosition(TranslationOf(world));
        SetRotation(rotation);
        // Comes last, as it measures along the new local rotation. A world scale of 6 under a
        // parent of scale 2 gives 3; under one of scale 0 the result is not finite, and the local
        // scale stays.
        const Vector3 scale = ScaleAlong(_rotation, parent ? parent->WorldToLocal() * world : world);
        if (IsFinite(scale)) SetLocalScale(scale);
    } else {
        Relink(parent);
    }
    object.RefreshActivity();
}

void Transform::Relink(Transform* parent) {
    Unlink();
    Link(parent);
    Invalidate();
}

void Transform::CheckAsParent(const Transform& parent) const {
    const auto refuse = [&](const char* reason) {
        Fail("cannot put \"{}\" under \"{}\": {}", GetSceneObject().name, parent.GetSceneObject().name, reason);
    };
    if (parent.GetSceneObject()._ending) refuse("that is being destroyed");
    if (parent.GetSceneObject().IsTemplate() != GetSceneObject().IsTemplate()) refuse("only one is a template");
    // A leaf can be nobody's ancestor, which spares most calls the climb.
    for (const Transform* above = &parent; above; above = _children.first ? above->_parent : nullptr) {
        if (above == this) refuse("it would be its own ancestor");
    }
}

// Expects a transform that is in no list. A template without a parent joins none, and its
// `_siblings` stays null.
void Transform::Link(Transform* parent) {
    _parent = parent;
    if (parent) {
        _siblings = &parent->_children;
    } else if (!GetSceneObject().IsTemplate()) {
        _siblings = &Service<Scene>()._roots;
    }
    if (_siblings) _siblings->Append(*this);
}

void Transform::Unlink() {
    if (Siblings* siblings = std::exchange(_siblings, nullptr)) siblings->Remove(*this);
    _parent = nullptr;
}

Transform& Transform::GetChild(int index) const {
    if (index < 0 || index >= _children.count) {
        Fail("\"{}\" has {} children, and not the one asked for", GetSceneObject().name, _children.count);
    }
    // The cursor stays at the child last asked for: from child 5, child 6 is one step on and child
    // 3 two steps back.
    if (!_children.cursor) {
        _children.cursor = _children.first;
        _children.cursorIndex = 0;
    }
    for (; _children.cursorIndex < index; ++_children.cursorIndex) _children.cursor = _children.cursor->_next;
    for (; _children.cursorIndex > index; --_children.cursorIndex) _children.cursor = _children.cursor->_previous;
    return *_children.cursor;
}

std::vector<Transform*> Transform::Children() const { return _children.Copy(); }

Transform* Transform::Find(std::string_view path) const {
    const Transform* parent = this;
    Transform* found = nullptr;
    for (const std::string_view name : Split(path, '/')) {
        // Takes the first child of that name and does not return for another: of two siblings
        // named "Keep", only the first is searched for "Gate".
        for (found = parent->_children.first; found && found->GetSceneObject().name != name;) found = found->_next;
        if (!found) break;
        parent = found;
    }
    return found;
}

Transform* Transform::NextWithin(const Transform& root) const {
    return _children.first ? _children.first : NextOutside(root);
}

Transform* Transform::NextOutside(const Transform& root) const {
    // Stops at `root`, so that the walk does not run on into the siblings of `root`. The transform
    // must be `root` or lie below it, or the climb would pass the top of the hierarchy.
    for (const Transform* above = this; above != &root; above = above->_parent) {
        if (above->_next) return above->_next;
    }
    return nullptr;
}

void Transform::Destroy() { Fail("the transform of \"{}\" goes only with its object", GetSceneObject().name); }

void Transform::Teardown() {
    // Only DestroyNow() can bring a transform here ahead of its object, which cannot live without it.
    GetSceneObject().DestroyNow();
    Component::Teardown();
}

// Relies on `_next` being null, as Remove() leaves it. The cursor stays valid, since earlier
// members keep their indices.
void Transform::Siblings::Append(Transform& member) {
    member._previous = last;
    (last ? last->_next : first) = &member;
    last = &member;
    ++count;
}

void Transform::Siblings::Remove(Transform& member) {
    (member._previous ? member._previous->_next : first) = member._next;
    (member._next ? member._next->_previous : last) = member._previous;
    // The cursor may point at this very member, or its index may have shifted, so GetChild() has
    // to start again from the first.
    member._previous = member._next = cursor = nullptr;
    --count;
}

std::vector<Transform*> Transform::Siblings::Copy() const {
    std::vector<Transform*> members;
    members.reserve(count);
    for (Transform* member = first; member; member = member->_next) members.push_back(member);
    return members;
}

}  // namespace marchland
