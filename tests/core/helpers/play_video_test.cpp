/*
 * Tests that a video is found along the search path, plays from a folder or from inside the
 * package archive and reports its completion, and that a bad name or file gives an error line
 * instead. Completions are counted by the fixture while the tests run frames.
 */
#include "core/helpers/play_video.h"

#include "core/files/file_util.h"
#include "platform/device/desktop_activity.h"
#include "platform/media/video_player.h"
#include "platform/scene/scene_object.h"
#include "support/engine_test.h"
#include "support/media_files.h"
#include "support/process.h"

namespace marchland {
namespace {

using testing::Each;
using testing::HasSubstr;
using testing::SizeIs;

class PlayVideoTest : public EngineTest {
protected:
    // Uses a new player unless one is passed, and returns it so that calls can be nested to reuse
    // the same player.
    VideoPlayer& Play(const std::optional<std::string>& name, VideoPlayer& player = NewPlayer()) {
        FunctionUtil::PlayVideo(name, player, [this](VideoPlayer&) { ++completions; });
        return player;
    }
    static VideoPlayer& NewPlayer() { return SceneObject::New("Screen").AddComponent<VideoPlayer>(); }

    int completions = 0;
};

TEST_F(PlayVideoTest, AVideoInAFolderOrInsideThePackageCompletes) {
    MakeVideo(folder, "update/video/loose.mp4");
    MakeVideo(folder, "assets/video/packed.mp4");
    // The option m moves the files into the archive, so "packed.mp4" can be read from there alone.
    OutputOf({{"zip", "-qrm", "game.apk", "assets"}, {}, folder.Path()});
    const auto host = std::make_shared<DesktopActivity>(folder / "game.apk", DesktopActivity::Answers());
    Service<Host>().Attach(host);
    FileUtil::Instance().SetSearchPath({folder / "update/", host->DataPath() + "/"});

    Play("loose.mp4");
    Play("packed.mp4");
    // This player is destroyed at once, so three calls give two completions: none by 0.9 s, both
    // by 1.3 s.
    Play("loose.mp4").GetSceneObject().DestroyNow();
    RunFrames(9, 0.1f);
    EXPECT_EQ(completions, 0);
    RunFrames(4, 0.1f);
    EXPECT_EQ(completions, 2);
}

TEST_F(PlayVideoTest, AMissingOrBrokenVideoGetsAnErrorLineForEachCall) {
    folder.Write("video/broken.mp4", "no video");
    FileUtil::Instance().SetSearchPath({folder.Path() + "/"});
    for (const char* name : {"missing.mp4", "broken.mp4"}) {
        // The innermost call runs first; three calls on one player must give three lines.
        Play(name, Play(name, Play(name)));
        RunFrames(5);
        EXPECT_THAT(console.TakeErrors(), AllOf(SizeIs(3), Each(HasSubstr(" [VideoPlayer] Play Movie Error: "))));
    }
    Play("", Play(std::nullopt));
    RunFrames(5);
    EXPECT_THAT(console.TakeErrors(), AllOf(SizeIs(2), Each(HasSubstr(" <<<videoName can't be empty !"))));
    EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace marchland
