#include "platform/lua/block.h"

namespace marchland::lua {
namespace {

std::size_t SealOffset(const ClassInfo& type) {
    return (type.layout.size + alignof(Seal) - 1) / alignof(Seal) * alignof(Seal);
}

}  // namespace

void* NewBlock(lua_State* state, const ClassInfo& type) {
    char* start = static_cast<char*>(lua_newuserdatauv(state, SealOffset(type) + sizeof(Seal), 0));
    new (start + SealOffset(type)) Seal{&type, Seal::MARK};
    lua_rawgeti(state, LUA_REGISTRYINDEX, type.metatable);
    lua_setmetatable(state, -2);
    return start;
}

int EndBlock(lua_State* state) {
    const Block block = BlockAt(state, 1);
    if (!block.type || !block.type->layout.destroy) return 0;
    new (static_cast<char*>(block.payload) + SealOffset(*block.type)) Seal{};
    block.type->layout.destroy(block.payload);
    return 0;
}

}  // namespace marchland::lua
