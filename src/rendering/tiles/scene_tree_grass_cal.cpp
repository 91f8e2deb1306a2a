/*
 * Turns a polygon on the ground into the list of grid tiles under it. LineTile() cuts a polygon
 * that reaches far beyond the grid down to a bounded box. Outline then follows the edges and notes
 * the lowest and highest row met in each column, and Fill() lists the rows between them. One span
 * per column is all that is kept, which is why the polygon has to be convex. An Outline is built,
 * asked MissesGrid(), given the edges through Trace() and only then filled from.
 */
#include "rendering/tiles/scene_tree_grass_cal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory_resource>

#include <glm/common.hpp>

#include "platform/base/error.h"
#include "rendering/tiles/tile_grid.h"
#include "rendering/tiles/tile_xz.h"

namespace marchland {
namespace {

using SceneTreeGrassCal::GetRange;

/// A polygon is cut off this many tiles beyond the grid, so that a view of the horizon costs a bounded walk.
constexpr int CLIP_MARGIN = 4097;
// Limits the columns, the rows and the sum of tiles alike. It is a double because the counts
// compared with it are, so that they cannot overflow.
constexpr double MAX_TILES = 1 << 22;
/// Keeps every index of a walk, and its neighbours, far from the ends of the integers.
constexpr int MAX_INDEX = 1 << 30;

struct Box {
    Vector2 min;
    Vector2 max;

    bool Contains(const Box& inner) const {
        return inner.min.x >= min.x && inner.min.y >= min.y && inner.max.x <= max.x && inner.max.y <= max.y;
    }
};

// The points must not be empty, since the box starts from the first; both paths from LineTile()
// check that beforehand.
Box BoxAround(std::span<const Vector2> points) {
    Box box{points.front(), points.front()};
    for (const Vector2& point : points) box = {glm::min(box.min, point), glm::max(box.max, point)};
    return box;
}

/// The part of the polygon where `side` * (coordinate `axis` - `limit`) is not negative.
std::vector<glm::dvec2> ClipSide(const std::vector<glm::dvec2>& polygon, int axis, double limit, double side) {
    // Each edge gives its start point if that is inside, and a crossing if its ends lie on
    // different sides. A polygon wholly outside comes back empty.
    std::vector<glm::dvec2> kept;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        glm::dvec2 from = polygon[i];
        glm::dvec2 to = polygon[(i + 1) % polygon.size()];
        const bool fromInside = side * (from[axis] - limit) >= 0;
        if (fromInside) kept.push_back(from);
        // Past this line the ends differ along the axis, so the division below cannot be by zero.
        if (fromInside == (side * (to[axis] - limit) >= 0)) continue;

        // Measured from the nearer end, because the other may be so far away that it swallows every digit.
        if (std::abs(to[axis] - limit) < std::abs(from[axis] - limit)) std::swap(from, to);
        // With ends at 2 and 10 and the limit at 4, the crossing lies (4 - 2) / (10 - 2) = 0.25 of
        // the way along.
        glm::dvec2 crossing = from + (to - from) * ((limit - from[axis]) / (to[axis] - from[axis]));
        // Rounding could leave the point just off the limit, so this coordinate is set outright.
        crossing[axis] = limit;
        kept.push_back(crossing);
    }
    return kept;
}

// Four passes, each fed by the one before. They work in doubles, where the difference of two
// finite floats cannot overflow.
std::vector<Vector2> Clip(std::span<const Vector2> polygon, const Box& box) {
    std::vector<glm::dvec2> points(polygon.begin(), polygon.end());
    for (const int axis : {0, 1}) points = ClipSide(ClipSide(points, axis, box.min[axis], 1), axis, box.max[axis], -1);
    return {points.begin(), points.end()};
}

/// Collects, for each column of the grid that a polygon spans, the lowest and highest row on its outline.
class Outline {
public:
    Outline(const TileGrid& grid, const Box& around, std::pmr::memory_resource& memory)
        : _grid(grid), _firstColumn(std::max(grid.Column(around.min.x), 0)), _columns(&memory) {
        const int lastColumn = grid.Column(around.max.x);
        const int lastRow = grid.Row(around.max.y);
        // Only the part on the grid counts: columns -3 to 5 on a grid that ends at column 9 give 5
        // + 1 - 0 = 6.
        const double width = std::min(lastColumn, grid.LastColumn()) + 1.0 - _firstColumn;
        const double height = std::min(lastRow, grid.LastRow()) + 1.0 - std::max(grid.Row(around.min.y), 0);
        // Comes before the size check, so that a footprint wholly beside the grid is a plain miss,
        // however far out it lies.
        if (width <= 0 || height <= 0) return;
        // The indices before clamping matter too, because Trace() also walks the parts of an edge
        // that lie off the grid.
        const auto [lowest, highest] =
            std::minmax({grid.Column(around.min.x), grid.Row(around.min.y), lastColumn, lastRow});
        if (std::max(width, height) > MAX_TILES || lowest < -MAX_TILES || highest > MAX_INDEX) {
            Fail("a footprint of {} by {} tiles is too large, or too far out, to list", width, height);
        }
        _columns.resize(static_cast<std::size_t>(width));
    }

    bool MissesGrid() const { return _columns.empty(); }

    // Marks the tiles along one edge. Columns off the grid are dropped in Mark(), but rows off the
    // grid are kept: a column marked at rows -5 and 20 must still be filled in between.
    void Trace(Vector2 from, Vector2 to) {
        const int i0 = _grid.Column(from.x), k0 = _grid.Row(from.y);
        const int i1 = _grid.Column(to.x), k1 = _grid.Row(to.y);
        Mark(i0, k0);
        Mark(i1, k1);
        // The two ends already give this column's span, and an upright edge would make the slope
        // divide by zero.
        if (i0 == i1) return;

        const auto [iLo, iHi] = std::minmax(i0, i1);
        const auto [kLo, kHi] = std::minmax(k0, k1);
        // A level edge ends here, so its slope of zero does not reach the division further down.
        if (k0 == k1) {
            for (int i = iLo; i <= iHi; ++i) Mark(i, k0);
            return;
        }

        const float slope = (to.y - from.y) / (to.x - from.x);
        const float intercept = from.y - from.x * slope;
        for (int i = iLo; i <= iHi; ++i) {
            // Held one row beyond the edge's own, so that a far-off result marks just the last
            // row. For rows 2 to 6 a computed 9 becomes 7, and its neighbours 6, 7 and 8 are all
            // held to 6; held to 6 at once, it would mark row 5 as well. The neighbours make up
            // for rounding in slope and intercept.
            const int row = GetRange(_grid.Row(intercept + slope * _grid.ColumnStart(i)), kLo - 1, kHi + 1);
            for (const int beside : {-1, 0, 1}) Mark(i, GetRange(row + beside, kLo, kHi));
        }
        // The walk above sees only the row at each column's start. A steep edge passes more rows
        // before the next column, and those are marked here.
        for (int k = kLo; k <= kHi; ++k) {
            const int column = GetRange(_grid.Column((_grid.RowStart(k) - intercept) / slope), iLo, iHi);
            for (const int beside : {-1, 0, 1}) Mark(GetRange(column + beside, iLo, iHi), k);
        }
    }

    // Counts first, so that a footprint that is too large fails before the cache makes a
    // descriptor for it.
    void Fill(std::vector<TileXZItem*>& tiles, TileXZ& cache) const {
        double count = 0;
        for (const TileMinMax& column : _columns) {
            const auto [first, last] = RowsOnGrid(column);
            // A span wholly past the grid comes out negative and must not lower the sum: rows 12
            // to 15 on a grid that ends at row 9 give 9 + 1 - 12 = -2.
            count += std::max(last + 1 - first, 0);
        }
        if (count > MAX_TILES) Fail("a footprint of {} tiles is too large to list", count);

        for (const TileMinMax& column : _columns) {
            const auto [first, last] = RowsOnGrid(column);
            for (int z = first; z <= last; ++z) tiles.push_back(&cache.GetItem(column.GetXIndex(), z));
        }
    }

private:
    /// The first and the last. With none, the last comes before the first.
    std::pair<int, int> RowsOnGrid(const TileMinMax& column) const {
        if (column.isEmpty()) return {0, -1};
        return {std::max(column.GetMin(), 0), std::min(column.GetMax(), _grid.LastRow())};
    }

    void Mark(int column, int row) {
        const int index = column - _firstColumn;
        if (index >= 0 && index < std::ssize(_columns)) _columns[index].Add(column, row);
    }

    // Held by reference, so the grid must outlive the outline.
    const TileGrid& _grid;
    // The grid column that the first entry of _columns stands for; with 3 here, column 5 is entry
    // 2.
    int _firstColumn;
    std::pmr::vector<TileMinMax> _columns;
};

void ListTiles(std::span<const Vector2> polygon, const TileGrid& grid, std::vector<TileXZItem*>& tiles, TileXZ& cache) {
    if (polygon.empty()) return;
    // Room for any usual view, so that a frame allocates nothing.
    std::array<std::byte, 256 * sizeof(TileMinMax)> stack;
    // The buffer and this resource must be declared before the outline, whose vector hands its
    // storage back when it is destroyed.
    std::pmr::monotonic_buffer_resource memory(stack.data(), stack.size());

    Outline outline(grid, BoxAround(polygon), memory);
    if (outline.MissesGrid()) return;
    // The remainder closes the polygon. A single point becomes an edge to itself and marks its one
    // tile.
    for (std::size_t i = 0; i < polygon.size(); ++i) outline.Trace(polygon[i], polygon[(i + 1) % polygon.size()]);
    outline.Fill(tiles, cache);
}

}  // namespace

// The first row replaces the initial zeros, which would otherwise pass for a marked row: after 5
// and 7 the lowest is 5, not 0.
void TileMinMax::Add(int x, int z) {
    min = isEmpty() ? z : std::min(min, z);
    max = isEmpty() ? z : std::max(max, z);
    xIndex = x;
    ++count;
}

bool SceneTreeGrassCal::GetRayPlaneIntersection(const Plane& plane, const Ray& ray, Vector3& point) {
    const std::optional<Vector3> hit = plane.Intersect(ray);
    point = hit.value_or(Vector3());
    return hit.has_value();
}

bool SceneTreeGrassCal::GetPlaneCorners(const Camera& camera, const Plane& plane, Footprint& corners) {
    return PickFootprint(camera, plane, corners);
}

void SceneTreeGrassCal::LineTile(std::span<const Vector2> polygon, int unitLength, Vector4 rectCorner,
                                 std::vector<TileXZItem*>& tiles, TileXZ& cache) {
    // Emptied before anything can return or fail, so that no tiles of an earlier call remain.
    tiles.clear();
    const TileGrid grid(rectCorner, unitLength);
    const auto isFinite = [](Vector2 point) { return IsFinite(Vector3(point, 0)); };
    if (polygon.empty() || !std::ranges::all_of(polygon, isFinite)) return;

    // For a lower corner at 0, a unit length of 10 and a last column of 9, x runs from -40970 to
    // 41070.
    const Box reach{
        {grid.ColumnStart(-CLIP_MARGIN), grid.RowStart(-CLIP_MARGIN)},
        {grid.ColumnStart(grid.LastColumn() + 1.0 + CLIP_MARGIN), grid.RowStart(grid.LastRow() + 1.0 + CLIP_MARGIN)}};
    // A polygon within reach skips Clip() and the vectors that it allocates.
    if (reach.Contains(BoxAround(polygon))) {
        ListTiles(polygon, grid, tiles, cache);
    } else {
        ListTiles(Clip(polygon, reach), grid, tiles, cache);
    }
}

// Not std::clamp, which is undefined where the bounds cross.
int SceneTreeGrassCal::GetRange(int value, int lower, int upper) { return std::max(lower, std::min(value, upper)); }

}  // namespace marchland
