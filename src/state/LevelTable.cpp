/*
 * Holds the level data in play order, the row number being the level, and derives each level's
 * clock from it.
 */
#include "state/LevelTable.h"

namespace {
constexpr float kClockPerDifficulty = -0.2f;   // of the easy clock, per difficulty step
}

const std::array<LevelEntry, kLevelCount> kLevelTable {{
    {8, 14, 200},
    {0, 25, 300},
    {2, 35, 450},
    {1, 50, 550},
    {4, 65, 650},
    {5, 70, 700},
    {6, 80, 900},
    {7, 90, 1000},
    {9, 100, 1200},
    {3, 110, 1400},
    {10, 120, 1500},
    {11, 130, 1600},
    {12, 140, 1700},
    {13, 150, 1800},
    {14, 160, 1900},
    {15, 180, 2100},
}};

int levelBackground(int level)
{
    return kLevelTable[level].background;
}

int levelEnemies(int level)
{
    return static_cast<int>(kLevelTable[level].enemies);
}

int levelSeconds(int level)
{
    return static_cast<int>(kLevelTable[level].seconds);
}

int levelClock(int level, int difficulty)
{
    const float seconds = static_cast<float>(levelSeconds(level));
    // Steps are taken off the easy clock, not compounded: level 0 has 200 seconds, so difficulty 2
    // gives 200 + 2 * -40 = 120.
    return static_cast<int>(seconds + static_cast<float>(difficulty) * (seconds * kClockPerDifficulty));
}
