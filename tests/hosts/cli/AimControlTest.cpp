// The tilt made up from keys, the right mouse button and a gamepad stick.
#include "hosts/common/AimControl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

using hosts::AimControl;

// Runs frames and keeps each frame's x (NaN where nothing was delivered).
std::vector<float> xs(AimControl& aim, int frames)
{
    std::vector<float> out;
    // A frame without a reading becomes NaN instead of being skipped, so index i stays frame i.
    // NaN equals nothing, so a silent frame cannot pass for a level one.
    for (int i = 0; i < frames; ++i) {
        const std::optional<std::array<float, 3>> g = aim.frame();
        out.push_back(g ? (*g)[0] : NAN);
    }
    return out;
}

TEST(AimControl, LyingStillDeliversNothing)
{
    AimControl aim;
    EXPECT_FALSE(aim.frame());
    // Both values lie under the 0.15 dead zone, though together they are about 0.17 long: the zone
    // holds for each axis by itself.
    aim.setStick(0.1f, -0.14f);   // a resting stick's drift
    EXPECT_FALSE(aim.frame());
}

TEST(AimControl, AHeldKeyGrowsToItsTiltOverAQuarterSecondAndLevelsAtOnceOnRelease)
{
    AimControl aim;
    aim.setKeys(1, 0);
    // The tilt grows by 0.02 a frame: 0.02, 0.04 and so on, reaching 0.3 on the 15th frame and
    // staying there for the last five.
    const std::vector<float> held = xs(aim, 20);
    for (int i = 0; i < 20; ++i)
        EXPECT_NEAR(held[std::size_t(i)], std::min(0.3f, 0.02f * float(i + 1)), 1e-6) << i;
    aim.setKeys(0, 0);
    const std::vector<float> after = xs(aim, AimControl::kSettleFrames + 1);
    for (int i = 0; i < AimControl::kSettleFrames; ++i)
        EXPECT_EQ(after[std::size_t(i)], 0) << "level for a few frames, so that the sway settles: " << i;
    EXPECT_TRUE(std::isnan(after.back())) << "then quiet";
}

TEST(AimControl, ATapNudgesAndTurningRoundStartsFromLevel)
{
    AimControl aim;
    aim.setKeys(0, -1);
    std::optional<std::array<float, 3>> g = aim.frame();
    ASSERT_TRUE(g);
    EXPECT_NEAR((*g)[1], -0.02f, 1e-6);
    EXPECT_NEAR((*g)[2], -std::sqrt(1 - 0.0004f), 1e-6) << "gravity keeps its length";
    // With these ten frames the tilt to the negative side has grown to -0.22. Turning round must
    // give 0.02 at once; counting on from the old tilt would give -0.20.
    for (int i = 0; i < 10; ++i)
        aim.frame();
    aim.setKeys(0, 1);
    g = aim.frame();
    ASSERT_TRUE(g);
    EXPECT_NEAR((*g)[1], 0.02f, 1e-6);
}

TEST(AimControl, TheRightButtonTiltsWithTheOffsetFromWhereItWentDown)
{
    struct Case {
        engine::Point to;
        float x, y;
    };
    // The third case is 1200 and 1600 points away, so 3 g and 4 g, 5 g in length; divided by 5
    // that leaves 0.6 and 0.8.
    const Case cases[] = {
        {{400, 240}, 0, 0},                      // not moved yet: level
        {{480, 200}, 0.2f, -0.1f},               // 400 points a g, y up
        {{400 + 1200, 240 + 1600}, 0.6f, 0.8f},  // beyond 1 g: held to 1 g, its direction kept
    };
    for (const Case& c : cases) {
        AimControl aim;
        aim.dragBegan({400, 240});
        aim.dragMoved(c.to);
        std::optional<std::array<float, 3>> g = aim.frame();
        if (c.x == 0 && c.y == 0) {
            EXPECT_FALSE(g) << "a press without a move is no tilt";
            continue;
        }
        ASSERT_TRUE(g);
        EXPECT_NEAR((*g)[0], c.x, 1e-5) << c.to.x;
        EXPECT_NEAR((*g)[1], c.y, 1e-5) << c.to.y;
        aim.dragEnded();
        g = aim.frame();
        ASSERT_TRUE(g);
        EXPECT_EQ((*g)[0], 0) << "released: level";
        // Were the drag still on, this point would pull x well below 0, as it lies 400 points left
        // of the start.
        aim.dragMoved({0, 0});
        EXPECT_EQ((*aim.frame())[0], 0) << "moves after the release do not tilt";
    }
}

TEST(AimControl, TheStickTiltsPastItsDeadZoneAndEverythingAddsUpToOneGAtMost)
{
    AimControl aim;
    aim.setStick(1, 0);
    EXPECT_NEAR((*aim.frame())[0], AimControl::kStickTiltG, 1e-6);
    // With a dead zone of 0.15, (0.575 - 0.15) / 0.85 = 0.5, so half the full tilt.
    aim.setStick(-0.575f, 0);   // half way between the dead zone and the end
    EXPECT_NEAR((*aim.frame())[0], -AimControl::kStickTiltG / 2, 1e-5);

    aim.setStick(1, 0);
    aim.setKeys(1, 0);
    aim.dragBegan({0, 0});
    // 400 points are 1 g already, and the stick and key push the same way, so the sum has to be
    // cut back to 1. That leaves nothing for z, whose square root magnifies rounding near 0, hence
    // the wider tolerance.
    aim.dragMoved({400, 0});
    const std::array<float, 3> g = *aim.frame();
    EXPECT_NEAR(g[0], 1, 1e-6);
    EXPECT_NEAR(g[2], 0, 1e-3);

    aim.releaseAll();
    EXPECT_EQ((*aim.frame())[0], 0);
}

} // namespace
