#pragma once

#include <memory>
#include <optional>

#include "platform/navigation/nav_mesh.h"
#include "platform/scene/component.h"

namespace marchland {

/// Says which area the meshes of its object and its descendants are, down to the next NavArea. Without one it is 0.
class NavArea final : public Component {
public:
    static void Describe(TypeTable<NavArea>& type);

    int Area() const { return _area; }
    /// From 0 to 31, or NOT_WALKABLE; else an Error. Where two lie within a step of each other, the higher holds.
    void SetArea(int area);

private:
    int _area = 0;
};

/// Makes the meshes of its object and its active descendants walkable, for as long as it is running. It bakes them
/// when it starts, or when it is asked before that. Surfaces do not join up.
class NavSurface final : public Component, public NavSettings {
public:
    struct Hit {
        NavSurface* surface = nullptr;
        Vector3 point;
    };

    static void Describe(TypeTable<NavSurface>& type);

    /// The nearest point in one of the areas on any running surface, if there is one within the distance.
    static std::optional<Hit> Sample(Vector3 point, float maxDistance, AreaMask areas);

    /// Takes the meshes anew, where they are now. A failure is an Error and keeps what was baked before.
    void Bake();
    /// None when it could not be baked, which got a console exception line.
    const NavMesh* Baked();

private:
    void OnEnable() override;
    void OnStart() override { Baked(); }
    void OnDisable() override;

    std::unique_ptr<NavMesh> _mesh;
    bool _attempted = false;
};

}  // namespace marchland
