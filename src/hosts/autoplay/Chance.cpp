/*
 * Turns raw 32-bit draws into floats, and pairs of those into normal values.
 */
#include "hosts/autoplay/Chance.h"

#include <cmath>

namespace hosts {

float Chance::uniform()
{
    // The top 24 bits fit a float exactly, so the quotient can't round up to 1.
    return static_cast<float>(engine_() >> 8) / 16777216.0f;
}

float Chance::normal(float mean, float sd)
{
    const float u = 1.0f - uniform();   // in (0, 1]
    const float v = uniform();
    return mean + sd * std::sqrt(-2.0f * std::log(u)) * std::cos(6.2831853f * v);
}

float Chance::logNormal(float mean, float spread)
{
    return mean * std::exp(normal(-0.5f * spread * spread, spread));
}

} // namespace hosts
