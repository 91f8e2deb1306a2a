/*
 * Plays small clips through a VideoPlayer in a scene and reads its texture back to see which
 * picture is showing. A clip lasts one second, red in its first half and blue in its second, so
 * the colour tells the position. The fixture's listeners count ends and gather failure messages
 * while RunFrames moves time on.
 */
#include "platform/media/video_player.h"

#include "platform/base/files.h"
#include "platform/graphics/material.h"
#include "platform/graphics/texture.h"
#include "platform/scene/clock.h"
#include "platform/scene/scene_object.h"
#include "support/engine_test.h"
#include "support/media_files.h"

namespace marchland {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr Vector3 RED{1, 0, 0};
constexpr Vector3 BLUE{0, 0, 1};

class VideoPlayerTest : public EngineTest {
protected:
    VideoPlayerTest() {
        player.endReached.Add([this](VideoPlayer&) { ++ends; });
        player.failed.Add([this](VideoPlayer&, const std::string& message) { failures.push_back(message); });
    }

    /// Leaves it playing at its first picture.
    void Start(const std::string& url) {
        player.SetUrl(url);
        player.Play();
        RunFrames();
    }

    Vector3 ColorAtHeight(int y) {
        const Color color = player.GetTexture().Pixels().Pixel(65, y);
        return {color.r, color.g, color.b};
    }
    Vector3 Top() { return ColorAtHeight(40); }

    VideoPlayer& player = SceneObject::New("Screen").AddComponent<VideoPlayer>();
    int ends = 0;
    std::vector<std::string> failures;
};

TEST_F(VideoPlayerTest, ShowsThePicturesUprightAndAtTheFilesPace) {
    // With the time scale at 0, playback has to follow the unscaled time of the frames.
    Service<Clock>().SetTimeScale(0);
    player.material = Make<Material>();
    const std::string files[] = {MakeVideo(folder, "clip.mp4"), MakeVideo(folder, "clip.y4m"),
                                 MakeVideo(folder, "clip.webm", {"-c:v", "libvpx"})};
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        ends = 0;
        Start(file);
        ASSERT_TRUE(player.IsPlaying());
        EXPECT_NEAR(player.Length(), 1, 0.01);
        EXPECT_THAT(ColorAtHeight(8), Near({0, 0, 0}, 0.1f));
        // A default frame is 0.02 s: 24 of them reach 0.48 s, the 25th reaches blue at 0.5 s, and
        // the 50th the end at 1 s.
        RunFrames(24);
        EXPECT_THAT(Top(), Near(RED, 0.1f));
        RunFrames(1);
        EXPECT_THAT(Top(), Near(BLUE, 0.1f));
        RunFrames(24);
        EXPECT_EQ(ends, 0);
        RunFrames(1);
        EXPECT_FALSE(player.IsPlaying());
        // Further frames must not report the end again.
        RunFrames(60);
        EXPECT_EQ(ends, 1);
    }
    EXPECT_EQ(player.material->values.GetTexture(ValueId("_MainTex")), &player.GetTexture());
}

TEST_F(VideoPlayerTest, PausesLoopsAndKeepsUpWithLongFrames) {
    player.loop = true;
    Start(MakeVideo(folder, "clip.mp4"));
    player.Pause();
    // Playing on through these 0.9 s would have reached blue.
    RunFrames(3, 0.3f);
    EXPECT_THAT(Top(), Near(RED, 0.1f));
    player.Play();
    // Five seconds span five laps of the clip, yet count as one end and leave blue showing. The
    // next lap starts afresh: one frame of 0.1 s shows red, and nine more bring the second end at
    // 1 s.
    RunFrames(1, 5);
    EXPECT_THAT(Top(), Near(BLUE, 0.1f));
    EXPECT_EQ(ends, 1);
    RunFrames(1, 0.1f);
    EXPECT_THAT(Top(), Near(RED, 0.1f));
    RunFrames(9, 0.1f);
    EXPECT_EQ(ends, 2);
}

TEST_F(VideoPlayerTest, FailsOnWhatIsMissingOrBrokenAndOpensNoOtherFile) {
    const std::string good = MakeVideo(folder, "good.mp4");
    MakeVideo(folder, "good.ts");
    // The files that the two lists and the concat address point to do exist, so a missing target
    // cannot be what makes these fail.
    const std::string urls[] = {
        folder / "missing.mp4",
        folder.Write("empty.mp4", ""),
        folder.Write("cut.mp4", ReadFile(good).substr(0, 600)),
        folder.Write("blank.y4m", "YUV4MPEG2 W16 H16 F10:1\n"),
        folder.Write("list.mp4", "ffconcat version 1.0\nfile good.mp4\n"),
        folder.Write("list.m3u8",
                     "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\n" + folder / "good.ts\n#EXT-X-ENDLIST\n"),
        "concat:" + good,
    };
    for (const std::string& url : urls) {
        failures.clear();
        Start(url);
        EXPECT_THAT(failures, ElementsAre(HasSubstr(url)));
        EXPECT_FALSE(player.IsPrepared() || player.IsPreparing());
    }
    EXPECT_EQ(ends, 0);
}

TEST_F(VideoPlayerTest, AListenerMayDestroyThePlayer) {
    const Handle<VideoPlayer> held = &player;
    // The player is destroyed while it is still raising the event, so it must not touch its own
    // members afterwards. The frames left over run without it, and the handle turns empty.
    player.endReached.Add([](VideoPlayer& ended) { ended.GetSceneObject().DestroyNow(); });
    Start(MakeVideo(folder, "clip.y4m"));
    RunFrames(3, 1);
    EXPECT_FALSE(held);
}

}  // namespace
}  // namespace marchland
