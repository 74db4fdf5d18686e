/*
 * Builds rotation matrices and inverts transforms through the determinant.
 */
#include "engine/core/Geometry.h"

#include <cmath>

namespace engine {

Affine Affine::rotationClockwise(float degrees)
{
    // Negated because positive angles turn counter-clockwise with y up: 90 degrees takes (1, 0) to
    // (0, -1).
    const double r = -static_cast<double>(degrees) * M_PI / 180.0;
    const float cs = static_cast<float>(std::cos(r));
    const float sn = static_cast<float>(std::sin(r));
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
