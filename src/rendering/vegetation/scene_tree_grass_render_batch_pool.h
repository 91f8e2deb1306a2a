#pragma once

#include <concepts>
#include <memory>
#include <vector>

namespace marchland {

class ResetInterface {
public:
    virtual ~ResetInterface() = default;
    /// Puts a pooled object into its idle state.
    virtual void Reset() = 0;
};

/// Hands out idle objects, the last one returned first. It never frees one.
template <std::derived_from<ResetInterface> T>
class SceneTreeGrassRenderBatchPool {
public:
    std::unique_ptr<T> GetItem() {
        if (_pool.empty()) returnPool(std::make_unique<T>());
        std::unique_ptr<T> item = std::move(_pool.back());
        _pool.pop_back();
        return item;
    }

    void returnPool(std::unique_ptr<T> item) { _pool.emplace_back(std::move(item))->Reset(); }
    /// Takes back the whole list, and empties it.
    void returnPool(std::vector<std::unique_ptr<T>>& items) {
        for (std::unique_ptr<T>& item : items) returnPool(std::move(item));
        items.clear();
    }

private:
    std::vector<std::unique_ptr<T>> _pool;
};

}  // namespace marchland
