/*
 * Holds the three stakes with their weighted prizes and turns a drawn number into a prize index.
 * The tables are compile-time constants so that their weight sums can be checked while building; a
 * public copy serves the rest of the program.
 */
#include "rewards/TigerPrizes.h"

namespace {

constexpr TigerPrize gold(int weight, int amount) { return {weight, TigerPrizeKind::Gold, amount}; }
constexpr TigerPrize rounds(int weight, int amount) { return {weight, TigerPrizeKind::Rounds, amount}; }

constexpr int kTotalWeight = 100;

constexpr int totalWeight(const TigerMachine& machine)
{
    int sum = 0;
    for (const TigerPrize& prize : machine.prizes)
        sum += prize.weight;
    return sum;
}

} // namespace

// Entry order matters, because the draw walks the running total. The entries are gold or rounds
// only. Raising one weight means lowering another in the same machine, or the assertion below
// stops the build.
constexpr std::array<TigerMachine, kTigerMachineCount> kTigerMachineTable {{
    {100, {{gold(20, 70), gold(19, 80), gold(10, 90), gold(10, 110), gold(15, 120), gold(5, 200), gold(5, 60),
            gold(10, 150), gold(5, 180), rounds(1, 1)}}},
    {500, {{gold(10, 100), gold(15, 300), gold(16, 400), gold(10, 600), gold(20, 700), gold(3, 1500), gold(10, 200),
            gold(5, 500), gold(5, 800), rounds(6, 1)}}},
    {2000, {{gold(10, 1000), gold(10, 1300), gold(30, 1800), gold(25, 2500), gold(2, 5000), gold(1, 10000),
             gold(5, 500), gold(1, 7500), gold(15, 1500), rounds(1, 4)}}},
}};
static_assert(totalWeight(kTigerMachineTable[0]) == kTotalWeight && totalWeight(kTigerMachineTable[1]) == kTotalWeight &&
                  totalWeight(kTigerMachineTable[2]) == kTotalWeight,
              "each machine's weights add up to 100");

// Copied from a constant, so it is filled before any run-time initialiser can read it.
const std::array<TigerMachine, kTigerMachineCount> kTigerMachines = kTigerMachineTable;

// For the first machine and r = 45 the totals run 20, 39, 49, so the third entry, index 2, wins
// with 90 gold. A draw above the whole sum falls through to 0.
int tigerPrizeIndex(const TigerMachine& machine, int r)
{
    int total = 0;
    for (std::size_t i = 0; i < machine.prizes.size(); ++i) {
        total += machine.prizes[i].weight;
        if (total >= r)
            return static_cast<int>(i);
    }
    return 0;
}
