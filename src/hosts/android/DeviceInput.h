// DeviceInput: what the Android host's raw device readings become for the engine.
#pragma once

#include <string>

namespace hosts {

struct Tilt {
    float x, y, z;   // in g: x along design x, y along design y, z out of the screen
};

// An accelerometer reading in m/s^2, in the device's natural frame, for a display turned by
// rotation quarter turns (Surface.ROTATION_0 .. ROTATION_270). The sensor reads the reaction to
// gravity, so a right edge tipped down reads negative x; the engine wants it positive.
Tilt tiltFromSensor(float ax, float ay, float az, int rotation);

// UTF-8 as UTF-16 for the VM: every malformed sequence becomes U+FFFD, characters beyond the
// basic plane become surrogate pairs, so the result is always a valid Java string.
std::u16string utf16FromUtf8(const std::string& text);
// UTF-16 from the VM as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf8FromUtf16(const std::u16string& text);

} // namespace hosts
