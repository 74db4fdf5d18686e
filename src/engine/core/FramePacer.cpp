/*
 * Counts time in nanoseconds times 60, so integer arithmetic carries the remainder between calls
 * without rounding.
 */
#include "engine/core/FramePacer.h"

namespace engine {

int FramePacer::due(int64_t now)
{
    if (!started_) {
        restart(now);
        return 1;
    }
    if (now > last_)
        backlog_ += (now - last_) * kFramesPerSecond;   // exact: a frame is one second of backlog
    last_ = now;
    const int64_t frames = (backlog_ + slack_) / kStep;
    // With ten frames due, 4 are returned, 6 are added to dropped_ and the remainder is cleared.
    if (frames > kMostFramesAtOnce) {
        dropped_ += static_cast<long>(frames - kMostFramesAtOnce);
        backlog_ = 0;
        return kMostFramesAtOnce;
    }
    backlog_ -= frames * kStep;
    return static_cast<int>(frames);
}

void FramePacer::restart(int64_t now)
{
    started_ = true;
    last_ = now;
    backlog_ = 0;
}

int64_t FramePacer::untilNext() const
{
    const int64_t missing = kStep - slack_ - backlog_;
    // Rounded up: an empty backlog without slack needs 16,666,667 ns, as 16,666,666 × 60 falls 40
    // short of a step.
    return missing <= 0 ? 0 : (missing + kFramesPerSecond - 1) / kFramesPerSecond;
}

} // namespace engine
