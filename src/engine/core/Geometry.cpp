#include "engine/core/Geometry.h"

#include <cmath>

namespace engine {

Affine Affine::rotationClockwise(float degrees)
{
    constexpr double kFarthest = 1e9;   // degrees; beyond it the angle is taken in double as it is
    const double turned = static_cast<double>(degrees);
    float cs = 0, sn = 0;
    if (std::fabs(turned) < kFarthest) {
        // Whole quarter turns come off first, exactly: what is left is at most 45°, where the float
        // sine and cosine are within an ulp of the double ones, and right angles give exact zeros.
        const auto quarters = static_cast<long long>(turned / 90.0 + (turned < 0 ? -0.5 : 0.5));
        const float r = static_cast<float>(-(turned - static_cast<double>(quarters) * 90.0) * M_PI / 180.0);
        const float s = std::sin(r), c = std::cos(r);
        // The angle is r less that many quarter turns.
        switch (quarters & 3) {
        case 0: cs = c, sn = s; break;
        case 1: cs = s, sn = -c; break;
        case 2: cs = -c, sn = -s; break;
        default: cs = -s, sn = c; break;
        }
    } else {
        const double r = -turned * M_PI / 180.0;
        cs = static_cast<float>(std::cos(r));
        sn = static_cast<float>(std::sin(r));
    }
    Affine t;
    t.a = cs;
    t.b = sn;
    t.c = -sn;
    t.d = cs;
    return t;
}

Affine Affine::inverse() const
{
    const float det = determinant();
    if (det == 0)
        return {};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The offset goes back through the inverse, negated: scale 2 with tx 10 gives tx -5.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

} // namespace engine
