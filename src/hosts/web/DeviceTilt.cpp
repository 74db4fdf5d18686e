#include "hosts/web/DeviceTilt.h"

#include <cmath>

namespace hosts {

namespace {
constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180;
}

std::array<float, 3> tiltFromOrientation(double beta, double gamma, double screenAngle)
{
    // Gravity, straight down in the world, seen from the device turned by beta about its x axis
    // and then by gamma about its y axis.
    const double b = beta * kRadiansPerDegree, g = gamma * kRadiansPerDegree;
    const double gx = std::sin(g) * std::cos(b), gy = -std::sin(b), gz = -std::cos(b) * std::cos(g);
    // The screen's axes are the device's turned by the screen's angle, counter-clockwise: at 90 the
    // screen's right is the device's bottom and its top the device's right edge.
    const double a = screenAngle * kRadiansPerDegree;
    const double x = gx * std::cos(a) - gy * std::sin(a);
    const double y = gx * std::sin(a) + gy * std::cos(a);
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(gz)};
}

} // namespace hosts
