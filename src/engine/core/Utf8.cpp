/*
 * Turns UTF-8 bytes into code points and back, keeping no state between calls; both directions
 * share one surrogate test and substitute U+FFFD instead of reporting an error.
 */
#include "engine/core/Utf8.h"

namespace engine {

namespace {

bool isSurrogate(uint32_t code)
{
    return code >= 0xD800 && code <= 0xDFFF;
}

} // namespace

// The caller must ensure i < text.size(), as the lead byte is read unchecked. Each call advances i
// by at least one, so a decoding loop ends.
uint32_t decodeUtf8(const std::string& text, std::size_t& i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i++);
    if (lead < 0x80)
        return lead;
    int length = 0;
    uint32_t code = 0, minimum = 0;
    // C0 and C1 could only start overlong forms, so they fall to the last branch with stray
    // continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1Fu, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0Fu, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07u, minimum = 0x10000;
    } else {
        return kReplacementCharacter;
    }
    int taken = 1;
    // A byte that doesn't continue the sequence is left for the next call: E2 41 gives U+FFFD,
    // then 'A'.
    while (taken < length && i < text.size() && (byte(i) & 0xC0) == 0x80) {
        code = (code << 6) | (byte(i++) & 0x3Fu);
        ++taken;
    }
    // E0 80 80 yields 0, below the minimum 0x800; F4 90 80 80 yields 0x110000, past the limit.
    if (taken < length || code < minimum || code > 0x10FFFF || isSurrogate(code))
        return kReplacementCharacter;
    return code;
}

void appendUtf8(std::string& out, uint32_t code)
{
    if (code > 0x10FFFF || isSurrogate(code))
        code = kReplacementCharacter;
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        // U+20AC becomes E2 82 AC.
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

} // namespace engine
