// Bounded: the arithmetic of purchases and record bars, kept inside the ranges the screens show.
#pragma once

#include <algorithm>
#include <climits>

// value + amount, held at INT_MAX instead of overflowing (amount >= 0).
inline int addCapped(int value, int amount)
{
    return value > INT_MAX - amount ? INT_MAX : value + amount;
}

// part / whole held to 0..1, and 0 when whole is 0: the share of a bar to fill.
inline float cappedRatio(int part, int whole)
{
    if (whole <= 0 || part <= 0)
        return 0.0f;
    return std::min(1.0f, static_cast<float>(part) / static_cast<float>(whole));
}

// A condition held to 0..1 for its bar.
inline float cappedCondition(float condition) { return std::clamp(condition, 0.0f, 1.0f); }
