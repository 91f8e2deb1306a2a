#include <filesystem>
#include <map>
#include <set>
#include <span>

#include <fmt/format.h>

#include "app/input_recording.h"
#include "app/play.h"
#include "app/play_test.h"
#include "platform/base/console.h"
#include "platform/base/files.h"
#include "platform/device/device_info.h"
#include "platform/graphics/graphics.h"
#include "platform/scene/scene.h"
#include "support/locations.h"

namespace marchland {
namespace {

using namespace testing;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool SANITIZED = true;
#else
constexpr bool SANITIZED = false;
#endif

/// The tour's last line is its last event.
std::int64_t LengthOf(const std::string& tour) {
    const std::string text = ReadFile(tour);
    return ParseInt(Split(Split(Trim(text), '\n').back(), ' ').front()).value();
}

/// What the process holds at the end of a round.
struct Holdings {
    std::int64_t objects = static_cast<std::int64_t>(Object::LiveCount());
    std::int64_t deviceObjects = Graphics::DeviceObjectCount();
    std::int64_t deviceBytes = Graphics::DeviceBytes();
    std::int64_t openFiles = std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {});
    std::int64_t heapBytes = MeasureMemory().allocated;
};

std::int64_t Least(std::span<const Holdings> rounds, std::int64_t Holdings::*what) {
    return std::ranges::min(rounds, {}, what).*what;
}

/// The most that the heap may grow by in each round, taken over many rounds.
constexpr std::int64_t HEAP_BYTES_PER_ROUND = 64 * 1024 / 26;

/// Whether a figure taken at the end of each round piles up: whether it grows by more than `perRound` a round both in
/// the earlier and in the later rounds. The first 8 rounds fill the caches and are left out; the rest are cut into
/// three spans, each taken at its lowest, since the fight is left to chance and the driver frees its memory late. A
/// growth that comes once, as when the allocator takes a larger block or a table doubles, lies between two spans only.
bool PilesUp(std::span<const std::int64_t> figures, std::int64_t perRound) {
    constexpr std::size_t WARMING = 8;
    const std::size_t span = (figures.size() - WARMING) / 3;
    const auto least = [&](std::size_t part) { return std::ranges::min(figures.subspan(WARMING + part * span, span)); };
    const std::int64_t earlier = least(1) - least(0), later = least(2) - least(1);
    return std::min(earlier, later) > perRound * static_cast<std::int64_t>(span);
}

TEST(PilingUp, OnlyAGrowthInEveryRoundPilesUp) {
    const auto rounds = [](auto figure) {
        std::vector<std::int64_t> figures;
        for (int round = 0; round < 50; ++round) figures.push_back(1'000'000 + figure(round));
        return figures;
    };
    const struct {
        const char* name;
        std::vector<std::int64_t> figures;
        bool pilesUp;
    } cases[] = {
        {"a steady growth", rounds([](int round) { return 2'600 * round; }), true},
        {"a steady growth that wavers", rounds([](int round) { return 3'000 * round + round % 3 * 30'000; }), true},
        {"a smaller steady growth", rounds([](int round) { return 2'400 * round; }), false},
        {"a growth that comes once, as the one seen", rounds([](int round) { return round < 30 ? 0 : 69'312; }), false},
        {"caches that fill ever slower", rounds([](int round) { return 400'000 - 400'000 / (round + 1); }), false},
    };
    for (const auto& each : cases) EXPECT_EQ(PilesUp(each.figures, HEAP_BYTES_PER_ROUND), each.pilesUp) << each.name;
}

/// Plays the tour again and again in the running engine, and then quits.
class Rounds {
public:
    explicit Rounds(std::size_t count) : _count(count) { holdings.reserve(count); }

    void Start() {
        _frames = Engine::Current().At(FramePhase::Input).Subscribe([this] { Step(); });
        // The tour's touches need the whole screen, but drawing it would take most of the test's time.
        _drawing = Engine::Current().At(FramePhase::UiTimers).Subscribe([] { Service<Screen>() = {160, 90}; });
        _loads = Service<Scene>().loaded.Subscribe([this](const std::string& name) { ++visits[name]; });
    }

    std::vector<Holdings> holdings;
    std::map<std::string, int> visits;

private:
    void Step() {
        // Reading the last frame waits for the driver, which else keeps the textures of many frames in its queue.
        if (Graphics::HasContext()) Graphics::CaptureScreen();
        Service<Screen>() = {1280, 720};
        if (_frame == 0) _recording.Load(_tour);
        _recording.PlayUpTo(++_frame);
        // A little later, what the tour's last event collected has been freed.
        if (_frame < _length + 2) return;
        _frame = 0;
        holdings.emplace_back();
        if (holdings.size() == _count) Engine::Current().Quit(0);
    }

    const std::string _tour = SourcePath("sample/tour.txt");
    const std::int64_t _length = LengthOf(_tour);
    const std::size_t _count;
    std::int64_t _frame = 0;
    InputRecording _recording;
    Subscription _frames, _drawing, _loads;
};

using SampleTour = PlayTest;

TEST_F(SampleTour, LeavesAPictureOfEachSceneAndNoErrorLine) {
    if (!Emulator().empty()) GTEST_SKIP() << "too many pixels for an emulator";
    Command command = Marchland({"play", BuildPath("sample/package")});
    command.words.insert(command.words.begin(), {SourcePath("sample/play_tour.sh"), folder / "pictures"});
    const Outcome outcome = RunProgram(command);
    ASSERT_EQ(outcome.errors, "");
    ASSERT_EQ(outcome.status, 0);

    // Each scene, with where its button on the HUD's bar is gold.
    for (const auto& [scene, x] : {std::pair{"city", 352}, {"world", 468}, {"fight", 584}, {"battle", 700}}) {
        const std::string path = folder / fmt::format("pictures/{}.png", scene);
        EXPECT_THAT(outcome.output, HasSubstr(path));
        const Image picture = Image::Decode(ReadFile(path));
        EXPECT_GT(picture.Pixel(x, 50).r, 0.8f) << scene;
        std::set<float> greens;
        for (int column = 0; column < 1280; ++column) greens.insert(picture.Pixel(column, 400).g);
        EXPECT_GT(greens.size(), 15) << scene << " is blank";
    }
}

TEST_F(SampleTour, RoundAfterRoundNothingPilesUp) {
    const int count = !Emulator().empty() ? 1 : SANITIZED ? 3 : 50;
    Rounds rounds(count);
    const PlayOptions options{.package = BuildPath("sample/package"),
                              .run = {.dataFolder = folder / "data", .headless = true, .fixedStep = 0.1f},
                              .beforeFrames = [&] { rounds.Start(); }};
    // A capture of the whole console would itself pile up.
    Console::Redirect([](LogType type, std::string_view text, std::string_view) {
        if (type != LogType::Info) ADD_FAILURE() << text;
    });
    EXPECT_EQ(marchland::Play(options), 0);
    Console::Redirect(nullptr);
    ASSERT_EQ(rounds.holdings.size(), count);
    EXPECT_THAT(rounds.visits, ElementsAre(Pair("1001", 2 * count + 1), Pair("2001", count), Pair("3001", count),
                                           Pair("4001", count), Pair("5001", count)));
    // A few rounds show no trend, but what they lose is reported by the sanitizer.
    if (count < 50) return;

    // The first rounds fill the caches and the army. Each figure is taken at its lowest over some rounds, since the
    // fight is left to chance and the driver frees its memory late. The purse comes to show more digits.
    const std::span<const Holdings> all(rounds.holdings), early = all.subspan(8, 16), late = all.last(16);
    const auto growth = [&](auto what) { return Least(late, what) - Least(early, what); };
    EXPECT_LE(growth(&Holdings::objects), 12);
    EXPECT_LE(growth(&Holdings::deviceObjects), 0);
    EXPECT_LE(growth(&Holdings::deviceBytes), 4096);
    EXPECT_LE(growth(&Holdings::openFiles), 0);
    std::vector<std::int64_t> heapBytes;
    for (const Holdings& round : all) heapBytes.push_back(round.heapBytes);
    EXPECT_FALSE(PilesUp(heapBytes, HEAP_BYTES_PER_ROUND)) << PrintToString(heapBytes);
}

}  // namespace
}  // namespace marchland
