/*
 * Turns clock readings into whole frames owed; the part of a frame left over stays in the backlog
 * for the next call, so no rounding error builds up.
 */
#include "hosts/desktop/FramePacer.h"

namespace hosts {

int FramePacer::due(int64_t now)
{
    if (now > last_)
        backlog_ += (now - last_) * kFramesPerSecond;   // exact: a frame is one second of backlog
    last_ = now;
    const int64_t whole = backlog_ / kSecond;
    backlog_ -= whole * kSecond;
    if (whole > kMostFramesAtOnce) {
        dropped_ += static_cast<long>(whole - kMostFramesAtOnce);
        return kMostFramesAtOnce;
    }
    return static_cast<int>(whole);
}

int64_t FramePacer::untilNext() const
{
    // Rounded up, so the wait is never short: an empty backlog gives 16666667 ns.
    return (kSecond - backlog_ + kFramesPerSecond - 1) / kFramesPerSecond;
}

} // namespace hosts
