/*
 * Scales a whole-number draw to a float range, keeping the arithmetic apart from the generator.
 */
#include "state/RandomRange.h"

#include "engine/core/Platform.h"

#include <cmath>
#include <limits>

namespace {
constexpr float kDrawSpan = 2147483648.0f;   // 2^31, one past the largest draw
}

float randomRangeFrom(long n, float lo, float hi)
{
    const float end = hi + 1.0f;
    const float value = lo + (end - lo) * static_cast<float>(n) / kDrawSpan;
    // With lo 0, hi 3 and n = 2^31 - 1, n rounds to 2^31 as a float and value reaches 4; nextafter
    // gives the float just below.
    if (end > lo && value >= end)
        return std::nextafter(end, -std::numeric_limits<float>::infinity());
    return value;
}

float randomRange(float lo, float hi)
{
    return randomRangeFrom(engine::Platform::shared().randomLong(), lo, hi);
}
