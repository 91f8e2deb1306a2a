/*
 * Turns triangles into a Detour mesh of one tile and answers nearest-point and path queries on it.
 * Bake fits a grid round the triangles, finds the floors in it, traces polygons over those,
 * samples their heights and assembles the mesh, in that order. A step that fails throws through
 * Require or Fail, and Owned then frees what the earlier steps made. Queries call Select before
 * they search, which writes the wanted areas into the mesh itself, so even const queries change
 * shared state and must not overlap on one NavMesh.
 */
#include "platform/navigation/nav_mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <glm/common.hpp>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include "platform/base/error.h"

namespace marchland {
namespace {

constexpr float ANY_DISTANCE = std::numeric_limits<float>::infinity();
constexpr float MAX_CELLS_A_SIDE = 2048;
constexpr float FINEST_CELL_HEIGHT = 0.05f;
constexpr int MAX_LEVELS = 8000;
constexpr int MAX_SEARCH_NODES = 65535;
// How closely polygons follow the cells, in cells.
constexpr float MAX_EDGE_ERROR = 1.3f;
constexpr int MAX_EDGE_LENGTH = 48;
constexpr int MIN_REGION_AREA = 4;
constexpr int MERGE_REGION_AREA = 400;
constexpr float DETAIL_SPACING = 6;

struct Release {
    void operator()(rcHeightfield* cells) const { rcFreeHeightField(cells); }
    void operator()(rcCompactHeightfield* floors) const { rcFreeCompactHeightfield(floors); }
    void operator()(rcContourSet* outlines) const { rcFreeContourSet(outlines); }
    void operator()(rcPolyMesh* polygons) const { rcFreePolyMesh(polygons); }
    void operator()(rcPolyMeshDetail* heights) const { rcFreePolyMeshDetail(heights); }
    void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};
template <class T>
using Owned = std::unique_ptr<T, Release>;

void Require(bool succeeded, const char* step) {
    if (!succeeded) Fail("could not {}", step);
}

// Recast keeps 0 for what cannot be walked on.
unsigned char ToRecastArea(int area) { return static_cast<unsigned char>(area + 1); }
// Takes back the 1 that ToRecastArea adds: area 3 here reads bit 2, and with a mask of 5 that
// gives 5 >> 2 & 1, which is 1. An area of 0 would make the shift negative.
bool IsInMask(unsigned char recastArea, AreaMask areas) { return (areas >> (recastArea - 1) & 1) != 0; }

/// The box of cells that the triangles are cut into, and the walker measured in them.
struct Grid {
    // Turned inside out, so that the first corner replaces both bounds. Without triangles the size
    // comes out as minus infinity, which FitGrid rejects as nothing to walk on.
    Vector3 low{ANY_DISTANCE};
    Vector3 high{-ANY_DISTANCE};
    float cellSize = 0;
    float cellHeight = 0;
    int radius = 0;
    int height = 0;
    int climb = 0;
};

int WholeCells(float count, int least, int most) { return std::clamp(FloorToInt(count), least, most); }

Grid FitGrid(const std::vector<NavTriangle>& triangles, const NavSettings& settings) {
    // Asked this way round, the test also turns down NaN.
    if (!(settings.cellSize >= 0.001f && settings.cellSize <= 1000)) {
        Fail("the cell size {} is not from 0.001 to 1000", settings.cellSize);
    }
    Grid grid;
    for (const NavTriangle& triangle : triangles) {
        for (const Vector3& corner : triangle.corners) {
            if (!IsFinite(corner)) Fail("a corner is not a finite point");
            grid.low = glm::min(grid.low, corner);
            grid.high = glm::max(grid.high, corner);
        }
    }
    const Vector3 size = grid.high - grid.low;
    if (std::max({size.x, size.y, size.z}) > MAX_CELLS_A_SIDE * settings.cellSize) {
        Fail("the ground is more than {} cells of {} across", MAX_CELLS_A_SIDE, settings.cellSize);
    }
    if (std::min(size.x, size.z) < settings.cellSize) Fail("nothing can be walked on");

    grid.cellSize = settings.cellSize;
    // Recast keeps span heights in 13 bits, so tall ground gets coarser levels: 800 units give 800
    // / 8000 = 0.1, while ground up to 400 high stays at 0.05.
    grid.cellHeight = std::max(FINEST_CELL_HEIGHT, size.y / MAX_LEVELS);
    // A floor is rounded up to the top of its cell, so the lowest one is laid just under a top.
    grid.low.y -= grid.cellHeight * 0.99f;
    grid.high.y += grid.cellHeight;
    // Radius and height round up and the climb down, so that rounding does not let the walker
    // through where it would not fit. On low ground the default settings give 0.5 / 0.25 = 2, 2 /
    // 0.05 = 40 and 0.4 / 0.05 = 8 cells.
    grid.radius = WholeCells(std::ceil(settings.agentRadius / grid.cellSize), 0, 127);
    grid.height = WholeCells(std::ceil(settings.agentHeight / grid.cellHeight), 3, 255);
    grid.climb = WholeCells(settings.maxClimb / grid.cellHeight, 0, MAX_LEVELS);
    return grid;
}

/// The cells that the walker can stand on.
Owned<rcCompactHeightfield> FindFloors(rcContext& context, const std::vector<NavTriangle>& triangles, const Grid& grid,
                                       float maxSlope) {
    int width = 0;
    int depth = 0;
    rcCalcGridSize(&grid.low.x, &grid.high.x, grid.cellSize, &width, &depth);
    const Owned<rcHeightfield> cells(rcAllocHeightfield());
    Require(
        rcCreateHeightfield(&context, *cells, width, depth, &grid.low.x, &grid.high.x, grid.cellSize, grid.cellHeight),
        "make the cells");
    for (const NavTriangle& triangle : triangles) {
        const auto& [a, b, c] = triangle.corners;
        // The normal's y over its length is the cosine of the slope, compared here without a
        // division. At a maxSlope of 45 it must reach about 0.707, so a slope of 60, at 0.5, is
        // too steep. Asking for y above 0 rejects triangles that face down and those without an
        // area.
        const Vector3 normal = glm::cross(b - a, c - a);
        const bool flat = normal.y > 0 && normal.y >= glm::length(normal) * std::cos(maxSlope * DEGREES_TO_RADIANS);
        // A steep triangle is still cut into cells, as area -1 + 1 = 0, because it has to block
        // the way.
        const unsigned char area = ToRecastArea(flat ? triangle.area : NOT_WALKABLE);
        Require(rcRasterizeTriangle(&context, &a.x, &b.x, &c.x, area, *cells, grid.climb), "fill the cells");
    }
    // These filters set the area of spans beside a drop, or with too little headroom, to 0. They
    // must come before the compact field is built, which takes in walkable spans alone.
    rcFilterLedgeSpans(&context, grid.height, grid.climb, *cells);
    rcFilterWalkableLowHeightSpans(&context, grid.height, *cells);

    Owned<rcCompactHeightfield> floors(rcAllocCompactHeightfield());
    Require(rcBuildCompactHeightfield(&context, grid.height, grid.climb, *cells, *floors), "find the floors");
    if (floors->spanCount == 0) Fail("nothing can be walked on");
    Require(rcErodeWalkableArea(&context, grid.radius, *floors), "keep off the walls");
    return floors;
}

Owned<rcPolyMesh> TracePolygons(rcContext& context, rcCompactHeightfield& floors) {
    // The regions grow out of the distance field, so it has to be there first.
    Require(rcBuildDistanceField(&context, floors) &&
                rcBuildRegions(&context, floors, 0, MIN_REGION_AREA, MERGE_REGION_AREA),
            "divide the floors");
    const Owned<rcContourSet> outlines(rcAllocContourSet());
    Require(rcBuildContours(&context, floors, MAX_EDGE_ERROR, MAX_EDGE_LENGTH, *outlines), "trace the outlines");
    Owned<rcPolyMesh> polygons(rcAllocPolyMesh());
    Require(rcBuildPolyMesh(&context, *outlines, DT_VERTS_PER_POLYGON, *polygons), "make the polygons");
    if (polygons->npolys == 0) Fail("nothing can be walked on");
    return polygons;
}

// Recast's arrays already have the layout that Detour wants, so they are passed by pointer.
// dtCreateNavMeshData copies them into a block of its own, so both arguments may be freed
// afterwards.
Owned<dtNavMesh> Assemble(const rcPolyMesh& polygons, const rcPolyMeshDetail& heights) {
    dtNavMeshCreateParams parts{};
    parts.verts = polygons.verts;
    parts.vertCount = polygons.nverts;
    parts.polys = polygons.polys;
    parts.polyAreas = polygons.areas;
    parts.polyFlags = polygons.flags;
    parts.polyCount = polygons.npolys;
    parts.nvp = polygons.nvp;
    parts.detailMeshes = heights.meshes;
    parts.detailVerts = heights.verts;
    parts.detailVertsCount = heights.nverts;
    parts.detailTris = heights.tris;
    parts.detailTriCount = heights.ntris;
    rcVcopy(parts.bmin, polygons.bmin);
    rcVcopy(parts.bmax, polygons.bmax);
    parts.cs = polygons.cs;
    parts.ch = polygons.ch;
    parts.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    Owned<dtNavMesh> mesh(dtAllocNavMesh());
    // DT_TILE_FREE_DATA hands the block to the mesh, which frees it with itself.
    Require(dtCreateNavMeshData(&parts, &data, &size) && dtStatusSucceed(mesh->init(data, size, DT_TILE_FREE_DATA)),
            "join the polygons");
    return mesh;
}

Owned<dtNavMesh> Bake(const std::vector<NavTriangle>& triangles, const NavSettings& settings) {
    rcContext context(false);
    const Grid grid = FitGrid(triangles, settings);
    const auto floors = FindFloors(context, triangles, grid, settings.maxSlope);
    const auto polygons = TracePolygons(context, *floors);
    const Owned<rcPolyMeshDetail> heights(rcAllocPolyMeshDetail());
    Require(
        rcBuildPolyMeshDetail(&context, *polygons, *floors, DETAIL_SPACING * grid.cellSize, grid.cellHeight, *heights),
        "follow the heights");
    // Recast lifts these by a cell, and not the polygons' own corners.
    for (int i = 0; i < heights->nverts; ++i) heights->verts[i * 3 + 1] -= grid.cellHeight;
    return Assemble(*polygons, *heights);
}

struct Place {
    dtPolyRef polygon = 0;
    Vector3 point;
};

/// Keeps the nearest place on the polygons that a query hands it.
struct NearestSearch final : dtPolyQuery {
    NearestSearch(const dtNavMeshQuery& query, Vector3 from, float reach) : query(query), from(from), reach(reach) {}

    // Called with one batch after another, so the reach carries over. With a reach of 5 and
    // polygons at 4, 6 and 3, the first is taken, the second lies beyond the new reach of 4, and
    // the third wins.
    void process(const dtMeshTile*, dtPoly**, dtPolyRef* polygons, int count) override {
        for (int i = 0; i < count; ++i) {
            Vector3 point;
            if (dtStatusFailed(query.closestPointOnPoly(polygons[i], &from.x, &point.x, nullptr))) continue;
            if (const float distance = glm::distance(point, from); distance <= reach) {
                reach = distance;
                nearest = Place{polygons[i], point};
            }
        }
    }

    const dtNavMeshQuery& query;
    Vector3 from;
    float reach;
    std::optional<Place> nearest;
};

}  // namespace

class NavMesh::Polygons {
public:
    // Detour's public getTile is the const one, hence as_const.
    explicit Polygons(Owned<dtNavMesh> mesh) : _mesh(std::move(mesh)), _tile(*std::as_const(*_mesh).getTile(0)) {
        // Two nodes a polygon: 10 polygons get the minimum of 64, 1000 get 2000, and 40000 are
        // held to 65535, the most that Detour's 16-bit node index allows.
        const int nodes = std::clamp(Count() * 2, 64, MAX_SEARCH_NODES);
        Require(dtStatusSucceed(_query->init(_mesh.get(), nodes)), "prepare the search");
    }

    /// Detour's filter tells only 16 kinds of polygon apart, so the polygons themselves are switched on and off.
    void Select(AreaMask areas) {
        // _selected is empty at first, so the first call writes the flags whatever the mask, even
        // 0. Asking for the same areas again costs nothing.
        if (std::exchange(_selected, areas) == areas) return;
        // The default filter passes polygons with some flag set, so 1 lets a polygon through and 0
        // shuts it out.
        for (int i = 0; i < Count(); ++i) _tile.polys[i].flags = IsInMask(_tile.polys[i].getArea(), areas);
    }

    std::optional<Place> Nearest(Vector3 point, float maxDistance) const {
        // Detour follows a null pointer when the squares of all its distances overflow.
        constexpr float FARTHEST_POINT = 1e15f;
        if (!(glm::length(point) < FARTHEST_POINT) || !(maxDistance >= 0)) return std::nullopt;
        // Detour walks every tile that the box could cover, so the box is cut down to the mesh.
        const dtMeshHeader& bounds = *_tile.header;
        // An infinite distance gives the bounds themselves. With bounds of 0 to 10 along an axis
        // and a point at 12, a distance of 5 leaves 7 to 10, while a distance of 1 leaves 11 to
        // 10, which the next test takes as out of reach.
        const Vector3 low = glm::max(point - maxDistance, Vector3(bounds.bmin[0], bounds.bmin[1], bounds.bmin[2]));
        const Vector3 high = glm::min(point + maxDistance, Vector3(bounds.bmax[0], bounds.bmax[1], bounds.bmax[2]));
        if (glm::any(glm::greaterThan(low, high))) return std::nullopt;

        const Vector3 center = (low + high) / 2.0f;
        const Vector3 extents = high - center;
        NearestSearch search(*_query, point, maxDistance);
        // The box reaches farther at its corners than maxDistance, so the search measures the true
        // distance.
        _query->queryPolygons(&center.x, &extents.x, &_filter, &search);
        return search.nearest;
    }

    std::vector<Vector3> Corners(const Place& from, Place to) const {
        std::vector<dtPolyRef> crossed(Count());
        int count = 0;
        _query->findPath(from.polygon, to.polygon, &from.point.x, &to.point.x, &_filter, crossed.data(), &count,
                         Count());
        if (count == 0) return {};
        // When the goal cannot be reached, findPath ends at the nearest polygon it got to, and the
        // end of the way moves onto that one. The copy is needed because to.point is written while
        // the wanted point is read.
        if (const Vector3 wanted = to.point; crossed[count - 1] != to.polygon) {
            _query->closestPointOnPoly(crossed[count - 1], &wanted.x, &to.point.x, nullptr);
        }

        // With a corner on every edge that it crosses, the way follows ramps and steps.
        std::vector<Vector3> corners(count * 2 + 2);
        int cornerCount = 0;
        _query->findStraightPath(&from.point.x, &to.point.x, crossed.data(), count, &corners[0].x, nullptr, nullptr,
                                 &cornerCount, static_cast<int>(corners.size()), DT_STRAIGHTPATH_ALL_CROSSINGS);
        corners.resize(cornerCount);
        return corners;
    }

private:
    int Count() const { return _tile.header->polyCount; }

    // Order matters here: _tile refers into _mesh and is initialised after it, and _query is
    // destroyed before the mesh that it searches.
    Owned<dtNavMesh> _mesh;
    const dtMeshTile& _tile;
    Owned<dtNavMeshQuery> _query{dtAllocNavMeshQuery()};
    dtQueryFilter _filter;
    std::optional<AreaMask> _selected;
};

NavMesh::NavMesh(const std::vector<NavTriangle>& triangles, const NavSettings& settings)
    : _polygons(std::make_unique<Polygons>(Bake(triangles, settings))) {}

// Defined here because unique_ptr needs the whole Polygons class to delete it.
NavMesh::~NavMesh() = default;

std::optional<Vector3> NavMesh::Nearest(Vector3 point, float maxDistance, AreaMask areas) const {
    _polygons->Select(areas);
    const std::optional<Place> place = _polygons->Nearest(point, maxDistance);
    return place ? std::optional(place->point) : std::nullopt;
}

std::vector<Vector3> NavMesh::FindPath(Vector3 from, Vector3 to, AreaMask areas) const {
    _polygons->Select(areas);
    const std::optional<Place> start = _polygons->Nearest(from, ANY_DISTANCE);
    const std::optional<Place> end = _polygons->Nearest(to, ANY_DISTANCE);
    return start && end ? _polygons->Corners(*start, *end) : std::vector<Vector3>();
}

}  // namespace marchland
