/*
 * Turns a text file of timed events into closures and runs them when their frame comes. Load()
 * cuts each line into words, checks them all and stores a closure under its frame number;
 * PlayUpTo() later runs and drops what is due. Parsing is thus finished before the first frame,
 * and a bad word shows up on loading, not in the middle of a run.
 */
#include "app/input_recording.h"

#include <algorithm>
#include <utility>

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/service.h"
#include "platform/base/text.h"
#include "platform/base/within.h"
#include "platform/device/application.h"
#include "platform/device/host_activity.h"
#include "platform/device/input.h"
#include "platform/ui/stage.h"

namespace marchland {
namespace {

using Delivery = std::function<void()>;

/// Takes a line apart from left to right. `what` names the expected word in messages.
class Words {
public:
    // Only a view is kept, so the line must outlive this object.
    explicit Words(std::string_view line) : _rest(line) {}

    // Skips leading blanks and takes one word with the single blank after it. From "12  text  hi"
    // two calls give "12" and "text", and Rest() then gives " hi", its second blank kept.
    std::string_view Next(const char* what) {
        constexpr std::string_view BLANKS = " \t";
        // With nothing but blanks left the search gives npos; the minimum turns that into the
        // whole length, which empties the rest.
        _rest.remove_prefix(std::min(_rest.find_first_not_of(BLANKS), _rest.size()));
        const std::string_view word = _rest.substr(0, _rest.find_first_of(BLANKS));
        if (word.empty()) Fail("expected {}, got the end of the line", what);
        // The last word has no blank after it, so the extra one must not run past the end.
        _rest.remove_prefix(std::min(word.size() + 1, _rest.size()));
        return word;
    }

    template <class Parse>
    auto Next(const char* what, Parse parse) {
        // The test below asks whether there is a value, not what it is, so finger 0 and the flag
        // "0" pass.
        const std::string_view word = Next(what);
        const auto value = parse(word);
        if (!value) Fail("expected {}, got \"{}\"", what, word);
        return *value;
    }

    /// All that follows the last word and one blank.
    std::string Rest() { return std::string(std::exchange(_rest, {})); }

    void RequireEnd() const {
        if (!Trim(_rest).empty()) Fail("expected the end of the line, got \"{}\"", Trim(_rest));
    }

private:
    std::string_view _rest;
};

// Negative, so it cannot clash with a finger's number, which ParseFinger() accepts only from 0 up.
constexpr int RIGHT_BUTTON = -1;

std::optional<std::int64_t> ParseFrame(std::string_view word) {
    const std::optional<std::int64_t> frame = ParseInt64(word);
    // An empty optional compares less than any number, so a word that is no number fails this test
    // too.
    return frame >= 1 ? frame : std::nullopt;
}

std::optional<int> ParseFinger(std::string_view word) {
    if (word == "right") return RIGHT_BUTTON;
    const std::optional<int> finger = ParseInt(word);
    return finger >= 0 ? finger : std::nullopt;
}

std::optional<bool> ParseFlag(std::string_view word) {
    return word == "0" || word == "1" ? std::optional(word == "1") : std::nullopt;
}

// The words are read in separate statements because their order in the line matters.
Delivery ReadTouch(TouchPhase phase, Words& words) {
    const int finger = words.Next("a finger's number or \"right\"", ParseFinger);
    const float x = words.Next("a number for X", ParseFloat);
    const float yFromTop = words.Next("a number for Y", ParseFloat);
    return [=] {
        // The flip happens on delivery: the runner loads the recording before it sets the screen's
        // size.
        const Vector2 position = ui::FlipY({x, yFromTop});
        if (finger == RIGHT_BUTTON) {
            Service<Input>().FeedRightButton(phase, position);
        } else {
            Service<Input>().FeedTouch(phase, finger, position);
        }
    };
}

Delivery ReadEvent(Words& words) {
    const std::string_view kind = words.Next("an event");
    if (kind == "down") return ReadTouch(TouchPhase::Began, words);
    if (kind == "move") return ReadTouch(TouchPhase::Moved, words);
    if (kind == "up") return ReadTouch(TouchPhase::Ended, words);
    // The capture is evaluated while the line is read, so a bad number fails there.
    if (kind == "wheel") return [turn = words.Next("a number", ParseFloat)] { Service<Input>().FeedWheel(turn); };
    if (kind == "text") return [text = words.Rest()] { Service<Input>().FeedText(text); };
    if (kind == "focus") {
        return [focus = words.Next("0 or 1", ParseFlag)] { Service<Application>().focusChanged.Emit(focus); };
    }
    if (kind == "low-memory") return [] { Service<Application>().lowMemory.Emit(); };
    if (kind == "message") {
        // Copied into a string, since the closure outlives the line that the view points into.
        const std::string name(words.Next("the message's name"));
        return [name, text = words.Rest()] { Service<Host>().messages.Emit(name, text); };
    }
    Fail("expected down, move, up, wheel, text, focus, low-memory or message, got \"{}\"", kind);
}

}  // namespace

void InputRecording::Load(const std::string& path) {
    // Line ends are made uniform first, so that no carriage return ends up in the text of a "text"
    // or "message" line.
    const std::string text = ReplaceAll(DecodeText(ReadFile(path)), "\r\n", "\n");
    int lineNumber = 0;
    for (const std::string_view line : Split(text, '\n')) {
        ++lineNumber;
        if (Trim(line).empty() || Trim(line).starts_with('#')) continue;
        Within(fmt::format("{}:{}", path, lineNumber), [&] {
            Words words(line);
            const std::int64_t frame = words.Next("a frame number from 1", ParseFrame);
            // A multimap keeps equal keys in the order of insertion, so events of the same frame
            // play in the order of their lines.
            _events.emplace(frame, ReadEvent(words));
            words.RequireEnd();
        });
    }
}

// Catches up on skipped frames: with events at 3 and 5, a first call with 5 runs both, 3 first.
// Each event leaves the map before it runs, so it cannot be delivered twice, even if it throws.
void InputRecording::PlayUpTo(std::int64_t frame) {
    while (!_events.empty() && _events.begin()->first <= frame) _events.extract(_events.begin()).mapped()();
}

}  // namespace marchland
