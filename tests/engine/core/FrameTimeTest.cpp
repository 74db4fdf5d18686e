/*
 * Checks that framesFor turns seconds into 60 Hz frames, rounding up except for floating-point
 * noise, and that adding kFrameSeconds until hasElapsed says so takes the same number of steps.
 */
#include "engine/core/FrameTime.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using engine::framesFor;

// For example, 0.07 s is 4.2 frames and gives 5, and 1.005 s is 60.3 and gives 61. Zero and
// negative durations give 0.
TEST(FrameTime, DurationsLandOnTheAdvanceOfTheRule)
{
    const std::vector<std::pair<double, unsigned long>> cases = {
        {0.2, 12}, {0.07, 5}, {1.0, 60}, {1.0 / 60, 1}, {7.0 / 60, 7},
        {0.1 + 0.2, 18},      // 0.30000000000000004 is still 18 frames, not 19
        {3 * 0.04, 8},        // 7.2 frames
        {0.5 / 2, 15},        // half of a fade
        {1.005, 61}, {0.0, 0}, {-1.0, 0},
    };
    for (const auto& [seconds, frames] : cases)
        EXPECT_EQ(framesFor(seconds), frames) << seconds;
}

TEST(FrameTime, SummedFrameTimesReachTheirDurationOnTheSameAdvance)
{
    for (const double seconds : {0.1, 0.2, 0.5, 1.0, 2.5, 0.07}) {
        // Repeated adding gathers rounding error, so a bare comparison could come out one step
        // off.
        double elapsed = 0;
        unsigned long advances = 0;
        while (!engine::hasElapsed(elapsed, seconds)) {
            elapsed += engine::kFrameSeconds;
            ++advances;
        }
        EXPECT_EQ(advances, framesFor(seconds)) << seconds;
    }
}

} // namespace
