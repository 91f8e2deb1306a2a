/*
 * Checks how GameLoader finds an image, which textures it destroys and what becomes of loads that
 * are overtaken. One image lies inside a package file and the others in a loose folder, and the
 * search path names both roots. Most tests go through Show, which sets the address and runs frames
 * until the texture is there.
 */
#include "core/ui/game_loader.h"

#include "core/files/file_util.h"
#include "platform/device/desktop_activity.h"
#include "platform/graphics/texture.h"
#include "support/bundle_files.h"
#include "support/engine_test.h"

namespace marchland {
namespace {

using testing::ElementsAre;
using testing::EndsWith;

/// Its images are told apart by their widths.
class GameLoaderTest : public EngineTest {
protected:
    GameLoaderTest() {
        const auto package = std::make_shared<DesktopActivity>(
            WriteBundle(folder.Path(), "game.apk", {{"assets/logintexture/shipped.png", Image(4, 4).EncodePng()}}),
            DesktopActivity::Answers());
        Service<Host>().Attach(package);
        // The space and the percent sign must reach the disk unchanged.
        folder.Write("logintexture/new 100%.png", Image(8, 4).EncodePng());
        folder.Write("faces/li.png", Image(12, 4).EncodePng());
        FileUtil::Instance().SetSearchPath({folder.Path() + "/", package->DataPath() + "/"});
    }

    Handle<Texture> Show(const std::string& url) {
        loader->SetUrl(url);
        // With sync the texture is there as soon as SetUrl returns. Without it there is none yet,
        // even if the loader was showing another image just before.
        EXPECT_EQ(loader->GetTexture() != nullptr, loader->sync);
        RunUntil([&] { return loader->GetTexture() != nullptr; });
        return loader->GetTexture();
    }

    const Handle<GameLoader> loader = Make<GameLoader>();
};

TEST_F(GameLoaderTest, FindsItsImageOverTheSearchRootsAtOnceOrLater) {
    for (const bool sync : {false, true}) {
        loader->sync = sync;
        loader->prePath = "faces/";
        EXPECT_EQ(Show("li.png")->Width(), 12);
        // A fresh loader supplies the default prefix, under which the logintexture images are
        // found.
        loader->prePath = GameLoader().prePath;
        EXPECT_EQ(Show("shipped.png")->Width(), 4);
        EXPECT_EQ(Show("new 100%.png")->Width(), 8);

        // No root has this file, and the error comes at once in both modes.
        loader->SetUrl("bg.png");
        EXPECT_EQ(loader->GetTexture(), nullptr);
        EXPECT_THAT(console.TakeErrors(), ElementsAre(EndsWith(" Can not find bg.png-----")));
    }
}

TEST_F(GameLoaderTest, DestroysATextureThatItLetsGoOnlyWithAutoFree) {
    // This texture is let go while autoFree is still off, the next one after it is turned on, and
    // the last by Destroy.
    const Handle<Texture> kept = Show("shipped.png");
    const Handle<Texture> replaced = Show("new 100%.png");
    loader->autoFree = true;
    // The same file gives a new texture here: the first one outlives the loader while this one is
    // destroyed.
    const Handle<Texture> last = Show("shipped.png");
    EXPECT_EQ(last->name, "shipped.png");
    loader->Destroy();

    EXPECT_TRUE(kept);
    EXPECT_FALSE(replaced);
    EXPECT_FALSE(last);
}

TEST_F(GameLoaderTest, DropsAnImageThatIsNoLongerWanted) {
    const Handle<GameLoader> cleared = Make<GameLoader>();
    const Handle<GameLoader> destroyed = Make<GameLoader>();
    // Three loads of the same image are now under way. Each is then made stale in its own way: by
    // a load at once, by an empty address and by destroying the loader.
    for (const Handle<GameLoader>& each : {loader, cleared, destroyed}) each->SetUrl("shipped.png");
    loader->sync = true;
    loader->SetUrl("new 100%.png");
    cleared->SetUrl("");
    destroyed->Destroy();

    // A far larger image, asked for later, arrives after theirs.
    folder.Write("logintexture/large.png", Image(1024, 1024).EncodePng());
    const Handle<GameLoader> witness = Make<GameLoader>();
    witness->SetUrl("large.png");
    RunUntil([&] { return witness->GetTexture() != nullptr; });
    // A width of 4 would mean that the overtaken image had replaced the newer one.
    EXPECT_EQ(loader->GetTexture()->Width(), 8);
    EXPECT_EQ(cleared->GetTexture(), nullptr);
}

}  // namespace
}  // namespace marchland
