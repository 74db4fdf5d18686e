// TigerPrizes: the slot machine's three machines, their stakes and weighted prize tables, and the
// draw that picks a prize.
#pragma once

#include <array>

// What a prize adds to; the numbers are also the prize picture numbers of the prize effect.
enum class TigerPrizeKind { Gold = 0, FirstAidKits = 1, Rounds = 2 };   // rounds of the gun in use

struct TigerPrize {
    int weight;
    TigerPrizeKind kind;
    int amount;
};

struct TigerMachine {
    int stake;                           // gold taken for one spin
    std::array<TigerPrize, 10> prizes;   // the weights add up to 100
};

constexpr int kTigerMachineCount = 3;
extern const std::array<TigerMachine, kTigerMachineCount> kTigerMachines;

// The prize index for a draw r (0 .. 99): walking the table in order with a running total of the
// weights, the first entry whose total is greater than or equal to r; 0 when none is.
int tigerPrizeIndex(const TigerMachine& machine, int r);
