/*
 * Turns lines of text into named clips. Both public readers run ReadLines and differ in the
 * function that makes a name from a key. ReadClips fills the caller's map as it goes, while
 * ParseClipTable returns a map of its own, so a bad line there yields no clips.
 */
#include "rendering/animation/clip_table.h"

#include "platform/base/text.h"

namespace marchland {
namespace {

float ReadSeconds(std::string_view field, std::string_view complaint) {
    // A comma only groups digits.
    const std::optional<float> seconds = ParseFloat(ReplaceAll(field, ",", ""));
    if (!seconds) throw ClipNumberError(fmt::format("{} = {}", complaint, field));
    return *seconds;
}

bool ReadLoopFlag(std::string_view field) {
    const std::string flag = ToLower(Trim(field));
    if (flag != "true" && flag != "false") Fail("a clip's loop flag is True or False, not \"{}\"", Trim(field));
    return flag == "true";
}

std::string_view WholeKey(std::string_view key) { return key; }

// Cuts at the second underscore only, so "a_b_run_fast" gives "run_fast". A key with fewer than
// two gives the empty name, under which the last such line holds.
std::string_view AfterTwoPieces(std::string_view key) {
    const std::size_t first = key.find('_');
    const std::size_t second = first == key.npos ? key.npos : key.find('_', first + 1);
    return second == key.npos ? std::string_view() : key.substr(second + 1);
}

void ReadLines(std::string_view bytes, std::string_view (*nameOf)(std::string_view key), ClipTable& clips) {
    const std::string text = DecodeText(bytes);
    for (const std::string_view line : Split(text, '\n')) {
        const std::vector<std::string_view> fields = Split(line, '|');
        if (fields.size() < 4) continue;
        // Braces evaluate from left to right, so a bad start is reported before a bad end.
        const AnimationData clip{ReadSeconds(fields[1], "ParseERROR"), ReadSeconds(fields[2], "ParseERROR2"),
                                 ReadLoopFlag(fields[3])};
        clips.insert_or_assign(std::string(nameOf(fields[0])), clip);
    }
}

}  // namespace

void ReadClips(std::string_view bytes, ClipTable& clips) { ReadLines(bytes, WholeKey, clips); }

ClipTable ParseClipTable(std::string_view bytes) {
    ClipTable clips;
    ReadLines(bytes, AfterTwoPieces, clips);
    return clips;
}

}  // namespace marchland
