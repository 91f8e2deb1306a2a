#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/math/matrix.h"
#include "rendering/vegetation/scene_tree_grass_render_batch_pool.h"

namespace marchland {

/// Instances of one mesh, as many as one instanced draw takes.
struct SceneTreeGrassRenderBatch final : ResetInterface {
    static constexpr int maxLength = 512;

    void Reset() override {
        batchIndex = -1;
        length = 0;
    }

    bool HasRoomFor(int mesh) const { return meshId == mesh && length < maxLength; }
    std::span<const Matrix4> Matrices() const { return std::span(matrix).first(length); }

    int meshId = 0;
    /// Its place in the list that holds it.
    int batchIndex = -1;
    /// How many slots are in use.
    int length = 0;
    /// Another after every change of the matrices in use, and never that of another batch, so that whoever shows the
    /// batch can tell at once that it is as it was.
    std::uint64_t stamp = 0;
    std::array<Matrix4, maxLength> matrix;
};

/// A run: slots in a row, of one batch, that hold matrices of one tile.
struct BatchWatcherItem final : ResetInterface {
    void Reset() override { length = 0; }

    int batchIndex = 0;
    int startIndex = 0;
    int length = 0;
};

/// Where the matrices of one visible tile are.
struct BatchWatcher final : ResetInterface {
    void Reset() override { areaId = -1; }

    /// The tile's id.
    int areaId = -1;
    /// At most one run for each batch.
    std::vector<std::unique_ptr<BatchWatcherItem>> batches;
    bool isDelete = false;
};

}  // namespace marchland
