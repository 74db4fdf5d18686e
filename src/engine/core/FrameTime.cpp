/*
 * Rounds up to whole frames: 0.51 s is 30.6 frames, so 31.
 */
#include "engine/core/FrameTime.h"

#include <cmath>

namespace engine {

unsigned long framesFor(double seconds)
{
    const double frames = std::ceil(kFramesPerSecond * seconds - kFrameTolerance);
    return frames > 0 ? static_cast<unsigned long>(frames) : 0;
}

} // namespace engine
