#include "hosts/android/RenderPacer.h"

#include <algorithm>

namespace hosts {

int RenderPacer::due(double now)
{
    if (!started_) {
        started_ = true;
        last_ = now;
        owed_ = 0;
        return 1;
    }
    owed_ += std::max(0.0, now - last_);
    last_ = now;
    // A display running at 60 Hz calls a little early or late; a quarter frame of slack, paid
    // back on later calls, gives it one frame a call without changing the long-run rate.
    constexpr double kSlack = kStepSeconds / 4;
    int frames = static_cast<int>((owed_ + kSlack) / kStepSeconds);
    if (frames > kMaxCatchUp) {
        frames = kMaxCatchUp;
        owed_ = 0;
    } else {
        owed_ -= frames * kStepSeconds;
    }
    return frames;
}

void RenderPacer::restart(double now)
{
    started_ = true;
    last_ = now;
    owed_ = 0;
}

} // namespace hosts
