// UTF-8 decoding and encoding, one character at a time.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

constexpr uint32_t kReplacementCharacter = 0xFFFD;

// The character at text[i], advancing i past it. A malformed, overlong or surrogate sequence
// gives U+FFFD and skips the bytes it took.
uint32_t decodeUtf8(const std::string& text, std::size_t& i);
// Appends a character (a surrogate or a value past U+10FFFF as U+FFFD).
void appendUtf8(std::string& out, uint32_t code);

} // namespace engine
