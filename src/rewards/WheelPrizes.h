// WheelPrizes: the prize wheel's sectors and the random step of its spin. The table is header
// data so that the resource pack draws the disc's sectors from the same numbers the wheel pays by.
#pragma once

#include <array>

enum class WheelPrizeKind { FirstAidKits, Gold, Gun };

// One sector of the disc. The disc turned clockwise by an angle whose remainder in a turn lies in
// (from, to] shows this sector under the pointer at the top.
struct WheelSector {
    int from, to;          // degrees of a turn, lower bound excluded, upper included
    int text;              // prize text number: "choujiang/LingJiang_font<text>.png"
    WheelPrizeKind kind;
    int amount;            // kits or gold; the gun prize is shop slot kWheelGunSlot
};

constexpr std::array<WheelSector, 5> kWheelSectors {{
    {0, 45, 2, WheelPrizeKind::FirstAidKits, 3},
    {45, 90, 3, WheelPrizeKind::FirstAidKits, 1},
    {90, 225, 4, WheelPrizeKind::Gold, 100},
    {225, 330, 5, WheelPrizeKind::Gold, 500},
    {330, 360, 1, WheelPrizeKind::Gun, 0},
}};
constexpr int kWheelGunSlot = 1;

// The sector a final wheel angle (degrees, not negative) stops on. The bounds are whole turns plus
// the table's integers; an angle of exactly a whole number of turns shows the top of the last
// sector under the pointer and counts in it.
const WheelSector& wheelSectorAt(float angle);

// A uniform value in [0, 1) from one draw of the 48-bit generator (0 .. 2^31 - 1), divided in
// double so that the largest draws stay below 1.
double unitDraw(long n);
