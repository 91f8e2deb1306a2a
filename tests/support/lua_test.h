#pragma once

#include "platform/lua/binder.h"
#include "support/engine_test.h"

namespace marchland {

/// An engine with its Lua machine, in which nothing is bound yet.
class LuaTest : public EngineTest {
protected:
    /// A script's failure is thrown, and so fails the test.
    void RunScript(std::string_view source) { machine.Run(source); }
    /// The text of the error that the script ends with; "no error" when there is none.
    std::string ErrorOf(std::string_view source) {
        return FailureOf([&] { RunScript(source); });
    }

    /// The value of an expression: a number, a text, a record, a list, a pointer to an object...
    template <class T>
    T Eval(const std::string& expression) {
        std::optional<T> result;
        machine.Protected([&](lua_State* state) {
            lua::LoadChunk(state, "return " + expression, "chunk");
            lua_call(state, 0, 1);
            result.emplace(lua::Get<T>(state, -1));
        });
        return std::move(*result);
    }
    /// All values of a list of expressions, as `tostring` shows them, with ", " between them.
    std::string Show(const std::string& expressions);

    template <class T>
    void SetGlobal(const char* name, T&& value) {
        machine.Protected([&](lua_State* state) {
            lua::Push(state, std::forward<T>(value));
            lua_setglobal(state, name);
        });
    }

    lua::Machine& machine = Service<lua::Machine>();
    lua::Binder binder{machine};
};

}  // namespace marchland
