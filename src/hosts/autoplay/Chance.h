// Chance: the bot's own dice, apart from the game's random routine so that playing like a person
// changes nothing the game draws. The generator's sequence is fixed by the standard and the
// distributions are written here, so a seed gives the same run on every build.
#pragma once

#include <cstdint>
#include <random>

namespace hosts {

class Chance {
public:
    explicit Chance(std::uint64_t seed) : engine_(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32))) {}

    float uniform();                               // in [0, 1)
    bool happens(float probability) { return uniform() < probability; }
    float normal(float mean, float sd);            // Box-Muller
    float logNormal(float mean, float spread);     // with that mean; spread is the sigma of the logarithm

private:
    std::mt19937 engine_;
};

} // namespace hosts
