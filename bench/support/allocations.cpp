/*
 * Counts memory requests by replacing the global operator new and the allocator of a watched Lua
 * state, with one counter for each thread.
 */
#include "support/allocations.h"

#include <cstdlib>
#include <new>

#include <lua.h>

#include "platform/base/object.h"

namespace {

thread_local std::int64_t allocationCount = 0;

void* AllocateForLua(void*, void* block, std::size_t, std::size_t size) {
    if (size == 0) {
        std::free(block);
        return nullptr;
    }
    // Growing or shrinking a block counts too.
    ++allocationCount;
    return std::realloc(block, size);
}

}  // namespace

void* operator new(std::size_t size) {
    ++allocationCount;
    // malloc(0) may return null, which would pass for a lack of memory.
    if (void* block = std::malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace marchland {

std::int64_t AllocationCount() { return allocationCount + Object::BlocksTaken(); }
void WatchAllocations(lua_State* state) { lua_setallocf(state, AllocateForLua, nullptr); }

}  // namespace marchland
