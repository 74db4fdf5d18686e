// Synth: the small sound-synthesis kit the pack's effects, voices and tune are made with.
#pragma once

#include "Rng.h"

#include <vector>

namespace respack {

using Samples = std::vector<float>;

constexpr double kRate = 44100.0;

int samplesFor(double seconds);

// Biquad filters (RBJ cookbook), run in place.
void lowPass(Samples& s, double cutoff, double q = 0.707);
void highPass(Samples& s, double cutoff, double q = 0.707);
void bandPass(Samples& s, double centre, double q);
// A few comb and all-pass stages: a room or an open valley.
void reverb(Samples& s, double size, double mix);
void normalize(Samples& s, double peak);
// Adds src into dst starting at sample offset, scaled.
void mixInto(Samples& dst, const Samples& src, int offset, double gain);
void fadeEdges(Samples& s, double fadeIn, double fadeOut);

Samples noise(double seconds, Rng& rng);
// A decaying sine sweep from f0 to f1.
Samples tone(double seconds, double f0, double f1, double decay, int harmonics = 1);

} // namespace respack
