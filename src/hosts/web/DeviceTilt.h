// DeviceTilt: the browser's device-orientation angles as the engine's tilt reading.
#pragma once

#include <array>

namespace hosts {

// beta and gamma in degrees as the device-orientation event gives them (front-back and left-right
// tilt of the device in its natural orientation), screenAngle the screen's rotation from that
// orientation in degrees (0, 90, 180, 270). Returns gravity in g in the screen's frame: x along
// its right edge, y along its top, z out of it; (0, 0, -1) lying flat, face up.
std::array<float, 3> tiltFromOrientation(double beta, double gamma, double screenAngle);

} // namespace hosts
