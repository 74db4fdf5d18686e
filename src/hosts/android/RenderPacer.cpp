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
    // A small tolerance so that a display running at exactly 60 Hz with jitter in the clock's
    // last digits gets one frame per call.
    constexpr double kSlack = 1e-4;
    int frames = static_cast<int>((owed_ + kSlack) / kStepSeconds);
    if (frames > kMaxCatchUp) {
        frames = kMaxCatchUp;
        owed_ = 0;
    } else {
        owed_ = std::max(0.0, owed_ - frames * kStepSeconds);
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
