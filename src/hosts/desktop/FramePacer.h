// FramePacer: how many fixed 1/60 s frames are due on a wall clock. Time accumulates between
// calls; a frame is due for every whole step accumulated. After a stall at most a few frames run
// at once and the rest of the backlog is dropped, so the game never races to catch up.
#pragma once

#include <cstdint>

namespace hosts {

class FramePacer {
public:
    static constexpr int kFramesPerSecond = 60;
    static constexpr int kMostFramesAtOnce = 4;       // one frame and three catching up

    explicit FramePacer(int64_t startNanoseconds) : last_(startNanoseconds) {}

    int due(int64_t nowNanoseconds);                  // frames to run now
    int64_t untilNext() const;                        // nanoseconds until the next frame is due
    long dropped() const { return dropped_; }         // frames given up after stalls

private:
    static constexpr int64_t kSecond = 1000000000;
    int64_t last_;
    int64_t backlog_ = 0;                             // nanoseconds × frames per second
    long dropped_ = 0;
};

} // namespace hosts
