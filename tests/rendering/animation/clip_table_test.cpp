/*
 * Parses small clip tables, lines of name, start, end and loop flag parted by bars, and compares
 * the resulting map or the error text.
 */
#include "rendering/animation/clip_table.h"

#include "support/engine_test.h"

namespace marchland {
namespace {

TEST(ClipTable, TakesItsClipsFromTheLinesThatHaveFourFields) {
    // The name loses its first two parts at the underscores and may end up empty. A comma inside a
    // number is skipped, so "1,5" is 15, and a later line replaces an earlier one of the same
    // name.
    const std::pair<std::string, ClipTable> cases[] = {
        {"a_b_run_fast|0|1.5|True", {{"run_fast", {0, 1.5f, true}}}},
        {"12_3_idle|2|4.25|false|extra", {{"idle", {2, 4.25f, false}}}},
        {"a_idle|0|1|True", {{"", {0, 1, true}}}},
        {"a_b_walk|0|1\n\n", {}},
        {"a_b_x| 1,5 |+2e1| TRUE\r\na_b_X|0|1|False\r\n", {{"x", {15, 20, true}}, {"X", {0, 1, false}}}},
        {"a_b_x|0|1|True\nc_d_x|2|3|False", {{"x", {2, 3, false}}}},
    };
    for (const auto& [text, clips] : cases) EXPECT_EQ(ParseClipTable(text), clips) << text;
}

TEST(ClipTable, NamesTheFieldThatDoesNotParse) {
    // Parsing stops at the first bad field, so "two" goes unmentioned.
    const std::pair<std::string, std::string> cases[] = {
        {"a_b_x|one|two|True", "ParseERROR = one"},
        {"a_b_x|0|NaN|True", "ParseERROR2 = NaN"},
        {"a_b_x|0|1|yes", "a clip's loop flag is True or False, not \"yes\""},
    };
    for (const auto& each : cases) EXPECT_EQ(FailureOf([&] { ParseClipTable(each.first); }), each.second);
}

}  // namespace
}  // namespace marchland
