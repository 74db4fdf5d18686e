// Frame pacing of the real-time hosts on a made-up wall clock.
#include "engine/core/FramePacer.h"

#include <gtest/gtest.h>

namespace {

using engine::FramePacer;

constexpr int64_t kMs = 1000000;
constexpr int64_t kSecond = 1000 * kMs;

TEST(FramePacer, SixtyFramesASecondWhateverTheCallRate)
{
    // Calls paced by a display of 30 to 144 Hz, or by a loop polling every 1 or 7 ms.
    const int64_t periods[] = {kSecond / 30, kSecond / 50, kSecond / 60, kSecond / 90, kSecond / 144, 1 * kMs, 7 * kMs};
    for (const int64_t period : periods) {
        for (const auto caller : {FramePacer::Caller::Polling, FramePacer::Caller::DisplayPaced}) {
            FramePacer pacer(caller);
            long frames = 0;
            for (int64_t t = 0; t <= 2 * kSecond; t += period)
                frames += pacer.due(t);
            EXPECT_NEAR(frames, 121, 2) << "every " << period << " ns";
        }
    }
}

TEST(FramePacer, ASixtyHertzDisplayWithJitterGetsOneFrameACall)
{
    FramePacer pacer(FramePacer::Caller::DisplayPaced);
    const int64_t jitter[] = {1500000, -1500000, 1000000, -2000000, 0, 1800000, -1200000};
    for (int i = 0; i < 600; ++i)
        EXPECT_EQ(pacer.due(5 * kSecond + i * kSecond / 60 + jitter[i % 7]), 1) << "call " << i;
}

TEST(FramePacer, AfterAStallAFewFramesCatchUpAndTheRestAreDropped)
{
    FramePacer pacer(FramePacer::Caller::DisplayPaced);
    EXPECT_EQ(pacer.due(0), 1);
    EXPECT_EQ(pacer.due(2 * kSecond / 60), 2);
    EXPECT_EQ(pacer.due(2 * kSecond / 60 + kSecond), FramePacer::kMostFramesAtOnce);   // a second late
    EXPECT_EQ(pacer.dropped(), 60 - FramePacer::kMostFramesAtOnce);
    EXPECT_EQ(pacer.due(2 * kSecond / 60 + kSecond + 1), 0);   // the dropped time is not owed
    EXPECT_EQ(pacer.due(2 * kSecond / 60 + kSecond + kSecond / 60), 1);
}

TEST(FramePacer, RestartForgetsTheTimeWhileStoppedAndAClockGoingBackIsIgnored)
{
    FramePacer pacer(FramePacer::Caller::DisplayPaced);
    pacer.due(1 * kSecond);
    pacer.restart(50 * kSecond);
    EXPECT_EQ(pacer.due(50 * kSecond), 0);
    EXPECT_EQ(pacer.due(50 * kSecond + kSecond / 60), 1);
    EXPECT_EQ(pacer.due(40 * kSecond), 0);
}

TEST(FramePacer, AfterAStopTheFirstCallRunsOneFrameHoweverLateItComes)
{
    // A busy machine may come back to the pacer long after frames restarted.
    for (const int64_t late : {int64_t {0}, 20 * kMs, 40 * kMs, 10 * kSecond}) {
        FramePacer pacer(FramePacer::Caller::DisplayPaced);
        pacer.due(0);
        pacer.due(kSecond / 60);
        pacer.stop();
        const int64_t back = 5 * kSecond + late;
        EXPECT_EQ(pacer.due(back), 1) << late;
        EXPECT_EQ(pacer.due(back + kSecond / 60), 1) << late;   // and the clock counts from there
        EXPECT_EQ(pacer.dropped(), 0) << late;
    }
}

TEST(FramePacer, TellsHowLongUntilTheNextFrame)
{
    FramePacer polling;
    polling.due(0);
    EXPECT_EQ(polling.due(5 * kMs), 0);
    const int64_t next = 5 * kMs + polling.untilNext();
    EXPECT_NEAR(static_cast<double>(next), 1e9 / 60, 1);
    EXPECT_EQ(polling.due(next - 1), 0);
    EXPECT_EQ(polling.due(next), 1);

    FramePacer paced(FramePacer::Caller::DisplayPaced);   // due a quarter step early
    paced.due(0);
    EXPECT_NEAR(static_cast<double>(paced.untilNext()), 0.75e9 / 60, 1);
}

} // namespace
