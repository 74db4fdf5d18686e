/*
 * Turns raw Android input into the engine's forms. tiltFromSensor maps an accelerometer reading
 * onto the axes of the turned display and scales it to g. The two text functions walk their input
 * one character at a time, decoding to a code point and encoding it again.
 */
#include "hosts/android/DeviceInput.h"

#include "engine/core/Utf8.h"

#include <cstdint>

namespace hosts {

namespace {
constexpr float kStandardGravity = 9.80665f;
}

Tilt tiltFromSensor(float ax, float ay, float az, int rotation)
{
    // The device's axes seen on the turned display.
    float sx = ax, sy = ay;
    // The double modulo brings negative turns into 0..3 as well: -1 gives (-1 + 4) % 4 = 3.
    switch (((rotation % 4) + 4) % 4) {
    case 1: sx = -ay; sy = ax; break;    // turned a quarter counter-clockwise: top to the left
    case 2: sx = -ax; sy = -ay; break;
    case 3: sx = ay; sy = -ax; break;    // top to the right
    default: break;
    }
    // The minus undoes the reaction to gravity: -9.80665 along the display's x gives +1. A device
    // lying face up reads +9.80665 on z and gives -1.
    return {-sx / kStandardGravity, -sy / kStandardGravity, -az / kStandardGravity};
}

std::u16string utf16FromUtf8(const std::string& text)
{
    std::u16string out;
    out.reserve(text.size());
    // The loop has no step of its own; decodeUtf8 moves i past what it read.
    for (std::size_t i = 0; i < text.size();) {
        uint32_t code = engine::decodeUtf8(text, i);
        if (code >= 0x10000) {
            // U+1F600 leaves 0xF600: the high ten bits 0x3D give 0xD83D, the low ten bits 0x200
            // give 0xDE00.
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
    }
    return out;
}

std::string utf8FromUtf16(const std::u16string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        uint32_t code = text[i];
        // The length is tested before text[i + 1] is read; a matched pair uses up both units,
        // hence the extra ++i.
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
            ++i;
        }
        engine::appendUtf8(out, code);   // an unpaired surrogate comes out as U+FFFD
    }
    return out;
}

} // namespace hosts
