/*
 * Maps the wheel's total angle to a prize sector and scales a raw random number to a spin step.
 */
#include "rewards/WheelPrizes.h"

namespace {

constexpr int kDegreesPerTurn = 360;
constexpr double kDrawRange = 2147483648.0;   // 2^31

static_assert(kWheelSectors.front().from == 0 && kWheelSectors.back().to == kDegreesPerTurn,
              "the sectors cover one whole turn");

} // namespace

const WheelSector& wheelSectorAt(float angle)
{
    // 810 gives 2 turns and base 720; 765 is too small, 810 fits, so the sector up to 90 wins.
    // Exactly 720 steps back to base 360 and lands in the last sector.
    int turns = static_cast<int>(angle / kDegreesPerTurn);
    // A whole number of turns closes the last sector of the turn before.
    if (angle <= static_cast<float>(kDegreesPerTurn * turns))
        --turns;
    const int base = kDegreesPerTurn * turns;
    for (const WheelSector& sector : kWheelSectors)
        if (angle <= static_cast<float>(base + sector.to))
            return sector;
    return kWheelSectors.back();
}

double unitDraw(long n)
{
    return static_cast<double>(n) / kDrawRange;
}
