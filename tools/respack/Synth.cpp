/*
 * Makes sound buffers at kRate and shapes them. noise and tone create a buffer; the filters,
 * reverb, normalize and fadeEdges rewrite one in place, and mixInto adds one onto another. The
 * three filters share one path: design works out the coefficients and runFilter feeds the samples
 * through in order. No filter or echo memory outlives a call, so each call starts from silence.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace respack {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Holds the five normalised coefficients and the last two inputs and outputs. The coefficients
// come first so that design can fill just those in braces and leave the history at zero.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    float run(float x)
    {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return static_cast<float>(y);
    }
};

Biquad design(int type, double f, double q)
{
    // The corner is held between 10 Hz and 19845 Hz (0.45 of 44100), below half the sample rate,
    // so sin(w) stays above zero. q must not be zero, as alpha divides by it.
    const double w = 2 * kPi * std::clamp(f, 10.0, kRate * 0.45) / kRate;
    const double alpha = std::sin(w) / (2 * q), cw = std::cos(w);
    double b0, b1, b2;
    const double a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
    if (type == 0) {
        b0 = (1 - cw) / 2;
        b1 = 1 - cw;
        b2 = (1 - cw) / 2;
    } else if (type == 1) {
        b0 = (1 + cw) / 2;
        b1 = -(1 + cw);
        b2 = (1 + cw) / 2;
    } else {
        b0 = alpha;
        b1 = 0;
        b2 = -alpha;
    }
    // Dividing by a0 here spares run that division on each sample.
    return {b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
}

void runFilter(Samples& s, Biquad f)
{
    for (float& x : s)
        x = f.run(x);
}

} // namespace

int samplesFor(double seconds) { return static_cast<int>(seconds * kRate + 0.5); }

void lowPass(Samples& s, double cutoff, double q) { runFilter(s, design(0, cutoff, q)); }
void highPass(Samples& s, double cutoff, double q) { runFilter(s, design(1, cutoff, q)); }
void bandPass(Samples& s, double centre, double q) { runFilter(s, design(2, centre, q)); }

void reverb(Samples& s, double size, double mix)
{
    // Delay lengths in samples: 1557 is about 35 ms. They differ so that the echoes don't pile up
    // on one beat. size stretches the combs but not the all-pass stages.
    static const int combs[4] = {1557, 1617, 1491, 1422};
    static const int allpasses[2] = {225, 556};
    Samples wet(s.size(), 0.0f);
    for (int c = 0; c < 4; ++c) {
        const int len = static_cast<int>(combs[c] * size);
        // At least one slot, since pos wraps by a modulo of the buffer's length.
        std::vector<float> buf(static_cast<std::size_t>(std::max(1, len)), 0.0f);
        std::size_t pos = 0;
        float low = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const float out = buf[pos];
            // The echo is smoothed before it is fed back, so each repeat is duller, and the factor
            // 0.78 makes it quieter, so the tail dies away.
            low = out * 0.7f + low * 0.3f;
            buf[pos] = s[i] + low * 0.78f;
            pos = (pos + 1) % buf.size();
            wet[i] += out * 0.25f;
        }
    }
    for (int a = 0; a < 2; ++a) {
        std::vector<float> buf(static_cast<std::size_t>(allpasses[a]), 0.0f);
        std::size_t pos = 0;
        for (float& x : wet) {
            const float b = buf[pos];
            const float y = -x + b;
            buf[pos] = x + b * 0.5f;
            pos = (pos + 1) % buf.size();
            x = y;
        }
    }
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<float>(s[i] * (1 - mix) + wet[i] * mix);
}

void normalize(Samples& s, double peak)
{
    float m = 0;
    for (float x : s)
        m = std::max(m, std::abs(x));
    // An empty or silent buffer is left as it is; there is no peak to divide by.
    if (m <= 0)
        return;
    const float g = static_cast<float>(peak / m);
    for (float& x : s)
        x *= g;
}

void mixInto(Samples& dst, const Samples& src, int offset, double gain)
{
    for (std::size_t i = 0; i < src.size(); ++i) {
        // dst never grows: what falls past its end is dropped. A negative offset wraps to a huge
        // index and returns to 0 once i reaches -offset, so -3 skips the first three samples of
        // src.
        const std::size_t j = static_cast<std::size_t>(offset) + i;
        if (j < dst.size())
            dst[j] += static_cast<float>(src[i] * gain);
    }
}

void fadeEdges(Samples& s, double fadeIn, double fadeOut)
{
    const int in = samplesFor(fadeIn), out = samplesFor(fadeOut);
    const int n = static_cast<int>(s.size());
    // A four-sample fade multiplies by 0, 0.25, 0.5 and 0.75. A fade of no samples skips the loop,
    // and with it the division.
    for (int i = 0; i < in && i < n; ++i)
        s[i] *= static_cast<float>(i) / in;
    for (int i = 0; i < out && i < n; ++i)
        s[n - 1 - i] *= static_cast<float>(i) / out;
}

Samples noise(double seconds, Rng& rng)
{
    Samples s(static_cast<std::size_t>(samplesFor(seconds)));
    for (float& x : s)
        x = static_cast<float>(rng.range(-1, 1));
    return s;
}

Samples tone(double seconds, double f0, double f1, double decay, int harmonics)
{
    Samples s(static_cast<std::size_t>(samplesFor(seconds)));
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = i / kRate;
        const double f = f0 + (f1 - f0) * (t / seconds);
        // The phase is summed step by step, so the sweep changes pitch without a jump in the wave.
        phase += 2 * kPi * f / kRate;
        double v = 0;
        for (int h = 1; h <= harmonics; ++h)
            v += std::sin(phase * h) / h;
        s[i] = static_cast<float>(v * std::exp(-t * decay));
    }
    return s;
}

} // namespace respack
