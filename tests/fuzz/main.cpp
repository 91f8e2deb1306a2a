// libFuzzer's side of the targets: `fuzzer --target=NAME`, with its own options and folders.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <random>

#include <fmt/core.h>

#include "fuzz/small_game.h"
#include "fuzz/targets.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t room);

namespace marchland::fuzz {
namespace {

/// Starting a game takes far longer than most inputs do, but what they leave behind must not pile up.
constexpr int INPUTS_A_GAME = 500;

constexpr std::string_view EDGE_NUMBERS[] = {
    "0",          "1",           "-1",         "2",     "31",    "32",   "255",   "0.5",  "1e-7",  "65536",
    "2147483647", "-2147483648", "4294967296", "1e-38", "1e-45", "3e38", "-3e38", "1e18", "1e300", "99999999"};

const Target* chosenTarget = nullptr;

const Target* FindTarget(std::span<char*> arguments) {
    for (const Target& target : Targets()) {
        if (std::ranges::count(arguments, fmt::format("--target={}", target.name)) > 0) return &target;
    }
    return nullptr;
}

/// Puts an edge value in the place of one number of the text. Changing bytes blindly seldom gets there.
bool ReplaceNumber(std::string& text, std::minstd_rand& random) {
    constexpr std::string_view NUMERALS = "0123456789.-";
    const std::size_t digit = text.find_first_of("0123456789", random() % (text.size() + 1));
    if (digit == text.npos) return false;
    const std::size_t begin = text.find_last_not_of(NUMERALS, digit) + 1;
    const std::size_t end = std::min(text.find_first_not_of(NUMERALS, digit), text.size());
    text.replace(begin, end - begin, EDGE_NUMBERS[random() % std::size(EDGE_NUMBERS)]);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* count, char*** arguments) {
    chosenTarget = FindTarget({*arguments, static_cast<std::size_t>(*count)});
    if (chosenTarget) return 0;
    fmt::print(stderr, "Name one of the targets:\n");
    for (const Target& target : Targets()) fmt::print(stderr, "  --target={}\n", target.name);
    std::exit(2);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::optional<SmallGame> game;
    static int inputs = 0;
    if (inputs++ % INPUTS_A_GAME == 0) game.emplace();
    // Set once the libraries have been used, so that the game goes before their own statics do.
    if (inputs == 1) std::atexit([] { game.reset(); });
    chosenTarget->Run(*game, {reinterpret_cast<const char*>(data), size});
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t room, unsigned seed) {
    std::minstd_rand random(seed);
    std::string text(data, data + size);
    if (seed % 2 == 0 || !ReplaceNumber(text, random) || text.size() > room) return LLVMFuzzerMutate(data, size, room);
    std::ranges::copy(text, data);
    return text.size();
}

}  // namespace marchland::fuzz
