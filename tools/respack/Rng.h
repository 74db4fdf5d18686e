// Rng: a small fixed-seed generator, so that every build draws the same scenery.
#pragma once

#include <cstdint>

namespace respack {

class Rng {
public:
    explicit Rng(uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {}
    uint32_t nextInt()
    {
        // xorshift32
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    double next() { return (nextInt() >> 8) / 16777216.0; }   // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }

private:
    uint32_t state_;
};

} // namespace respack
