/*
 * Checks two pieces of plain arithmetic, with no scene and no frames: how a size follows an
 * overshoot between the limits 20 and 100, and how a request counts down until it is due.
 */
#include "rendering/tiles/view_fitting.h"

#include <gtest/gtest.h>

#include "rendering/tiles/render_request.h"

namespace marchland {
namespace {

TEST(ViewFittingTest, GrowsAtOnceAndShrinksInWholeStepsOnTheWayDown) {
    using enum FitResult;
    // Growth takes in the overshoot and one step more, so 50 with 3 over gives 50 + 3 + 10 = 63.
    // 90 with 11 over needs 101, which is past the limit. Shrinking holds one step back: 35 to
    // spare is three whole steps and gives up two, from 80 to 60.
    const struct {
        float step, size, over;
        bool descending;
        Fit fit;
    } cases[] = {
        {10, 50, 3, false, {63, Resized}}, {10, 90, 10, false, {100, Resized}}, {10, 90, 11, false, {100, TooLarge}},
        {10, 0, 2, false, {20, Resized}},  {10, 80, -35, false, {80, Kept}},    {10, 80, -35, true, {60, Resized}},
        {10, 80, -19, true, {80, Kept}},   {10, 20, -25, true, {20, Resized}},  {10, 50, 0, true, {50, Kept}},
        {0, 80, -35, true, {80, Kept}},
    };
    for (const auto& row : cases) {
        const Fit fit = ViewFitting{20, 100, row.step}.Resize(row.size, row.over, row.descending);
        EXPECT_EQ(fit.size, row.fit.size) << "case " << &row - cases;
        EXPECT_EQ(fit.result, row.fit.result) << "case " << &row - cases;
    }
}

TEST(RenderRequestTest, TheSoonerOfTwoRequestsComesDueOnce) {
    for (const auto& [first, second] : {std::pair(1.0f, 0.25f), std::pair(0.25f, 1.0f)}) {
        RenderRequest request;
        request.Schedule(first);
        request.Schedule(second);
        EXPECT_FALSE(request.Advance(0.125f));
        EXPECT_TRUE(request.Advance(0.125f));
        EXPECT_FALSE(request.Advance(10));
    }
}

}  // namespace
}  // namespace marchland
