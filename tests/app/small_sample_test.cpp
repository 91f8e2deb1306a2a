#include <filesystem>
#include <set>
#include <thread>

#include "app/play_test.h"
#include "platform/base/files.h"
#include "support/locations.h"
#include "support/nginx.h"

namespace marchland {
namespace {

namespace fs = std::filesystem;
using namespace testing;

/// The sample writes this when it has entered its first scene, and asks for updates.
constexpr const char* REFRESH_BEGINS = "开始下载远程 HashManifest";

class SmallSample : public PlayTest {
protected:
    SmallSample() { fs::copy(BuildPath("sample/source"), source, fs::copy_options::recursive); }

    void Publish(const std::string& out) const {
        OutputOf(Marchland({"pack", source, out, "--small", server, "--ship", "ui/**"}));
    }
    /// Until the first scene has been entered and the condition holds. Returns the error lines.
    std::string PlayUntil(const Nginx& nginx, const std::function<bool()>& condition) const {
        Command command = PlayCommand({"--size", "160x90"});
        command.environment["SAMPLE_CONTENT_SERVER"] = nginx.Url();
        Process game(command);
        game.WaitForOutput(REFRESH_BEGINS);
        for (int waits = 0; waits < 6000 && !condition(); ++waits) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return game.Kill().errors;
    }
    Nginx Serve() const { return Nginx({"location / { root \"" + server + "\"; }"}); }
    std::set<std::string> CachedFiles() const {
        std::set<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(cache)) {
            if (entry.path().extension() == ".ab") names.insert(entry.path().lexically_relative(cache));
        }
        return names;
    }

    const std::string source = folder / "source";
    const std::string server = folder / "server";
    const std::string cache = folder / "data/downloadRes";
};

TEST_F(SmallSample, FetchesItsSceneThenStartsOfflineThenTakesAnUpdate) {
    const auto atOnce = [] { return true; };
    Publish(package);
    // What a run that was killed while it stored a bundle left.
    const std::string leftover = folder.Write("data/downloadRes/scenes/.draft-4242", std::string(1 << 20, 'x'));
    Nginx first = Serve();
    EXPECT_EQ(PlayUntil(first, atOnce), "");
    EXPECT_FALSE(IsFile(leftover));
    EXPECT_THAT(first.Stop(), AllOf(Contains(MatchesRegex("GET /scenes/1001_[0-9a-f]{32}\\.ab 200")),
                                    Not(Contains(HasSubstr("/ui/")))));
    std::set<std::string> cached = CachedFiles();
    const auto city = cached.lower_bound("scenes/1001_");
    ASSERT_NE(city, cached.end());

    // With the server gone, the most that can fail is the look for updates.
    EXPECT_THAT(PlayUntil(first, atOnce), AnyOf("", StartsWith("HashManifest 下载失败")));

    folder.Write("source/scenes/1001/notice.txt", "new");
    Publish(folder / "newer");
    const Nginx second = Serve();
    EXPECT_EQ(PlayUntil(second, [&] { return !IsFile(cache + "/" + *city); }), "");
    const std::string oldCity = cached.extract(city).value();
    EXPECT_THAT(CachedFiles(), AllOf(IsSupersetOf(cached), Not(Contains(oldCity))));

    EXPECT_EQ(PlayUntil(second, atOnce), "");
    EXPECT_THAT(CachedFiles(), Contains(AllOf(StartsWith("scenes/1001_"), Ne(oldCity))));
}

}  // namespace
}  // namespace marchland
