#include "platform/graphics/drawable.h"

#include <algorithm>
#include <tuple>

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

/// False for bounds that are not numbers, which so never reach the sort.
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
    _items.clear();
    _groups.clear();
}

bool DrawList::Sees(const Bounds& bounds) const { return Touches(_frustum, bounds); }

void DrawList::Add(const Draw& draw) {
    const ShadowCasting leftOut = _castersOnly ? ShadowCasting::Off : ShadowCasting::ShadowsOnly;
    if (!Sees(draw.layer) || draw.casting == leftOut || !CanBeDrawn(draw)) return;

    const int queue = draw.material->Queue();
    const bool opaque = queue <= Material::LAST_OPAQUE_QUEUE;
    const int index = static_cast<int>(_draws.size());
    std::optional<int> group;
    for (int copy = 0; copy < std::ssize(draw.matrices); ++copy) {
        const Bounds bounds = Transformed(draw.mesh->GetBounds(), draw.matrices[copy]);
        if (!Touches(_frustum, bounds)) continue;
        if (!group) group = opaque ? GroupOf(draw) : 0;
        const float distance = Clamp(glm::dot(bounds.center - _eye, _forward), -1e30f, 1e30f);
        const bool mirrored = IsMirroring(draw.matrices[copy]);
        // Near things first spare the pixels behind them; what blends needs the far things there already.
        _items.push_back({queue, draw.order, opaque ? *group * 2 + mirrored : 0, opaque ? distance : -distance, index,
                          copy, mirrored});
    }
    if (group) _draws.push_back(draw);
}

// Groups are numbered as they come, not by address, so that the same scene always gives the same picture.
int DrawList::GroupOf(const Draw& draw) {
    const std::array<std::uintptr_t, 3> key{reinterpret_cast<std::uintptr_t>(draw.material),
                                            reinterpret_cast<std::uintptr_t>(draw.mesh),
                                            static_cast<std::uintptr_t>(draw.casting) * 2 + draw.receivesShadows};
    const auto place =
        std::partition_point(_groups.begin(), _groups.end(), [&](const Group& g) { return g.key < key; });
    if (place != _groups.end() && place->key == key) return place->number;
    return _groups.insert(place, {key, static_cast<int>(_groups.size())})->number;
}

std::span<const DrawCopy> DrawList::Sort() {
    std::sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
        return std::tie(a.queue, a.order, a.group, a.depth, a.draw, a.copy) <
               std::tie(b.queue, b.order, b.group, b.depth, b.draw, b.copy);
    });
    _sorted.clear();
    for (const Item& item : _items) {
        const Draw& draw = _draws[item.draw];
        _sorted.push_back({&draw, &draw.matrices[item.copy], item.mirrored});
    }
    return _sorted;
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
