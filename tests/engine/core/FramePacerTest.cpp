// Frame pacing of the real-time hosts on a made-up wall clock.
#include "engine/core/FramePacer.h"

#include <gtest/gtest.h>

namespace {

using engine::FramePacer;

constexpr int64_t kMs = 1000000;
constexpr int64_t kSecond = 1000 * kMs;

TEST(FramePacer, SixtyFramesASecondWhateverTheCallRate)
{
    // A display-paced caller (30 to 144 Hz) and a loop that polls every 1 or 7 ms.
    for (const int64_t period : {kSecond / 30, kSecond / 50, kSecond / 60, kSecond / 90, kSecond / 144, 1 * kMs,
                                 7 * kMs}) {
        FramePacer pacer;
        long frames = 0;
        for (int64_t t = 0; t <= 2 * kSecond; t += period)
            frames += pacer.due(t);
        EXPECT_NEAR(frames, 121, 2) << "every " << period << " ns";
    }
}

TEST(FramePacer, ASixtyHertzDisplayWithJitterGetsOneFrameACall)
{
    FramePacer pacer;
    const int64_t jitter[] = {1500000, -1500000, 1000000, -2000000, 0, 1800000, -1200000};
    for (int i = 0; i < 600; ++i)
        EXPECT_EQ(pacer.due(5 * kSecond + i * kSecond / 60 + jitter[i % 7]), 1) << "call " << i;
}

TEST(FramePacer, AfterAStallAFewFramesCatchUpAndTheRestAreDropped)
{
    FramePacer pacer;
    EXPECT_EQ(pacer.due(0), 1);
    EXPECT_EQ(pacer.due(2 * kSecond / 60), 2);
    EXPECT_EQ(pacer.due(2 * kSecond / 60 + kSecond), FramePacer::kMostFramesAtOnce);   // a second late
    EXPECT_EQ(pacer.dropped(), 60 - FramePacer::kMostFramesAtOnce);
    EXPECT_EQ(pacer.due(2 * kSecond / 60 + kSecond + 1), 0);   // the dropped time is not owed
    EXPECT_EQ(pacer.due(2 * kSecond / 60 + kSecond + kSecond / 60), 1);
}

TEST(FramePacer, RestartForgetsTheTimeWhileStoppedAndAClockGoingBackIsIgnored)
{
    FramePacer pacer;
    pacer.due(1 * kSecond);
    pacer.restart(50 * kSecond);
    EXPECT_EQ(pacer.due(50 * kSecond), 0);
    EXPECT_EQ(pacer.due(50 * kSecond + kSecond / 60), 1);
    EXPECT_EQ(pacer.due(40 * kSecond), 0);
}

TEST(FramePacer, TellsHowLongUntilTheNextFrame)
{
    FramePacer pacer;
    pacer.due(0);
    EXPECT_EQ(pacer.due(5 * kMs), 0);
    // Due a quarter step early: at 3/4 of 1/60 s.
    EXPECT_NEAR(static_cast<double>(pacer.untilNext()), 0.75e9 / 60 - 5e6, 1);
    EXPECT_EQ(pacer.due(5 * kMs + pacer.untilNext()), 1);
}

} // namespace
