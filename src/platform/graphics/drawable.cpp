/*
 * Decides what a camera draws and in which order. Drawables keeps the enabled drawables and asks
 * each for its draws; DrawList tests every copy's box against the view's planes and files it as
 * opaque or blended. Opaque copies are grouped by what they share, and blended ones are ranked
 * from far to near. A list goes through Begin(), then Add() calls, then Sort(), and the matrices
 * passed to Add() must stay in place until the copies are painted.
 */
#include "platform/graphics/drawable.h"

#include <algorithm>
#include <cfloat>
#include <cstring>

#include <glm/common.hpp>
#include <glm/matrix.hpp>

#include "platform/base/console.h"
#include "platform/base/service.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/material.h"
#include "platform/graphics/mesh.h"
#include "platform/graphics/shader.h"
#include "platform/scene/scene_object.h"

namespace marchland {
namespace {

/// Four floats that the processor works on at once. The compilers turn its arithmetic into vector instructions on each
/// processor we build for, lane by lane and in the order written, so that it gives what the same sums on floats give.
using Lanes = float __attribute__((vector_size(16)));
using LaneMask = std::int32_t __attribute__((vector_size(16)));

Lanes LanesOf(const float* floats) {
    Lanes lanes;
    // Copying the bytes lets the floats start at an address that is not aligned for vectors.
    std::memcpy(&lanes, floats, sizeof(lanes));
    return lanes;
}

Lanes LanesOf(const Vector4& vector) { return LanesOf(&vector.x); }

Lanes Abs(Lanes lanes) {
    constexpr std::int32_t ALL_BUT_SIGN = 0x7fffffff;
    // Clears the sign bit of each lane.
    return reinterpret_cast<Lanes>(reinterpret_cast<LaneMask>(lanes) & ALL_BUT_SIGN);
}

/// A box in the world: its center and half its size, in the first three lanes.
struct LaneBounds {
    Lanes center;
    Lanes extents;
};

/// The box around the mesh's bounds once the matrix has moved them.
LaneBounds Transformed(const Bounds& bounds, const Matrix4& matrix) {
    const Lanes x = LanesOf(matrix[0]);
    const Lanes y = LanesOf(matrix[1]);
    const Lanes z = LanesOf(matrix[2]);
    // The center moves like a point. Each half size sums the absolute shares of the three axes: a
    // cube of half size 1, turned 45 degrees about y, gets 1.414 in x and z.
    return {(x * bounds.center.x + y * bounds.center.y) + (z * bounds.center.z + LanesOf(matrix[3])),
            Abs(x) * bounds.extents.x + Abs(y) * bounds.extents.y + Abs(z) * bounds.extents.z};
}

ViewPlanes PlanesOf(const Matrix4& viewProjection) {
    // A clip point is inside while x, y and z lie between -w and w. Each limit, such as w + x >=
    // 0, is a sum or difference of two rows, and the transpose makes rows readable as columns. The
    // planes are not normalized, as only the sign of a distance is used.
    const Matrix4 rows = glm::transpose(viewProjection);
    const std::array<Vector4, 6> planes{rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
                                        rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
    ViewPlanes laidOut;
    for (std::size_t column = 0; column < laidOut[0].size(); ++column) {
        // Columns after the sixth repeat planes from the start, so that Touches() can read full
        // groups of four.
        const Vector4& plane = planes[column % planes.size()];
        const Vector4 size = glm::abs(plane);
        for (int row = 0; row < 4; ++row) laidOut[row][column] = plane[row];
        for (int row = 0; row < 3; ++row) laidOut[4 + row][column] = size[row];
    }
    return laidOut;
}

/// False for bounds that are not numbers.
bool Touches(const ViewPlanes& planes, const LaneBounds& bounds) {
    const Lanes center = bounds.center;
    const Lanes extents = bounds.extents;
    LaneMask inside = ~LaneMask{};
    for (std::size_t first = 0; first < planes[0].size(); first += 4) {
        const auto row = [&](std::size_t index) { return LanesOf(&planes[index][first]); };
        // The distance of the box's corner farthest along the plane's normal. For the plane x + 5
        // >= 0, a center at -6 with half size 2 gives 1 and touches; with half size 0.5 it gives
        // -0.5 and is outside.
        const Lanes distance = (row(0) * center[0] + row(1) * center[1]) + row(2) * center[2] +
                               (row(4) * extents[0] + row(5) * extents[1] + row(6) * extents[2]) + row(3);
        inside &= distance >= 0;
    }
    // One plane with the whole box behind it is enough to reject it. A box beyond an edge of the
    // view may still pass, which costs a draw but loses nothing visible.
    return (inside[0] & inside[1] & inside[2] & inside[3]) != 0;
}

}  // namespace

bool CanBeDrawn(const Draw& draw) {
    return draw.mesh && draw.mesh->IndexCount() > 0 && draw.material && !draw.material->IsDestroyed() &&
           draw.material->shader;
}

void DrawList::Begin(const Camera& camera, bool castersOnly) {
    _layers = camera.cullingMask;
    _castersOnly = castersOnly;
    _planes = PlanesOf(camera.Projection() * camera.WorldToCamera());
    _eye = camera.GetTransform().Position();
    _forward = camera.GetTransform().Forward();
    _draws.clear();
    _opaque.clear();
    _blended.clear();
    _groups.clear();
}

bool DrawList::Sees(const Bounds& bounds) const {
    return Touches(_planes, {Lanes{bounds.center.x, bounds.center.y, bounds.center.z, 0},
                             Lanes{bounds.extents.x, bounds.extents.y, bounds.extents.z, 0}});
}

void DrawList::Add(const Draw& draw) {
    // A caster pass leaves out what casts no shadow; a normal pass leaves out what is there for
    // its shadow alone.
    const ShadowCasting leftOut = _castersOnly ? ShadowCasting::Off : ShadowCasting::ShadowsOnly;
    if (!Sees(draw.layer) || draw.casting == leftOut || !CanBeDrawn(draw)) return;

    const int queue = draw.material->Queue();
    bool seen = false;
    const Bounds& local = draw.mesh->GetBounds();
    for (const Matrix4& matrix : draw.matrices) {
        const LaneBounds bounds = Transformed(local, matrix);
        if (!Touches(_planes, bounds)) continue;
        seen = true;
        // The index is the one the draw gets below, where it is added once if at least one of its
        // copies was seen.
        const Item item{&matrix, static_cast<int>(_draws.size()), IsMirroring(matrix)};
        if (queue <= Material::LAST_OPAQUE_QUEUE) {
            Group& group = GroupOf(draw, queue, item.mirrored);
            ++group.size;
            _opaque.push_back({item, group.number});
        } else {
            const Vector3 center(bounds.center[0], bounds.center[1], bounds.center[2]);
            // The distance ahead with its sign turned: 10 units ahead gives -10 and 2 units gives
            // -2, so ascending order paints the farther first. The running number in the rank
            // tells equal copies apart, since std::sort does not keep their order.
            const float nearness = Clamp(glm::dot(_eye - center, _forward), -FLT_MAX, FLT_MAX);
            _blended.push_back({item, {queue, draw.order, nearness, _blended.size()}});
        }
    }
    if (seen) _draws.push_back(draw);
}

DrawList::Group& DrawList::GroupOf(const Draw& draw, int queue, bool mirrored) {
    const auto address = [](const void* object) { return reinterpret_cast<std::uintptr_t>(object); };
    const Group::Key key{address(draw.material), address(draw.mesh),   draw.order,
                         draw.casting,           draw.receivesShadows, mirrored};
    // Copies of one draw mostly fall into the group used last, which saves the search. The size
    // check matters after Begin(), which empties the groups but leaves this index.
    if (_lastGroup < _groups.size() && _groups[_lastGroup].key == key) return _groups[_lastGroup];

    auto place =
        std::partition_point(_groups.begin(), _groups.end(), [&](const Group& each) { return each.key < key; });
    if (place == _groups.end() || place->key != key) {
        // Groups stay sorted by key for the search, so an insertion shifts positions. Items
        // therefore refer to the group's number, which is the order of creation and does not
        // change.
        place = _groups.insert(place, {key, queue, draw.order, static_cast<int>(_groups.size())});
    }
    _lastGroup = place - _groups.begin();
    return *place;
}

std::span<const DrawCopy> DrawList::Sort() {
    // Must come first: it sets the size of `_sorted` to the opaque copies, dropping the last
    // camera's, and the blended ones are appended.
    DealOutOpaque();
    std::sort(_blended.begin(), _blended.end(), [](const auto& a, const auto& b) { return a.rank < b.rank; });
    for (const BlendedItem& item : _blended) _sorted.push_back(CopyOf(item));
    return _sorted;
}

void DrawList::DealOutOpaque() {
    std::sort(_groups.begin(), _groups.end(), [](const Group& a, const Group& b) {
        // The number breaks ties rather than the key, whose addresses can differ from run to run.
        return std::tie(a.queue, a.order, a.number) < std::tie(b.queue, b.order, b.number);
    });
    _places.resize(_groups.size());
    int start = 0;
    // Gives each group the place where its copies start: sizes 3 and 2 start at 0 and 3. The loop
    // below moves a place on with each copy, so a group's copies keep the order they were added
    // in.
    for (const Group& group : _groups) _places[group.number] = std::exchange(start, start + group.size);
    _sorted.resize(_opaque.size());
    for (const OpaqueItem& item : _opaque) _sorted[_places[item.group]++] = CopyOf(item);
}

void Drawable::OnEnable() { Service<Drawables>().Add(*this); }
void Drawable::OnDisable() { Service<Drawables>().Remove(*this); }

void Drawables::Add(Drawable& drawable) {
    if (drawable._slot != SIZE_MAX) return;
    // Closing gaps renumbers the slots, which would make a running Collect() skip or repeat
    // members. Waiting until over half are gaps keeps the work rare.
    if (!_collecting && _gaps > _members.size() / 2) CloseGaps();
    drawable._slot = _members.size();
    _members.push_back(&drawable);
}

void Drawables::Remove(Drawable& drawable) {
    if (drawable._slot == SIZE_MAX) return;
    // Leaves a hole instead of erasing, so that the other slots and a Collect() under way stay
    // valid.
    _members[std::exchange(drawable._slot, SIZE_MAX)] = nullptr;
    ++_gaps;
}

void Drawables::Collect(const Camera& camera, DrawList& draws) {
    _collecting = true;
    // The count is fixed at the start: a drawable enabled during collecting waits for the next
    // camera. The index survives a growing vector, where an iterator would not.
    for (std::size_t i = 0, count = _members.size(); i < count; ++i) {
        if (Drawable* drawable = _members[i]) Guarded([&] { drawable->CollectDraws(camera, draws); });
    }
    _collecting = false;
}

void Drawables::CloseGaps() {
    std::erase(_members, nullptr);
    // Members keep their order, and each must learn its new slot, or Remove() would clear
    // another's.
    for (std::size_t i = 0; i < _members.size(); ++i) _members[i]->_slot = i;
    _gaps = 0;
}

}  // namespace marchland
