// Bounded: the shares of the record and condition bars, kept inside the ranges the bars show.
#pragma once

#include <algorithm>

// part / whole held to 0..1, and 0 when whole is 0: the share of a bar to fill.
inline float cappedRatio(int part, int whole)
{
    if (whole <= 0 || part <= 0)
        return 0.0f;
    return std::min(1.0f, static_cast<float>(part) / static_cast<float>(whole));
}

// A condition held to 0..1 for its bar.
inline float cappedCondition(float condition) { return std::clamp(condition, 0.0f, 1.0f); }
