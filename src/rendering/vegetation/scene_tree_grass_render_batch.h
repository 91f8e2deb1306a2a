#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "platform/math/matrix.h"
#include "rendering/vegetation/scene_tree_grass_render_batch_pool.h"

namespace marchland {

/// Instances of one mesh, as many as one instanced draw takes. Its matrices change only through its members, each of
/// which gives it a new stamp, so that whoever shows the batch can tell at once that it is as it was.
class SceneTreeGrassRenderBatch final : public ResetInterface {
public:
    static constexpr int maxLength = 512;

    /// Empties it, for the pool. The mesh id and the memory of the matrices stay.
    void Reset() override {
        batchIndex = -1;
        length = 0;
        Restamp();
    }

    bool HasRoomFor(int mesh) const { return meshId == mesh && length < maxLength; }
    int Length() const { return length; }
    /// Those in use.
    std::span<const Matrix4> Matrices() const { return std::span(matrix).first(length); }
    /// Another after every change of the matrices in use, and never that of another batch.
    std::uint64_t Stamp() const { return stamp; }

    /// Adds as many of them as there is room for, and says how many that was.
    int Append(std::span<const Matrix4> matrices) {
        const int count = static_cast<int>(std::min<std::size_t>(maxLength - length, matrices.size()));
        std::ranges::copy(matrices.first(count), matrix.begin() + length);
        length += count;
        Restamp();
        return count;
    }
    /// Takes out the slots from `start` on, `count` of them, and moves those behind down.
    void CutOut(int start, int count) {
        std::ranges::copy(Matrices().subspan(start + count), matrix.begin() + start);
        length -= count;
        Restamp();
    }

    int meshId = 0;
    /// Its place in the list that holds it.
    int batchIndex = -1;

private:
    void Restamp() {
        // Main thread only, and shared by all managers.
        static std::uint64_t lastStamp = 0;
        stamp = ++lastStamp;
    }

    /// How many slots are in use.
    int length = 0;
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
