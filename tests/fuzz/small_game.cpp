/*
 * Runs the game inside a temporary folder and steps it by frames of fixed length, so that a test
 * can put files in and play what they hold. The constructor writes the package and sets up the
 * services before it enters the start scene. Enter builds on Install and RunFrames, and RunFrames
 * feeds one hand move a frame. Clear belongs between two inputs, because the scene, the widgets,
 * the bundles and the hand's step outlive a single call.
 */
#include "fuzz/small_game.h"

#include "app/game_types.h"
#include "app/start_scene.h"
#include "cameras/camera_manager.h"
#include "cameras/world_manager.h"
#include "core/bundles/ab_manager.h"
#include "core/files/file_util.h"
#include "core/ui/game_loader.h"
#include "fuzz/entries.h"
#include "platform/base/error.h"
#include "platform/device/application.h"
#include "platform/device/desktop_activity.h"
#include "platform/device/input.h"
#include "platform/device/screen.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/image.h"
#include "platform/graphics/pipeline.h"
#include "platform/scene/off_thread.h"
#include "platform/scene/scene.h"
#include "platform/ui/container.h"
#include "platform/ui/stage.h"
#include "support/bundle_files.h"

namespace marchland::fuzz {
namespace {

constexpr int SCREEN_SIDE = 64;
constexpr float FRAME_SECONDS = 0.1f;
/// More than a bundle or a small scene takes to load.
constexpr int LOAD_FRAMES = 8;

// The search path ends in the folder that Install writes to, so an installed file is found by its
// bare name.
constexpr const char* MAIN_SCRIPT = R"(
    FileUtil.Instance:SetSearchPath({FileUtil.Instance:GetNativePath() .. "/res/"})
    StaticShadowMapMaker._shadowResolution, FogMapMaker._FogMapResolution = 16, 16
    AnimationDataManager.Instance:SetDefaultAbName("scenes/2001.ab")
    ABManager.Instance:Init(function() end))";

struct HandMove {
    TouchPhase phase;
    int finger;
    Vector2 point;
};

/// A tap, then a drag that becomes a pinch. Their number is a prime, so that what repeats meets each of them.
constexpr HandMove HAND_MOVES[] = {
    {TouchPhase::Began, 0, {8, 56}},  {TouchPhase::Ended, 0, {8, 56}},  {TouchPhase::Began, 0, {60, 4}},
    {TouchPhase::Moved, 0, {40, 20}}, {TouchPhase::Moved, 0, {20, 40}}, {TouchPhase::Began, 1, {30, 30}},
    {TouchPhase::Moved, 1, {50, 10}}, {TouchPhase::Moved, 1, {62, 2}},  {TouchPhase::Ended, 1, {62, 2}},
    {TouchPhase::Moved, 0, {2, 62}},  {TouchPhase::Ended, 0, {2, 62}},
};

}  // namespace

SmallGame::SmallGame() {
    if (!std::getenv("FUZZ_CONSOLE")) _silence.emplace();
    // For so few pixels, the threads of the software renderer cost more than they give.
    setenv("LP_NUM_THREADS", "0", false);
    folder.Write("package/main.lua", MAIN_SCRIPT);
    WriteManifest(folder / "package/res");
    Service<Host>().Attach(
        std::make_shared<DesktopActivity>(folder / "package", DesktopActivity::Answers{.localTest = true}));
    Service<Application>().packageDataPath = folder / "package";
    Service<Application>().persistentDataPath = folder.Path();
    Service<Screen>() = {SCREEN_SIDE, SCREEN_SIDE};
    Service<OffThreadSwitches>().takesOneFrame = true;

    RegisterGameTypes();
    GameLoader::Install();
    if (!EnterStartScene()) Fail("the game did not start");
    RunFrames(2);
    Service<Pipeline>().StartDrawing();
}

void SmallGame::RunFrames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        MoveHand();
        // Waiting here keeps the speed of the loading threads from deciding in which frame a
        // bundle arrives, so the same input plays the same way again.
        BundleLoad::WaitForAll();
        _engine.RunFrame(FRAME_SECONDS);
    }
}

// Feeds one entry of HAND_MOVES and steps on; after the eleventh, index 10, the step wraps to 0.
void SmallGame::MoveHand() {
    const HandMove& move = HAND_MOVES[_handStep];
    Input& input = Service<Input>();
    input.FeedTouch(move.phase, move.finger, move.point);
    if (_handStep == 2) input.FeedText("a城");
    // Reset to 0 on the other steps, or the one turn of the wheel would last through the whole
    // round.
    Service<ui::Stage>().wheelScrollVal = _handStep == 0 ? 0.1f : 0;
    _handStep = (_handStep + 1) % static_cast<int>(std::size(HAND_MOVES));
}

void SmallGame::Install(const std::string& name, std::string_view bytes) {
    folder.Write("package/res/" + name, bytes);
    // A path looked up before this write may be remembered, so the cache is dropped for the new
    // file to be found.
    FileUtil::Instance().ClearCachePath();
}

bool SmallGame::Enter(std::string_view entries) {
    // The line break before the header lets the picture start an entry of its own even when the
    // entries do not end in one.
    Install(SCENE_BUNDLE, ArchiveOf(fmt::format("{}\n=== a.png\n{}", entries, Image(2, 2).EncodePng())));
    // Shared with the callbacks, which may still run after this method has given up and returned.
    const auto entered = std::make_shared<bool>(false);
    // EnterWorld would not load the same scene twice.
    ABManager::Instance().LoadBundle(SCENE_BUNDLE, [entered](auto&&...) {
        WorldManager::Instance().EnterSingleScene("2001", [entered](const std::string&) { *entered = true; });
    });
    // One frame at a time, so that the wait ends in the frame that enters the scene.
    for (int frame = 0; frame < LOAD_FRAMES && !*entered; ++frame) RunFrames(1);
    if (!*entered) return false;

    CameraManager::Instance().ActiveCamera(SceneType::WORLD);
    Transform& view = CameraManager::Instance().getCamera(SceneType::WORLD)->GetTransform();
    view.SetPosition({5, 10, 0});
    view.SetAngles({70, 0, 0});
    return true;
}

// Users go before what they use: widgets and scene objects first, then the bundles their assets
// came from.
void SmallGame::Clear() {
    Service<ui::Stage>().Root().DestroyChildren();
    Service<Scene>().Replace("Empty", {});
    ABManager::Instance().DisposeAllBundle();
    ABManager::Instance().Clear();
    // The next input starts with the tap again, however many frames the last one ran.
    _handStep = 0;
}

}  // namespace marchland::fuzz
