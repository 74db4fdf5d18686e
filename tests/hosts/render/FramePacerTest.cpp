// The desktop host's frame pacing on a made-up wall clock.
#include "hosts/desktop/FramePacer.h"

#include <gtest/gtest.h>

namespace {

using hosts::FramePacer;

constexpr int64_t kMs = 1000000;

// Frames run over one second when the loop comes round every `periodNs`.
long framesInASecond(int64_t periodNs)
{
    FramePacer pacer(0);
    long frames = 0;
    for (int64_t t = periodNs; t <= 1000 * kMs; t += periodNs)
        frames += pacer.due(t);
    return frames;
}

TEST(FramePacer, SixtyFramesASecondWhateverTheDisplayRate)
{
    for (const int64_t period : {int64_t(1000 * kMs / 60), int64_t(1000 * kMs / 144), int64_t(1000 * kMs / 50),
                                 int64_t(1000 * kMs / 30), int64_t(1 * kMs), int64_t(7 * kMs)}) {
        SCOPED_TRACE(period);
        const long frames = framesInASecond(period);
        EXPECT_GE(frames, 59);
        EXPECT_LE(frames, 60);
    }
}

TEST(FramePacer, AfterAStallAFewFramesCatchUpAndTheRestAreDropped)
{
    FramePacer pacer(0);
    EXPECT_EQ(pacer.due(1000 * kMs), FramePacer::kMostFramesAtOnce);   // a second late
    EXPECT_EQ(pacer.dropped(), 60 - FramePacer::kMostFramesAtOnce);
    EXPECT_EQ(pacer.due(1000 * kMs + 1), 0);                         // no backlog left
    EXPECT_EQ(pacer.due(1000 * kMs + 17 * kMs), 1);
    EXPECT_EQ(pacer.due(1000 * kMs + 50 * kMs), 2);                  // two more steps due: both run
}

TEST(FramePacer, TellsHowLongUntilTheNextFrame)
{
    FramePacer pacer(0);
    EXPECT_EQ(pacer.due(10 * kMs), 0);
    EXPECT_NEAR(double(pacer.untilNext()), 1e9 / 60 - 10 * kMs, 1);
    EXPECT_EQ(pacer.due(10 * kMs + pacer.untilNext()), 1);
    EXPECT_EQ(pacer.due(5 * kMs), 0);                                 // a clock going back is ignored
}

} // namespace
