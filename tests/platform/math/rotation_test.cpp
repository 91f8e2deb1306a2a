/*
 * Checks rotations, matrices and planes against the world axes and against round trips whose
 * answers are known beforehand.
 */
#include "platform/math/geometry.h"
#include "platform/math/matrix.h"
#include "support/engine_test.h"

namespace marchland {
namespace {

TEST(Rotation, EulerAnglesTurnAboutZThenXThenY) {
    EXPECT_THAT(FromEuler({0, 90, 0}) * WORLD_FORWARD, Near(WORLD_RIGHT));
    EXPECT_THAT(FromEuler({90, 0, 0}) * WORLD_FORWARD, Near(-WORLD_UP));
    // Right goes up by the roll, forward by the pitch, and right again by the yaw.
    EXPECT_THAT(FromEuler({90, 90, 90}) * WORLD_RIGHT, Near(WORLD_RIGHT));
}

TEST(Rotation, EulerAnglesReadBackFromZeroTo360) {
    // Equal rotations read back in one form: 400 comes back as 40 and -20 as 340. A pitch of 180
    // reads as 0 with yaw and roll at 180. At a pitch of 90 yaw and roll share one axis, and the
    // turn is read as yaw.
    const std::pair<Vector3, Vector3> cases[] = {{{40, 45, 0}, {40, 45, 0}},   {{-90, 0, 0}, {270, 0, 0}},
                                                 {{90, 30, 0}, {90, 30, 0}},   {{10, -20, 400}, {10, 340, 40}},
                                                 {{180, 0, 0}, {0, 180, 180}}, {{30, 90, 0}, {30, 90, 0}}};
    for (const auto& [given, read] : cases) EXPECT_THAT(ToEuler(FromEuler(given)), Near(read));
}

TEST(Rotation, LookRotationFacesEveryDirection) {
    // Up and down lie along both up vectors, where a plain cross product would be zero.
    for (const Vector3& direction : {WORLD_UP, -WORLD_UP, -WORLD_FORWARD, Vector3(1, 2, -3), Vector3(-1, 0, 0)}) {
        for (const Vector3& up : {WORLD_UP, -WORLD_UP}) {
            EXPECT_THAT(LookRotation(direction, up) * WORLD_FORWARD, Near(glm::normalize(direction)));
        }
    }
    EXPECT_EQ(LookRotation({}), Quaternion());
}

TEST(Rotation, AMatrixComesApartAgainEvenWhenMirrored) {
    // Axis lengths alone give 2, 3 and 4. The negative determinant tells of the mirroring, which
    // has to land on x for the angles to return unchanged.
    const Matrix4 matrix = Compose({1, 2, 3}, FromEuler({10, 20, 30}), {-2, 3, 4});
    EXPECT_THAT(TranslationOf(matrix), Near({1, 2, 3}));
    EXPECT_THAT(ToEuler(RotationOf(matrix)), Near({10, 20, 30}));
    EXPECT_THAT(ScaleOf(matrix), Near({-2, 3, 4}));
}

TEST(Plane, IsMetOnlyAheadOfTheRay) {
    EXPECT_EQ(Plane().Intersect({{3, 5, 4}, -WORLD_UP}), Vector3(3, 0, 4));
    EXPECT_EQ(Plane::AtHeight(2).Intersect({{3, 5, 4}, -WORLD_UP}), Vector3(3, 2, 4));
    // Moving away, running alongside and starting on the plane itself all count as a miss.
    for (const Ray& ray : {Ray{{0, 5, 0}, WORLD_UP}, Ray{{0, 5, 0}, WORLD_RIGHT}, Ray{{}, -WORLD_UP}}) {
        EXPECT_FALSE(Plane().Intersect(ray));
    }
}

}  // namespace
}  // namespace marchland
