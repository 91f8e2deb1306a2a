/*
 * Turns the command line into one job and runs it. Each command makes an options object and binds
 * its arguments to the fields; parsing fills them, and the chosen command's callback stores the
 * job, which runs only after parsing has succeeded. A bad command line thus ends with a status of
 * its own, apart from what the job returns.
 */
#include "app/command_line.h"

#include <cstdlib>

#include <CLI/App.hpp>
#include <CLI/Config.hpp>
#include <CLI/Formatter.hpp>
#include <fmt/core.h>

#include "app/edit.h"
#include "app/pack.h"
#include "app/play.h"
#include "platform/base/console.h"
#include "platform/base/text.h"

namespace marchland {
namespace {

constexpr int BAD_COMMAND_LINE = 2;
constexpr int LONGEST_SCREEN_SIDE = 16384;

// Takes "1280x720" as width 1280 and height 720. A side that is no number becomes 0, which the
// range check refuses, and "1280x720x2" fails for its three sides.
std::optional<Screen> ParseSize(std::string_view text) {
    const std::vector<std::string_view> sides = Split(text, 'x');
    if (sides.size() != 2) return std::nullopt;
    const Screen size{ParseInt(sides[0]).value_or(0), ParseInt(sides[1]).value_or(0)};
    const auto fits = [](int side) { return side >= 1 && side <= LONGEST_SCREEN_SIDE; };
    return fits(size.width) && fits(size.height) ? std::optional(size) : std::nullopt;
}

std::optional<std::int64_t> ParseCount(std::string_view text) {
    const std::optional<std::int64_t> count = ParseInt64(text);
    // An empty optional compares as less than any number, so text that did not parse gives nullopt
    // here as well.
    return count >= 0 ? count : std::nullopt;
}

std::optional<float> ParseSeconds(std::string_view text) {
    const std::optional<float> seconds = ParseFloat(text);
    // The one comparison refuses an empty result, 0, negative numbers and NaN.
    return seconds > 0.0f ? seconds : std::nullopt;
}

/// How an option's value is written and read.
template <class T>
struct ValueForm {
    const char* placeholder;
    const char* expected;
    std::optional<T> (*parse)(std::string_view);
};

constexpr ValueForm<int> INTEGER{"N", "a whole number", ParseInt};
constexpr ValueForm<std::int64_t> COUNT{"N", "a whole number, 0 or more", ParseCount};
constexpr ValueForm<float> SECONDS{"S", "a number of seconds above 0", ParseSeconds};
constexpr ValueForm<Screen> SIZE{"WxH", "a size such as 1280x720", ParseSize};

template <class Field, class T>
void AddOption(CLI::App& command, const char* name, Field& field, ValueForm<T> form, const std::string& help) {
    // The field is held by reference and written during parsing, so it must outlive the parse;
    // `form` is copied.
    const auto read = [name, &field, form](const std::string& text) {
        const std::optional<T> value = form.parse(text);
        if (!value) throw CLI::ValidationError(name, fmt::format("expected {}, got \"{}\"", form.expected, text));
        field = static_cast<Field>(*value);
    };
    // The option is taken as a plain string, so that form.parse, not CLI11's own conversion,
    // decides what is valid.
    command.add_option_function<std::string>(name, read, help)->type_name(form.placeholder);
}

/// The options of every command that runs frames.
void AddRunOptions(CLI::App& command, RunOptions& options) {
    command.add_option("--data", options.dataFolder, "The persistent data folder (the user's XDG data folder)")
        ->type_name("DIR");
    // The help shows the value held before parsing, which is the default.
    AddOption(command, "--platform", options.platform, INTEGER,
              fmt::format("The platform number reported ({})", static_cast<int>(options.platform)));
    AddOption(command, "--size", options.size, SIZE, "The screen's size (1280x720)");
    command.add_flag("--headless", options.headless, "Draw with no window");
    AddOption(command, "--frames", options.frames, COUNT, "End after N frames");
    AddOption(command, "--fixed-step", options.fixedStep, SECONDS,
              "Every frame lasts S seconds of game time, and none waits for the clock");
    command.add_option("--screenshot", options.screenshotFile, "Save the last frame as PNG")->type_name("FILE");
    command.add_option("--input", options.inputFile, "Play recorded input, one event a line")->type_name("FILE");
}

/// What to do once the command line has been read. It returns the exit status.
using Job = std::function<int()>;

/// Adds a command, and gives the options that its arguments are to fill.
template <class Options>
std::pair<CLI::App&, Options&> AddCommand(CLI::App& program, Job& job, const char* name, const char* help,
                                          int (*run)(const Options&)) {
    // The callback shares ownership of the options, so the reference returned stays good for as
    // long as the command keeps it.
    const auto options = std::make_shared<Options>();
    CLI::App& command = *program.add_subcommand(name, help);
    // Running the command here would put it inside program.parse and its error handling; storing
    // it makes it wait until parse has returned.
    command.callback([&job, options, run] { job = [options, run] { return run(*options); }; });
    return {command, *options};
}

void AddPlay(CLI::App& program, Job& job) {
    auto [command, options] = AddCommand(program, job, "play", "Play a game", Play);
    command.add_option("PACKAGE", options.package, "A folder, or a zip such as an .apk with the game under assets/")
        ->required()
        ->type_name("");
    AddOption(command, "--install-version", options.answers.installVersion, INTEGER, "The install version (1)");
    command.add_flag("--local-test", options.answers.localTest, "The package's scripts carry no XOR layer");
    AddRunOptions(command, options.run);
}

void AddEdit(CLI::App& program, Job& job) {
    auto [command, options] = AddCommand(program, job, "edit", "Paint a project's scene maps", Edit);
    command.add_option("PROJECT", options.project, "A folder; the editor's files go under its Assets/MapEditor")
        ->required()
        ->type_name("");
    AddRunOptions(command, options.run);
}

void AddPack(CLI::App& program, Job& job) {
    auto [command, options] = AddCommand(program, job, "pack", "Turn content sources into a package", Pack);
    command.add_option("SOURCE", options.source, "A folder with a pack.json")->required()->type_name("");
    command.add_option("OUT", options.out, "The package's folder; an earlier package there is replaced")
        ->required()
        ->type_name("");
    CLI::Option* small =
        command
            .add_option("--small", options.server, "Make a small package, and add the bundles to this server folder")
            ->type_name("DIR");
    // Each --ship takes one value, so a word after it can still be SOURCE or OUT, and take_all
    // keeps every repeat where the program's default would keep the last.
    command.add_option("--ship", options.shipped, "Bundles that the small package carries; may be repeated")
        ->type_name("PATTERN")
        ->allow_extra_args(false)
        ->take_all()
        ->needs(small);
}

}  // namespace

int RunCommandLine(int count, const char* const* arguments) {
    CLI::App program("The client framework of a Lua-scripted strategy game.", "marchland");
    // Exactly one command is required, so `job` is set whenever parse returns normally.
    program.require_subcommand(1);
    // A subcommand copies these defaults when it is added, so this comes first. Of `--frames 5
    // --frames 9` the 9 counts.
    program.option_defaults()->take_last();
    Job job;
    AddPlay(program, job);
    AddEdit(program, job);
    AddPack(program, job);

    try {
        program.parse(count, arguments);
    } catch (const CLI::ParseError& error) {
        // exit prints the help or the error, and returns 0 for a request for help.
        const bool askedForHelp = program.exit(error) == 0;
        return askedForHelp ? EXIT_SUCCESS : BAD_COMMAND_LINE;
    }
    // Failure stands until the job has returned, so one cut short by an exception does not read as
    // success.
    int status = EXIT_FAILURE;
    Guarded([&] { status = job(); });
    return status;
}

}  // namespace marchland
