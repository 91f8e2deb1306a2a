/*
 * Tests filling numbered placeholders, with defaults after "=" and a backslash as escape.
 */
#include "core/helpers/text_template.h"

#include <gtest/gtest.h>

namespace marchland {
namespace {

TEST(ParseTemplate, FillsPlaceholdersAndLeavesTheRest) {
    // Numbers start at 1: "{2}" gives the text "{1}", which is not filled again. The third value
    // is present but null, so it yields nothing, not its default.
    const std::pair<const char*, const char*> cases[] = {
        {"{1}{2}", "a{1}"},         {"<{4}{0}{-1}{99999999999}>", "<>"},
        {"{4=x}{1=x}", "xa"},       {"{a=b=c}{=d}", "b=cd"},
        {"{ 1 }{01}{+1}", ""},      {"{3=unused}", ""},
        {"{} x} {1", "{} x} {1"},   {R"(\{1} \\{1} \x)", R"({1} \{1} \x)"},
        {R"(\{{1})", "{a"},         {"{{1}}", "}"},
        {R"({1 \{2)", R"({1 \{2)"}, {"", ""},
    };
    for (const auto& [text, filled] : cases) {
        EXPECT_EQ(FunctionUtil::ParseTemplate(text, {"a", "{1}", std::nullopt}), filled) << text;
    }
}

}  // namespace
}  // namespace marchland
