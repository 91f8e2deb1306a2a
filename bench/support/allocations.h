#pragma once

#include <cstdint>

struct lua_State;

namespace marchland {

/// How often this thread has used `new` so far, objects' blocks included, and how often the watched Lua machines have
/// asked for memory.
std::int64_t AllocationCount();
void WatchAllocations(lua_State* state);

}  // namespace marchland
