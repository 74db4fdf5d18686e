// Pairs measured side by side: the measured work and its reference take turns (A B A B ...), so
// that a drift of the machine moves both. Each round times a turn of each and keeps their ratio;
// the verdict speaks of the median of the rounds' ratios and shows their spread.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace bench {

enum class Clock { ThreadCpu, Wall };

struct Turns {
    int rounds = 9;   // at least seven
    int units = 50;   // frames or saves in each turn
    Clock clock = Clock::ThreadCpu;
};

// The ratio of each round: the measured turn's time over the reference turn's.
std::vector<double> interleave(const std::function<void()>& measured, const std::function<void()>& reference,
                               const Turns& turns);

// The median and the smallest and largest of values (not empty).
struct Spread {
    double median, low, high;
};
Spread spreadOf(std::vector<double> values);

// Prints after all benchmarks: "<name>: median r (low–high, n rounds) budget b (clock): met".
void addVerdict(const std::string& name, const std::vector<double>& ratios, double budget, Clock clock);
void printVerdicts();

} // namespace bench
