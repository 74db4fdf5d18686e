// The pairs of benchmarks whose ratio is a budget: each measured figure over its reference.
#pragma once

#include <string>
#include <vector>

namespace bench {

struct Ratio {
    std::string measured;
    std::string reference;
    double budget;      // the ratio must not be above this
    bool wall = false;  // compares wall time, for work that waits (the disk) rather than computes
};

// Benchmarks add their pairs while they are registered (at static initialisation).
std::vector<Ratio>& ratios();
inline bool addRatio(std::string measured, std::string reference, double budget, bool wall = false)
{
    ratios().push_back({std::move(measured), std::move(reference), budget, wall});
    return true;
}

} // namespace bench
