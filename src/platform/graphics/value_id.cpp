/*
 * Gives each distinct name a small index in the order of first use, so that ids compare as
 * integers. The table is made on the first call, so constants in any file can be initialised from
 * it.
 */
#include "platform/graphics/value_id.h"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace marchland {
namespace {

// Ids are kept in constants, so their table must outlast every engine. It only grows.
struct NameTable {
    std::mutex mutex;
    // A deque does not move its strings when it grows at the end, which keeps the keys of indices
    // and the references from Name() valid.
    std::deque<std::string> names;
    std::unordered_map<std::string_view, int> indices;
};

NameTable& Names() {
    static NameTable table;
    return table;
}

int IndexOf(std::string_view name) {
    NameTable& table = Names();
    const std::lock_guard lock(table.mutex);
    if (const auto found = table.indices.find(name); found != table.indices.end()) return found->second;
    const int index = static_cast<int>(table.names.size());
    table.indices.emplace(table.names.emplace_back(name), index);
    return index;
}

}  // namespace

ValueId::ValueId(std::string_view name) : _index(IndexOf(name)) {}

const std::string& ValueId::Name() const {
    const std::lock_guard lock(Names().mutex);
    return Names().names[_index];
}

}  // namespace marchland
