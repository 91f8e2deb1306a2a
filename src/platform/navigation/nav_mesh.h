#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/math/vector.h"

namespace marchland {

/// One bit for each of the areas 0 to 31. All areas are -1.
using AreaMask = std::int32_t;

inline constexpr AreaMask ALL_AREAS = -1;
inline constexpr int AREA_COUNT = 32;
/// In place of an area: what nothing may walk on.
inline constexpr int NOT_WALKABLE = -1;

/// In the world. It can be walked on from the side from which its corners run clockwise.
struct NavTriangle {
    Vector3 corners[3];
    int area = 0;
};

/// The walker that a mesh is made for, and how finely.
struct NavSettings {
    /// The mesh keeps this far from walls and edges.
    float agentRadius = 0.5f;
    float agentHeight = 2;
    /// The highest step.
    float maxClimb = 0.4f;
    /// In degrees.
    float maxSlope = 45;
    float cellSize = 0.25f;
};

/// Where one can walk on a set of triangles. It follows them to about a cell.
class NavMesh {
public:
    /// An Error when the settings are unusable, the ground too large for the cell size, or nothing can be walked on.
    NavMesh(const std::vector<NavTriangle>& triangles, const NavSettings& settings);
    ~NavMesh();

    /// The nearest point in one of the areas, if there is one within the distance, which may be infinite.
    std::optional<Vector3> Nearest(Vector3 point, float maxDistance, AreaMask areas) const;
    /// The corners of the way between the mesh's points nearest to the two, through these areas. Where no way leads
    /// there it ends as near as it gets. Empty when the mesh has none of the areas.
    std::vector<Vector3> FindPath(Vector3 from, Vector3 to, AreaMask areas) const;

private:
    class Polygons;

    std::unique_ptr<Polygons> _polygons;
};

}  // namespace marchland
