// The prize tables as plain functions: the wheel's prize by final angle and its random step, and
// the slot machine's weighted draw.
#include "rewards/TigerPrizes.h"
#include "rewards/WheelPrizes.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

struct AngleCase {
    float angle;
    int text;   // the prize text number paid
};

// The sectors of a turn, (lower, upper]: 2 kits +3 up to 45, 3 kit +1 up to 90, 4 gold +100 up to
// 225, 5 gold +500 up to 330, 1 the gun up to a whole turn.
const AngleCase kAngles[] = {
    {0.01f, 2}, {45, 2}, {45.01f, 3}, {90, 3}, {90.01f, 4}, {225, 4}, {225.01f, 5}, {330, 5}, {330.01f, 1},
    {359.99f, 1},
    {360, 1},      // a whole turn: the top of the last sector is under the pointer
    {360.01f, 2},
    {460.5f, 4},   // one turn and 100.5
    {690, 5}, {720, 1}, {std::nextafter(720.0f, 0.0f), 1}, {std::nextafter(720.0f, 1000.0f), 2},
    {3600 + 330, 5}, {3600 + 330.25f, 1},
    {36000 + 90, 3}, {36000 + 90.25f, 4},   // far on, where floats are coarse
};

TEST(WheelPrize, ThePrizeOfAFinalAngle)
{
    for (const AngleCase& c : kAngles)
        EXPECT_EQ(wheelSectorAt(c.angle).text, c.text) << "angle " << c.angle;
}

TEST(WheelPrize, TheRandomStepStaysBelowOne)
{
    EXPECT_EQ(unitDraw(0), 0.0);
    EXPECT_DOUBLE_EQ(unitDraw(1L << 30), 0.5);
    EXPECT_LT(unitDraw((1L << 31) - 1), 1.0) << "the largest draw";
}

TEST(TigerDraw, TheGreaterOrEqualWalkAtItsEdges)
{
    struct DrawCase {
        int machine;
        int r;
        int index;
    };
    const DrawCase draws[] = {
        {0, 0, 0}, {1, 0, 0}, {2, 0, 0},   // r = 0 is always entry 0
        {0, 20, 0}, {0, 21, 1},            // the running total 20 >= 20
        {0, 39, 1}, {0, 40, 2},
        {0, 99, 8},                        // the last total reaches 99 one entry early
        {1, 94, 8}, {1, 95, 9}, {1, 99, 9},
        {2, 99, 8},
    };
    for (const DrawCase& d : draws)
        EXPECT_EQ(tigerPrizeIndex(kTigerMachines[d.machine], d.r), d.index) << "machine " << d.machine << ", r " << d.r;
}

TEST(TigerDraw, TheChancesOfEachEntryOverEveryDraw)
{
    // Wins out of the 100 draws 0 .. 99: entry 0 one more than its weight, the ammunition of
    // machines 0 and 2 never.
    const std::array<std::array<int, 10>, kTigerMachineCount> expected {{
        {21, 19, 10, 10, 15, 5, 5, 10, 5, 0},
        {11, 15, 16, 10, 20, 3, 10, 5, 5, 5},
        {11, 10, 30, 25, 2, 1, 5, 1, 15, 0},
    }};
    for (int m = 0; m < kTigerMachineCount; ++m) {
        std::array<int, 10> wins {};
        for (int r = 0; r < 100; ++r)
            ++wins[tigerPrizeIndex(kTigerMachines[m], r)];
        EXPECT_EQ(wins, expected[m]) << "machine " << m;
    }
}

} // namespace
