#include "platform/graphics/drawable.h"

#include <algorithm>
#include <cfloat>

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

std::array<Vector4, 6> FrustumOf(const Matrix4& viewProjection) {
    const Matrix4 rows = glm::transpose(viewProjection);
    return {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
            rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
}

Bounds Transformed(const Bounds& bounds, const Matrix4& matrix) {
    const Vector4 extents = glm::abs(matrix[0]) * bounds.extents.x + glm::abs(matrix[1]) * bounds.extents.y +
                            glm::abs(matrix[2]) * bounds.extents.z;
    return {TransformPoint(matrix, bounds.center), Vector3(extents)};
}

/// False for bounds that are not numbers.
bool Touches(const std::array<Vector4, 6>& frustum, const Bounds& bounds) {
    return std::all_of(frustum.begin(), frustum.end(), [&](const Vector4& plane) {
        const Vector3 normal(plane);
        return glm::dot(normal, bounds.center) + glm::dot(glm::abs(normal), bounds.extents) + plane.w >= 0;
    });
}

}  // namespace

bool CanBeDrawn(const Draw& draw) {
    return draw.mesh && draw.mesh->IndexCount() > 0 && draw.material && !draw.material->IsDestroyed() &&
           draw.material->shader;
}

void DrawList::Begin(const Camera& camera, bool castersOnly) {
    _layers = camera.cullingMask;
    _castersOnly = castersOnly;
    _frustum = FrustumOf(camera.Projection() * camera.WorldToCamera());
    _eye = camera.GetTransform().Position();
    _forward = camera.GetTransform().Forward();
    _draws.clear();
    _opaque.clear();
    _blended.clear();
    _groups.clear();
}

bool DrawList::Sees(const Bounds& bounds) const { return Touches(_frustum, bounds); }

void DrawList::Add(const Draw& draw) {
    const ShadowCasting leftOut = _castersOnly ? ShadowCasting::Off : ShadowCasting::ShadowsOnly;
    if (!Sees(draw.layer) || draw.casting == leftOut || !CanBeDrawn(draw)) return;

    const int queue = draw.material->Queue();
    bool seen = false;
    for (const Matrix4& matrix : draw.matrices) {
        const Bounds bounds = Transformed(draw.mesh->GetBounds(), matrix);
        if (!Sees(bounds)) continue;
        seen = true;
        const Item item{&matrix, static_cast<int>(_draws.size()), IsMirroring(matrix)};
        if (queue <= Material::LAST_OPAQUE_QUEUE) {
            Group& group = GroupOf(draw, queue, item.mirrored);
            ++group.size;
            _opaque.push_back({item, group.number});
        } else {
            const float nearness = Clamp(glm::dot(_eye - bounds.center, _forward), -FLT_MAX, FLT_MAX);
            _blended.push_back({item, {queue, draw.order, nearness, _blended.size()}});
        }
    }
    if (seen) _draws.push_back(draw);
}

DrawList::Group& DrawList::GroupOf(const Draw& draw, int queue, bool mirrored) {
    const auto address = [](const void* object) { return reinterpret_cast<std::uintptr_t>(object); };
    const Group::Key key{address(draw.material), address(draw.mesh),   draw.order,
                         draw.casting,           draw.receivesShadows, mirrored};
    if (_lastGroup < _groups.size() && _groups[_lastGroup].key == key) return _groups[_lastGroup];

    auto place =
        std::partition_point(_groups.begin(), _groups.end(), [&](const Group& each) { return each.key < key; });
    if (place == _groups.end() || place->key != key) {
        place = _groups.insert(place, {key, queue, draw.order, static_cast<int>(_groups.size())});
    }
    _lastGroup = place - _groups.begin();
    return *place;
}

std::span<const DrawCopy> DrawList::Sort() {
    DealOutOpaque();
    std::sort(_blended.begin(), _blended.end(), [](const auto& a, const auto& b) { return a.rank < b.rank; });
    for (const BlendedItem& item : _blended) _sorted.push_back(CopyOf(item));
    return _sorted;
}

void DrawList::DealOutOpaque() {
    std::sort(_groups.begin(), _groups.end(), [](const Group& a, const Group& b) {
        return std::tie(a.queue, a.order, a.number) < std::tie(b.queue, b.order, b.number);
    });
    _places.resize(_groups.size());
    int start = 0;
    for (const Group& group : _groups) _places[group.number] = std::exchange(start, start + group.size);
    _sorted.resize(_opaque.size());
    for (const OpaqueItem& item : _opaque) _sorted[_places[item.group]++] = CopyOf(item);
}

void Drawable::OnEnable() { Service<Drawables>().Add(*this); }
void Drawable::OnDisable() { Service<Drawables>().Remove(*this); }

void Drawables::Add(Drawable& drawable) {
    if (drawable._slot != SIZE_MAX) return;
    if (!_collecting && _gaps > _members.size() / 2) CloseGaps();
    drawable._slot = _members.size();
    _members.push_back(&drawable);
}

void Drawables::Remove(Drawable& drawable) {
    if (drawable._slot == SIZE_MAX) return;
    _members[std::exchange(drawable._slot, SIZE_MAX)] = nullptr;
    ++_gaps;
}

void Drawables::Collect(const Camera& camera, DrawList& draws) {
    _collecting = true;
    for (std::size_t i = 0, count = _members.size(); i < count; ++i) {
        if (Drawable* drawable = _members[i]) Guarded([&] { drawable->CollectDraws(camera, draws); });
    }
    _collecting = false;
}

void Drawables::CloseGaps() {
    std::erase(_members, nullptr);
    for (std::size_t i = 0; i < _members.size(); ++i) _members[i]->_slot = i;
    _gaps = 0;
}

}  // namespace marchland
