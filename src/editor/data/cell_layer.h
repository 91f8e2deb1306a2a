#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "editor/data/cell.h"

namespace marchland::editor {

/// A value for some of a map's cells. Entries keep the order in which they came, so that a saved file differs from the
/// loaded one only where something was painted; the last entry takes the place of one that is removed.
template <class Value>
class CellLayer {
public:
    using Entry = std::pair<CellKey, Value>;

    /// None when the cell has no entry.
    const Value* Find(CellKey key) const {
        const auto found = _entries.find(key);
        return found == _entries.end() ? nullptr : &found->second;
    }
    /// These two are true when the layer changed.
    bool Set(CellKey key, const Value& value) {
        auto [entry, added] = _entries.try_emplace(key, value);
        if (!added && entry->second == value) return false;
        if (!added) entry.value() = value;
        Changed();
        return true;
    }
    bool Remove(CellKey key) {
        if (_entries.unordered_erase(key) == 0) return false;
        Changed();
        return true;
    }

    /// Another one after each change, and never the same for two layers that were changed apart; a copy has its
    /// original's. So what was drawn from a layer is up to date while its version is the same.
    std::uint64_t Version() const { return _version; }

    const std::vector<Entry>& Entries() const { return _entries.values_container(); }
    void Reserve(std::size_t count) { _entries.reserve(count); }

private:
    void Changed() {
        // A layer may be filled on any thread.
        static std::atomic<std::uint64_t> lastVersion = 0;
        _version = ++lastVersion;
    }

    /// Painted keys come in dense runs, which would pile up in the table as they are.
    struct Scatter {
        std::size_t operator()(CellKey key) const {
            return static_cast<std::uint32_t>(key) * 0x9E3779B97F4A7C15u >> 32;
        }
    };

    tsl::ordered_map<CellKey, Value, Scatter, std::equal_to<>, std::allocator<Entry>, std::vector<Entry>> _entries;
    std::uint64_t _version = 0;
};

using NumberLayer = CellLayer<std::int32_t>;
using TextLayer = CellLayer<std::string>;

}  // namespace marchland::editor
