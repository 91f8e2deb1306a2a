#pragma once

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
        if (added || entry->second == value) return added;
        entry.value() = value;
        return true;
    }
    bool Remove(CellKey key) { return _entries.unordered_erase(key) > 0; }

    const std::vector<Entry>& Entries() const { return _entries.values_container(); }
    void Reserve(std::size_t count) { _entries.reserve(count); }

private:
    /// Painted keys come in dense runs, which would pile up in the table as they are.
    struct Scatter {
        std::size_t operator()(CellKey key) const {
            return static_cast<std::uint32_t>(key) * 0x9E3779B97F4A7C15u >> 32;
        }
    };

    tsl::ordered_map<CellKey, Value, Scatter, std::equal_to<>, std::allocator<Entry>, std::vector<Entry>> _entries;
};

using NumberLayer = CellLayer<std::int32_t>;
using TextLayer = CellLayer<std::string>;

}  // namespace marchland::editor
