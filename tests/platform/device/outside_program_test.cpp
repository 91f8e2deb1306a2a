/*
 * Checks that SplitArguments cuts a command line by the quoting rules of Windows programs.
 */
#include "platform/device/outside_program.h"

#include "support/engine_test.h"

namespace marchland {
namespace {

TEST(OutsideProgram, ArgumentsAreSplitAsOnWindows) {
    // Backslashes are special only before a quote, where each pair gives one: three of them give
    // one backslash and a plain quote. Inside quotes, "" gives a quote and the quoted part goes
    // on.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {" \t ", {}},
        {R"("a b c"  d	e)", {"a b c", "d", "e"}},
        {R"(/path:"C:\my maps" $(x) ; 'y z')", {R"(/path:C:\my maps)", "$(x)", ";", "'y", "z'"}},
        {R"("ab\"c" "\\" d)", {R"(ab"c)", R"(\)", "d"}},
        {R"(a\\\b d"e f"g h\)", {R"(a\\\b)", "de fg", R"(h\)"}},
        {R"(a\\\"b "" c)", {R"(a\"b)", "", "c"}},
        {R"(a\\\\"b c" d)", {R"(a\\b c)", "d"}},
        {R"(a"b"" c d)", {R"(ab" c d)"}},
    };
    for (const auto& [line, arguments] : cases) EXPECT_EQ(SplitArguments(line), arguments) << line;
}

}  // namespace
}  // namespace marchland
