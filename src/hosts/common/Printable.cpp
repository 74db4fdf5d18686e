/*
 * Decodes text one UTF-8 character at a time and copies it or writes its bytes as hex escapes.
 */
#include "hosts/common/Printable.h"

#include "engine/core/Utf8.h"

#include <cstdio>

namespace hosts {

namespace {

void appendEscaped(std::string& out, const std::string& bytes)
{
    for (const char c : bytes) {
        char hex[5];
        // Without the cast to unsigned char, a negative char would widen to eight hex digits and
        // overrun the four that fit.
        std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned>(static_cast<unsigned char>(c)));
        out += hex;
    }
}

} // namespace

std::string printable(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        const uint32_t code = engine::decodeUtf8(text, i);
        const std::string bytes = text.substr(start, i - start);
        // A real U+FFFD in the text decodes to the same code as a bad sequence; its bytes tell
        // them apart.
        const bool malformed = code == engine::kReplacementCharacter && bytes != "\xEF\xBF\xBD";
        const bool control = code < 0x20 || (code >= 0x7F && code < 0xA0);
        if (code == '\\')
            out += "\\\\";
        else if (malformed || control)
            appendEscaped(out, bytes);
        else
            out += bytes;
    }
    return out;
}

} // namespace hosts
