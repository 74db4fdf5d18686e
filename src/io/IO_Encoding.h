// Encoding numbers shared by the data streams, the character coders and the text streams, and the
// byte-order marks of the text streams.
#pragma once

#include <array>
#include <cstdint>

enum IO_Encoding : int {
    IO_ENCODING_ASCII = 1,               // one byte per character
    IO_ENCODING_UNICODE = 2,             // UTF-16, low byte first
    IO_ENCODING_BIG_ENDIAN_UNICODE = 3,  // UTF-16, high byte first
    IO_ENCODING_UTF8 = 4,                // UTF-8 (modified UTF-8 with a length prefix in data streams)
    IO_ENCODING_DETECT = 5,              // detect from the byte-order mark; also a closed text stream
};

inline bool IO_IsEncoding(int encoding)
{
    return encoding >= IO_ENCODING_ASCII && encoding <= IO_ENCODING_UTF8;
}

inline constexpr std::array<uint8_t, 2> IO_BOM_UNICODE {0xFF, 0xFE};
inline constexpr std::array<uint8_t, 2> IO_BOM_BIG_ENDIAN_UNICODE {0xFE, 0xFF};
inline constexpr std::array<uint8_t, 3> IO_BOM_UTF8 {0xEF, 0xBB, 0xBF};

inline constexpr wchar_t IO_CHAR_LF = 10;
inline constexpr wchar_t IO_CHAR_CR = 13;
