/*
 * Holds the script documentation against the names actually bound to Lua, in both directions, and
 * against the numbering of the ease curves. One side is a set of names built from the binder, the
 * other a set read line by line from the reference file with regular expressions. Both spell names
 * alike, so plain set comparison finds what is lacking.
 */
#include <algorithm>
#include <regex>
#include <set>
#include <sstream>

#include "bindings/script_test.h"
#include "platform/base/files.h"
#include "platform/scene/tweens.h"
#include "support/locations.h"

namespace marchland {
namespace {

/// "Class:Method()", "Class.Function()" and, for all that is not called, "Class.name".
using Names = std::set<std::string>;

Names BoundNames(const lua::Binder& binder) {
    Names names;
    for (const lua::Member& member : binder.Members()) {
        // Operators have no name that a script could call, so the reference is not expected to
        // list them.
        if (member.kind == lua::MemberKind::Operator) continue;
        const char* separator = member.kind == lua::MemberKind::Method ? ":" : ".";
        // The brackets mark whatever has call forms. The same spelling is used by the parser
        // below, so a function documented as a plain value shows up as a mismatch.
        names.insert(member.owner + separator + member.name + (member.forms.empty() ? "" : "()"));
    }
    return names;
}

/// Knows `---@field` under a `---@class`, the entries of a table under an `---@enum`, `function Class:Method`,
/// `function Class.Function` and `Class.name = ...`.
struct Reference {
    // Reads one line at a time and keeps two things between lines: the class or enum last opened,
    // which owns the fields and entries that follow, and whether an explanation came directly
    // before.
    explicit Reference(const std::string& text) {
        const std::regex opening(R"(---@(?:class|enum) (\w+).*)");
        const std::regex field(R"(---@field (\w+)\?? \S+( .+)?)");
        const std::regex function(R"(function (\w+[.:]\w+)\(.*)");
        // An entry is indented, which tells it from an assignment at the start of a line. It may
        // carry its explanation as a trailing comment.
        const std::regex entry(R"( +(\w+) = [^,]*,?( *--.+)?)");
        const std::regex assignment(R"((\w+\.\w+) = .*?( --.+)?)");

        std::string owner;
        bool introduced = false;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            std::smatch match;
            if (std::regex_match(line, match, opening)) {
                owner = match[1];
            } else if (std::regex_match(line, match, field)) {
                Add(owner + "." + match.str(1), match[2].matched);
            } else if (std::regex_match(line, match, function)) {
                Add(match.str(1) + "()", introduced);
            } else if (std::regex_match(line, match, entry)) {
                Add(owner + "." + match.str(1), introduced || match[2].matched);
            } else if (std::regex_match(line, match, assignment)) {
                Add(match[1], introduced || match[2].matched);
            }
            // Annotation lines leave the flag as it was, so an explanation still counts when
            // parameter lines stand between it and the function. An empty line needs its own
            // check, because both searches fail alike on it and would compare equal.
            if (!line.starts_with("---@")) {
                introduced = line.find("---") == line.find_first_not_of(' ') && !line.empty();
            }
        }
    }

    // A name may be listed more than once, for example as overloads, and one explained listing is
    // enough.
    void Add(const std::string& name, bool isExplained) {
        listed.insert(name);
        if (isExplained) explained.insert(name);
    }

    Names listed;
    Names explained;
};

// Gathers all missing names into one failure, so a single run shows everything that has to be
// added.
void ExpectNoneLacking(const Names& wanted, const Names& present, const char* complaint) {
    std::string lacking;
    for (const std::string& name : wanted) {
        if (!present.contains(name)) lacking += "\n    " + name;
    }
    if (!lacking.empty()) ADD_FAILURE() << complaint << lacking;
}

using ReferenceTest = ScriptTest;

TEST_F(ReferenceTest, NamesAndExplainsExactlyWhatIsBound) {
    const std::string text = ReadFile(SourcePath("docs/marchland.d.lua"));
    // Loading the reference as Lua makes a syntax error in it fail the test, which the line
    // patterns alone would not notice.
    machine.Protected([&](lua_State* state) { lua::LoadChunk(state, text, "docs/marchland.d.lua"); });

    const Reference reference(text);
    const Names bound = BoundNames(binder);
    ExpectNoneLacking(bound, reference.listed, "Bound, but not in docs/marchland.d.lua:");
    ExpectNoneLacking(reference.listed, bound, "In docs/marchland.d.lua, but not bound:");
    // Explained names are always listed too, so this comparison is needed in one direction only.
    ExpectNoneLacking(reference.listed, reference.explained, "In docs/marchland.d.lua without a line of explanation:");
}

/// The number and name of each curve that a document lists, in the order listed.
std::vector<std::pair<int, std::string>> EaseNumbers(const std::string& text, const std::regex& entry) {
    std::vector<std::pair<int, std::string>> listed;
    // The iterator refers to the text and the pattern without copying them, so both have to live
    // until the loop ends. The results are copies and may outlive them.
    for (auto match = std::sregex_iterator(text.begin(), text.end(), entry); match != std::sregex_iterator(); ++match) {
        listed.emplace_back(std::stoi(match->str(1)), match->str(2));
    }
    return listed;
}

TEST(Reference, BothDocumentsListEveryEaseNumberAlike) {
    const auto inReference =
        EaseNumbers(ReadFile(SourcePath("docs/marchland.d.lua")), std::regex(R"(---\| (\d+) # (\w+))"));
    auto inGuide = EaseNumbers(ReadFile(SourcePath("docs/scripting.md")), std::regex(R"(\| (\d+) \| (\w+))"));
    // Only the guide is sorted, as its table may use another order. The reference has to list the
    // numbers in sequence from 0, which the loop below checks.
    std::ranges::sort(inGuide);
    // Numbers start at 0, so the last curve's value plus 1 is the count. Stopping here on a
    // mismatch protects the indexed access further down.
    ASSERT_EQ(inReference.size(), static_cast<std::size_t>(Ease::InOutBounce) + 1);
    for (std::size_t i = 0; i < inReference.size(); ++i) EXPECT_EQ(inReference[i].first, static_cast<int>(i));
    EXPECT_EQ(inGuide, inReference);
    // The two documents could agree and still both be shifted, so a name near each end is tied to
    // its number.
    EXPECT_EQ(inReference[1].second, "Linear");
    EXPECT_EQ(inReference.back().second, "InOutBounce");
}

}  // namespace
}  // namespace marchland
