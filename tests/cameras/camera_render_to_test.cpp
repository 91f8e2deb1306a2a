/*
 * Tests the component that copies a rectangle of a camera's picture into a texture and hands it to
 * a callback. The fixture starts it inside a frame, then records the frame number of each picture
 * and keeps the last one's pixels, so that both timing and content can be checked.
 */
#include "cameras/camera_render_to.h"

#include "platform/graphics/camera.h"
#include "platform/graphics/material.h"
#include "platform/graphics/texture.h"
#include "platform/scene/clock.h"
#include "platform/scene/scene_object.h"
#include "support/drawing_test.h"

namespace marchland {
namespace {

using testing::ElementsAre;

class Capture : public DrawingTest {
protected:
    /// Starts it in frame 1, as a component would.
    void Start(Vector2 offset, Vector2 size, float time) {
        // The subscription ends with this function, and one frame runs meanwhile, so StartRender
        // is called exactly once.
        const Subscription start = engine.At(FramePhase::Loads).Subscribe([&] {
            capture.StartRender(offset.x, offset.y, size.x, size.y, time, [this](Texture2D* texture) {
                frames.push_back(Service<Clock>().FrameCount());
                picture = texture->Pixels();
            });
        });
        RunFrames(1, 0.1f);
    }

    CameraRenderTo& capture = AddPixelCamera().GetSceneObject().AddComponent<CameraRenderTo>();
    std::vector<std::int64_t> frames;
    Image picture;
};

TEST_F(Capture, ASingleOneHandsOutItsRectangleAndSwitchesOff) {
    AddQuad({32, 25, 4, 2}, *ColorMaterial({1, 0, 0, 0.5f}));
    // A negative time asks for one picture only. It arrives in frame 2, the one after the start,
    // and the frames that follow bring no more.
    Start({10, -2}, {20, 10}, -1);
    RunFrames(3, 0.1f);

    ASSERT_THAT(frames, ElementsAre(2));
    EXPECT_EQ(Vector2(picture.Width(), picture.Height()), Vector2(20, 10));
    // The rectangle begins at the quad's corner (32, 25), so the 4 by 2 quad fills pixels (0, 0)
    // to (3, 1), and the next column and row are black. Its alpha of 0.5 does not show in the
    // picture.
    EXPECT_THAT(picture.Pixel(0, 0), IsColor(RED));
    EXPECT_THAT(picture.Pixel(3, 1), IsColor(RED));
    EXPECT_THAT(picture.Pixel(4, 1), IsColor(BLACK));
    EXPECT_THAT(picture.Pixel(3, 2), IsColor(BLACK));
    EXPECT_FALSE(capture.GetSceneObject().IsActive());
}

TEST_F(Capture, ARepeatingOneKeepsItsIntervalUntilStopped) {
    Start({}, {8, 8}, 0.5f);
    RunFrames(12, 0.1f);
    capture.StopRender();
    RunFrames(10, 0.1f);
    // An interval of 0.5 s is five frames of 0.1 s, hence 2, 7 and 12. The next would fall in
    // frame 17, after the stop.
    EXPECT_THAT(frames, ElementsAre(2, 7, 12));
}

}  // namespace
}  // namespace marchland
