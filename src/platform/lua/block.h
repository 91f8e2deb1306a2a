#pragma once

#include "platform/lua/classes.h"

// A value of a bound class is a full userdata: the record, or a handle of the object, and behind it a seal that names
// the class. Scripts cannot write to a block, so the seal holds whatever they do to metatables, and it is quicker to
// check than they are.
namespace marchland::lua {

struct Seal {
    static constexpr std::uint64_t MARK = 0x4d61726368ff6c64;

    const ClassInfo* type;
    std::uint64_t mark;
};

struct Block {
    void* payload = nullptr;
    /// None for a value that is not of a bound class.
    const ClassInfo* type = nullptr;

    bool HoldsObject() const { return type && type->layout.objectType; }
    /// Of a block that holds an object; none once that is destroyed.
    Object* Target() const { return static_cast<Handle<Object>*>(payload)->Get(); }
};

inline Block BlockAt(lua_State* state, int index) {
    char* start = static_cast<char*>(lua_touserdata(state, index));
    const std::size_t size = start ? lua_rawlen(state, index) : 0;
    if (size <= sizeof(Seal) || size % alignof(Seal) != 0) return {};
    const Seal& seal = *reinterpret_cast<Seal*>(start + size - sizeof(Seal));
    return seal.mark == Seal::MARK ? Block{start, seal.type} : Block{};
}

/// Pushes a sealed block, and returns the place for its payload.
void* NewBlock(lua_State* state, const ClassInfo& type);
/// The finalizer: destroys the payload and breaks the seal, as another finalizer may still reach the value.
int EndBlock(lua_State* state);

}  // namespace marchland::lua
