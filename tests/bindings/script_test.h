#pragma once

#include "bindings/bindings.h"
#include "support/lua_test.h"

namespace marchland {

/// An engine whose Lua machine has all the bindings. A test registers the types that it makes by name.
class ScriptTest : public LuaTest {
protected:
    ScriptTest() { BindAll(binder); }
};

}  // namespace marchland
