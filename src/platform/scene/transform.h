#pragma once

#include <vector>

#include "platform/math/matrix.h"
#include "platform/scene/component.h"

namespace marchland {

enum class Space { World = 0, Self = 1 };

/// The place of a scene object in space and in the hierarchy. Every object has one, for life.
/// "Local" values are relative to the parent; all others are in the world. Angles are Euler angles in degrees.
class Transform final : public Component {
public:
    static void Describe(TypeTable<Transform>& type);

    Vector3 LocalPosition() const { return _position; }
    Quaternion LocalRotation() const { return _rotation; }
    Vector3 LocalAngles() const { return ToEuler(_rotation); }
    Vector3 LocalScale() const { return _scale; }
    void SetLocalPosition(Vector3 position) {
        _position = position;
        Invalidate();
    }
    void SetLocalRotation(Quaternion rotation);
    void SetLocalAngles(Vector3 degrees) { SetLocalRotation(FromEuler(degrees)); }
    void SetLocalScale(Vector3 scale);

    Vector3 Position() const { return _parent ? TranslationOf(LocalToWorld()) : _position; }
    Quaternion Rotation() const;
    Vector3 Angles() const { return ToEuler(Rotation()); }
    /// Exact unless a rotated parent is scaled unevenly.
    Vector3 WorldScale() const;
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);
    void SetAngles(Vector3 degrees) { SetRotation(FromEuler(degrees)); }

    Vector3 Right() const { return Rotation() * WORLD_RIGHT; }
    Vector3 Up() const { return Rotation() * WORLD_UP; }
    Vector3 Forward() const { return Rotation() * WORLD_FORWARD; }

    /// Moves by world units, along the world's axes or the transform's own.
    void Translate(Vector3 offset, Space space);
    void Rotate(Vector3 degrees, Space space);
    /// Turns the forward axis to the point. Does nothing when it stands on the point.
    void LookAt(Vector3 point);

    /// Cached until the transform or an ancestor changes.
    const Matrix4& LocalToWorld() const {
        if (_stale) Recompute();
        return _localToWorld;
    }
    Matrix4 WorldToLocal() const;

    /// None at the scene's root.
    Transform* Parent() const { return _parent; }
    /// Becomes the last child of `parent`, or a root for none. An Error when that would make a circle, or join a
    /// template with the scene. Does nothing to an object that is being destroyed.
    void SetParent(Transform* parent, bool keepWorldPose = true);

    int ChildCount() const { return _children.count; }
    /// Counted from 0; an Error out of range. Asking for them in order takes constant time each.
    Transform& GetChild(int index) const;
    /// A copy of the list, so it may be walked while the hierarchy changes.
    std::vector<Transform*> Children() const;
    /// The descendant at a path of names such as "Keep/Gate", active or not; else none.
    Transform* Find(std::string_view path) const;
    /// The transform after this one in a depth-first walk of `root`, parents before children; none at its end.
    Transform* NextWithin(const Transform& root) const;

    /// An Error: a transform goes only with its object.
    void Destroy() override;

private:
    friend class Scene;
    friend class SceneObject;

    /// The children of a transform, or the roots of the scene: linked, so that leaving takes constant time.
    struct Siblings {
        void Append(Transform& member);
        void Remove(Transform& member);
        std::vector<Transform*> Copy() const;

        Transform* first = nullptr;
        Transform* last = nullptr;
        int count = 0;
        mutable Transform* cursor = nullptr;
        mutable int cursorIndex = 0;
    };

    void Invalidate() {
        if (!_stale) InvalidateTree();
    }
    void InvalidateTree();
    void Recompute() const;
    Transform* NextOutside(const Transform& root) const;
    void Teardown() override;
    void CheckAsParent(const Transform& parent) const;
    void Link(Transform* parent);
    /// Moves under another parent, keeping the local values.
    void Relink(Transform* parent);
    void Unlink();

    Vector3 _position;
    Quaternion _rotation;
    Vector3 _scale{1, 1, 1};
    /// The descendants of a stale transform are stale too.
    mutable bool _stale = true;
    mutable Matrix4 _localToWorld;
    mutable Quaternion _worldRotation;

    Transform* _parent = nullptr;
    Siblings* _siblings = nullptr;
    Transform* _previous = nullptr;
    Transform* _next = nullptr;
    Siblings _children;
};

}  // namespace marchland
