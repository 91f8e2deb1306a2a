#pragma once

#include <memory>
#include <vector>

#include "platform/graphics/drawable.h"
#include "platform/graphics/value_block.h"

namespace marchland {

/// The instanced draws of this frame. It keeps its storage from frame to frame.
class QueuedDraws {
public:
    /// For one camera, or for all with none.
    void Add(const Draw& draw, Camera* camera);
    void Collect(const Camera& camera, DrawList& draws) const;
    void Clear();

private:
    struct Entry {
        Draw draw;
        Handle<Mesh> mesh;
        Handle<Material> material;
        Handle<Camera> camera;
        bool forAll = false;
        std::vector<Matrix4> matrices;
        ValueBlock overrides;
    };

    /// Each on the heap, so that adding one leaves the collected ones in place. The first `_count` are in use.
    std::vector<std::unique_ptr<Entry>> _entries;
    std::size_t _count = 0;
};

}  // namespace marchland
