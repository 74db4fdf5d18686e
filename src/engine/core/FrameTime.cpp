/*
 * Converts seconds to whole frames, rounding up, once in floating point with a tolerance and once
 * in integers.
 */
#include "engine/core/FrameTime.h"

#include <cmath>

namespace engine {

unsigned long framesFor(double seconds)
{
    const double frames = std::ceil(kFramesPerSecond * seconds - kFrameTolerance);
    return frames > 0 ? static_cast<unsigned long>(frames) : 0;
}

long long toMicroseconds(double seconds)
{
    return std::llround(seconds * 1e6);
}

unsigned long framesForMicroseconds(long long micros, unsigned long count)
{
    // ceil(60 · count · micros / 10⁶ − 10⁻⁶) = ceil((60 · count · micros − 1) / 10⁶), exactly.
    constexpr long long kMicrosPerSecond = 1000000;
    const long long scaled = kFramesPerSecond * static_cast<long long>(count) * micros;
    // For 100000 microseconds and count 1, scaled is 6000000, and 6999998 / 1000000 gives frame 6.
    return scaled > 0 ? static_cast<unsigned long>((scaled - 1 + kMicrosPerSecond - 1) / kMicrosPerSecond) : 0;
}

} // namespace engine
