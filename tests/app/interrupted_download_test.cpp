/*
 * Kills the game at random moments of a download or an update and then lets it run undisturbed, to
 * show that what a kill leaves on disk can be picked up again. The data folder outlives the kills
 * within a test, so each run starts from the remains of the one before. A local web server
 * supplies the files.
 */
#include <random>
#include <thread>

#include <fmt/format.h>

#include "app/play_test.h"
#include "platform/base/files.h"
#include "platform/base/json.h"
#include "support/bundle_files.h"
#include "support/nginx.h"
#include "support/noise.h"

namespace marchland {
namespace {

using namespace std::chrono_literals;
using testing::EndsWith;

/// Each script prints "begun" as it starts on its work.
class InterruptedDownloadTest : public PlayTest {
protected:
    void PlayAndKillWithin(std::chrono::microseconds time) {
        Process game(PlayCommand());
        // The wait keeps the start of the process out of the random time, so that the kill falls
        // into the work itself.
        game.WaitForOutput("begun");
        std::this_thread::sleep_for(std::chrono::microseconds(random() % time.count()));
        // SIGKILL cannot be caught, so the game gets no chance to tidy up.
        game.Kill(SIGKILL);
    }

    // Seeded by default, so the sequence of delays is the same in each run of the tests.
    std::mt19937 random;
};

TEST_F(InterruptedDownloadTest, AFileIsNeverHalfThereAndEndsRight) {
    // At 20 MiB a second the 3 MB take about 140 ms, so a kill within 40 ms falls before the end
    // of a download that starts afresh.
    const Nginx nginx({"limit_rate 20m; sendfile_max_chunk 64k;"});
    // Status 416 means that the range asked for does not exist, as when the partial file is
    // already complete. The script then starts over without resuming.
    Script("main.lua", fmt::format(R"(
        local function download(resume)
            CWebRequest.Instance:DownloadFile("{}", App.persistentDataPath .. "/", nil,
                function(reason) if reason:find(" 416") then download(false) else App.Quit(1) end end,
                function() App.Quit(0) end, resume)
        end
        download(true)
        io.stdout:write("begun\n"):flush())",
                                   nginx.Url("pack.zip")));
    const std::string target = folder.Write("data/pack.zip", "old");
    const std::string bytes = Noise(3'000'000);
    nginx.root.Write("pack.zip", bytes);

    int cuts = 0;
    for (int round = 0; round < 20; ++round) {
        PlayAndKillWithin(40ms);
        const std::string stored = ReadFile(target);
        ASSERT_TRUE(stored == "old" || stored == bytes);
        // No partial file means that the kill came before the download began or after it was
        // finished, so the round is not counted.
        if (!IsFile(target + ".temp")) continue;
        // A resumed download appends to this file, so it has to be an exact beginning of the
        // whole.
        ASSERT_TRUE(bytes.starts_with(ReadFile(target + ".temp")));
        ++cuts;
    }
    // Without a cut in mid-download the rounds would have shown nothing.
    EXPECT_GT(cuts, 0);
    // Put back in case a round did finish, so that the last run has something to replace.
    folder.Write("data/pack.zip", "old");
    EXPECT_EQ(Play().status, 0);
    EXPECT_TRUE(ReadFile(target) == bytes);
}

TEST_F(InterruptedDownloadTest, AnUpdateEndsRightWhereverItWasCut) {
    constexpr int BUNDLES = 12;
    const Nginx nginx;
    // Puts a version on the server: bundles named like `3_7.ab` for bundle 3 of version 7, and a
    // manifest that gives the version as their hash. Returns the manifest's text, which for
    // version 0 also goes into the package.
    const auto publish = [&](int version) {
        Json::Members hashes;
        for (int i = 1; i <= BUNDLES; ++i) {
            WriteBundle(nginx.root.Path(), fmt::format("{}_{}.ab", i, version),
                        {{"version.txt", std::to_string(version)}, {"bulk.bytes", Noise(50'000, version)}});
            hashes.emplace_back(fmt::format("{}.ab", i), std::to_string(version));
        }
        return ReadFile(nginx.root.Write("HashManifest.txt", Json(hashes).Indented()));
    };
    folder.Write("assets/res/splitEx.aa", "");
    folder.Write("assets/res/HashManifest.txt", publish(0));
    WriteManifest(package + "/res");
    Script("main.lua", fmt::format(R"(
        local files, bundles, count = FileUtil.Instance, ABManager.Instance, {}
        files:SetSearchPath({{files:GetWritablePath() .. "res/", files:GetNativePath() .. "/res/"}})
        GlobalVars.SMALL_CNDURL = "{}"

        local function loadAll()
            local versions = {{}}
            for i = 1, count do
                bundles:LoadBundle(i .. ".ab", function(bundle)
                    table.insert(versions, bundle and bundle:LoadAsset("version.txt").text or "none")
                    if #versions == count then print(table.concat(versions, " ")) App.Quit(0) end
                end)
            end
        end
        bundles:Init(function()
            io.stdout:write("begun\n"):flush()
            -- The refresh drops this name, which shows when it is over.
            bundles.abNameToHash.waiting = "waiting"
            bundles:SaveBundleHash()
            local watch
            watch = Timers.EveryFrame(function()
                if not bundles.abNameToHash.waiting then watch:Stop() loadAll() end
            end)
        end))",
                                   BUNDLES, nginx.Url()));

    for (int version = 1; version <= 10; ++version) {
        publish(version);
        // Two cuts, one early and one spread wider, and then a full run that must repair whatever
        // they left.
        PlayAndKillWithin(10ms);
        PlayAndKillWithin(40ms);
        const Outcome outcome = Play();
        EXPECT_EQ(outcome.errors, "");
        // The bundles may arrive in any order, as the numbers are equal. A stale bundle would show
        // an older number, and one that failed to load "none".
        EXPECT_THAT(outcome.output, EndsWith(fmt::format("\n{}\n", fmt::join(std::vector(BUNDLES, version), " "))));
    }
}

}  // namespace
}  // namespace marchland
