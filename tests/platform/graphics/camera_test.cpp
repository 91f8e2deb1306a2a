/*
 * Checks the camera's matrices, rays and screen points against values worked out by hand in a
 * left-handed space with y up. The tests share a fixture with one camera and a screen of 200 by
 * 100, so the aspect is 2 until a target texture replaces it. They set fields or move the
 * transform and then ask the camera, which must answer for its settings at that moment.
 */
#include "platform/graphics/camera.h"

#include <cmath>

#include "platform/device/screen.h"
#include "support/drawing_test.h"

namespace marchland {
namespace {

class CameraTest : public EngineTest {
protected:
    CameraTest() { Service<Screen>() = {200, 100}; }

    Camera& camera = SceneObject::New("Eye").AddComponent<Camera>();
    Transform& transform = camera.GetTransform();
};

TEST_F(CameraTest, ItsSpaceLooksDownMinusZAndIgnoresScale) {
    transform.SetPosition({1, 2, 3});
    transform.SetAngles({0, 90, 0});
    transform.SetLocalScale({5, 5, 5});
    // The point lies (10, 2, -3) from the camera. Turned by 90 degrees about y, the camera looks
    // along +x with -z on its right, so x is 3, y is 2 and the depth of 10 becomes -10.
    EXPECT_THAT(TransformPoint(camera.WorldToCamera(), {11, 4, 0}), Near({3, 2, -10}));
}

TEST_F(CameraTest, RaysStartOnTheNearPlane) {
    camera.fieldOfView = 90;
    camera.nearClip = 2;
    // The near plane's half height is 2 * tan(45 degrees) = 2 and its half width 4; pixel (200, 0)
    // is its bottom right corner.
    const Ray corner = camera.ScreenPointToRay({200, 0});
    EXPECT_THAT(corner.origin, Near({4, -2, 2}));
    EXPECT_THAT(corner.direction, Near(Vector3(2, -1, 1) / std::sqrt(6.0f)));

    camera.orthographic = true;
    camera.orthographicSize = 10;
    transform.SetAngles({90, 0, 0});
    const Ray down = camera.ViewportPointToRay({0, 1});
    EXPECT_THAT(down.origin, Near({-20, -2, 10}));
    EXPECT_THAT(down.direction, Near({0, -1, 0}));
}

TEST_F(CameraTest, PicksStayExactFarFromTheOrigin) {
    camera.fieldOfView = 20;
    camera.farClip = 7000;
    transform.SetPosition({5000, 100, 5000});
    transform.SetAngles({45, 0, 0});
    const Vector3 top = *Plane().Intersect(camera.ViewportPointToRay({0.5f, 1}));
    // The top ray dips 45 - 20 / 2 = 35 degrees below the horizon from a height of 100.
    EXPECT_THAT(top, Near({5000, 0, 5000 + 100 / std::tan(35 * DEGREES_TO_RADIANS)}, 0.005f));
    EXPECT_THAT(camera.WorldToScreenPoint({5000, 0, 5100}), Near({100, 50, 100 * std::sqrt(2.0f)}, 0.005f));
    EXPECT_LT(camera.WorldToScreenPoint({5000, 200, 4900}).z, 0);
}

TEST_F(CameraTest, ATargetGivesItsSizeAndAFixedProjectionHoldsUntilItIsDropped) {
    camera.fieldOfView = 90;
    camera.targetTexture = Make<RenderTexture>(TargetDescription{10, 10});
    camera.SetProjection(camera.Projection());
    camera.orthographic = true;
    EXPECT_THAT(camera.WorldToScreenPoint({1, 0, 2}), Near({7.5f, 5, 2}));
    // Until here the kept perspective gives 5 + 5 * 1/2 = 7.5. Dropping it lets the orthographic
    // flag count: 5 + 5 * 1/5 = 6, with the default half height of 5.
    camera.SetProjection(std::nullopt);
    EXPECT_THAT(camera.WorldToScreenPoint({1, 0, 2}), Near({6, 5, 2}));
}

TEST_F(CameraTest, SenselessSettingsStillGiveRays) {
    for (const float value : {0.0f, -5.0f, 1e30f, NAN}) {
        camera.fieldOfView = camera.orthographicSize = camera.nearClip = camera.farClip = value;
        for (const bool orthographic : {false, true}) {
            camera.orthographic = orthographic;
            const Ray ray = camera.ViewportPointToRay({0.2f, 0.2f});
            EXPECT_TRUE(IsFinite(ray.origin) && IsFinite(ray.direction)) << value << " " << orthographic;
        }
    }
}

TEST_F(CameraTest, RemembersTheViewOfItsLastRender) {
    const Matrix4 first = camera.Projection() * camera.WorldToCamera();
    camera.Render();
    transform.SetPosition({9, 9, 9});
    EXPECT_EQ(camera.PreviousViewProjection(), first);
}

TEST_F(CameraTest, TheMainOneIsRunningAndTagged) {
    EXPECT_EQ(Camera::Main(), nullptr);
    camera.GetSceneObject().tag = "MainCamera";
    EXPECT_EQ(Camera::Main(), &camera);
    camera.GetSceneObject().DestroyNow();
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace

}  // namespace marchland
