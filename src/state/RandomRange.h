// randomRange: the game's random numbers, drawn from the host-seeded 48-bit generator.
#pragma once

// A float in [lo, hi + 1): lo + (hi + 1 - lo) * n / 2^31 for a fresh draw n of lrand48. Its
// whole part is an integer from lo to hi when lo >= 0.
float randomRange(float lo, float hi);
// The same for a given draw n (0 .. 2^31 - 1). Rounding to float could reach hi + 1; the result
// is kept below it.
float randomRangeFrom(long n, float lo, float hi);
