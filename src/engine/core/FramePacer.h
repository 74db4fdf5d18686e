// FramePacer: turns a wall clock into whole frames of 1/60 s for the hosts that run in real time
// (the desktop window and the Android render thread). Time accumulates between calls and a frame is
// due for each whole step. For a caller paced by the display, a quarter step of slack, paid back by
// later calls, gives one frame a call despite jitter without changing the long-run rate. After a
// stall at most a few frames run at once and the rest of the time is dropped, so the game never
// races.
#pragma once

#include "engine/core/FrameTime.h"

#include <cstdint>

namespace engine {

class FramePacer {
public:
    static constexpr int kMostFramesAtOnce = 4;   // one frame and three catching up

    enum class Caller { Polling, DisplayPaced };
    explicit FramePacer(Caller caller = Caller::Polling) : slack_(caller == Caller::DisplayPaced ? kStep / 4 : 0) {}

    int due(int64_t nowNanoseconds);              // frames to run now; the first call starts the clock with one
    void restart(int64_t nowNanoseconds);         // forgets the time passed, as while frames were stopped
    // Frames are stopped: the next due() starts the clock again with one frame, as the first call
    // does, so nothing of the stop is caught up however late that call comes.
    void stop() { started_ = false; }
    int64_t untilNext() const;                    // nanoseconds until the next frame is due
    long dropped() const { return dropped_; }     // frames given up after stalls

private:
    static constexpr int64_t kStep = 1000000000;  // one frame in backlog units (nanoseconds × 60)

    int64_t slack_;
    bool started_ = false;
    int64_t last_ = 0;
    int64_t backlog_ = 0;                         // never below -slack_
    long dropped_ = 0;
};

} // namespace engine
