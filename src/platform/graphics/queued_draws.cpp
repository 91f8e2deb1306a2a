/*
 * Keeps copies of the frame's instanced draws until each camera collects those meant for it.
 * Clear() only lowers the count and empties the entries, so later frames reuse them.
 */
#include "platform/graphics/queued_draws.h"

#include "platform/graphics/camera.h"
#include "platform/graphics/material.h"
#include "platform/graphics/mesh.h"

namespace marchland {

void QueuedDraws::Add(const Draw& draw, Camera* camera) {
    if (_count == _entries.size()) _entries.push_back(std::make_unique<Entry>());
    Entry& entry = *_entries[_count++];
    entry.mesh = draw.mesh;
    entry.material = draw.material;
    entry.camera = camera;
    entry.forAll = camera == nullptr;
    entry.matrices.assign(draw.matrices.begin(), draw.matrices.end());
    if (draw.overrides) entry.overrides = *draw.overrides;
    entry.draw = draw;
    // The stored draw must point at the entry's own copies, since the caller's matrices and
    // overrides may be gone by the time of Collect().
    entry.draw.matrices = entry.matrices;
    entry.draw.overrides = draw.overrides ? &entry.overrides : nullptr;
}

void QueuedDraws::Collect(const Camera& camera, DrawList& draws) const {
    for (std::size_t i = 0; i < _count; ++i) {
        const Entry& entry = *_entries[i];
        // An entry whose camera handle is empty matches no camera unless forAll is set.
        if (entry.mesh && entry.material && (entry.forAll || entry.camera == &camera)) draws.Add(entry.draw);
    }
}

void QueuedDraws::Clear() {
    for (; _count > 0; --_count) {
        Entry& entry = *_entries[_count - 1];
        entry.mesh = nullptr;
        entry.material = nullptr;
        entry.camera = nullptr;
        entry.overrides.Clear();
    }
}

}  // namespace marchland
