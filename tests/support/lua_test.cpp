/*
 * Shows several Lua values at once by passing them to a function within a single expression.
 */
#include "support/lua_test.h"

namespace marchland {

std::string LuaTest::Show(const std::string& expressions) {
    // select("#") counts nils too, so `1, nil` gives "1, nil". Doubled braces come out of the
    // formatting as single ones.
    return Eval<std::string>(fmt::format(R"((function(...)
        local texts = {{}}
        for i = 1, select("#", ...) do texts[i] = tostring((select(i, ...))) end
        return table.concat(texts, ", ")
    end)({}))",
                                         expressions));
}

}  // namespace marchland
