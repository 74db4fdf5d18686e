/*
 * Turns wide characters into bytes on a data stream. Single characters and the terminated strings
 * go out byte by byte, while the length-prefixed form is measured, assembled in memory and handed
 * over as one block. The UTF-8 branching sits in one template that takes the output action as a
 * parameter, so measuring and writing follow the same rules. Only the single-character writer adds
 * a CR before an LF; the string writers pass an LF through as it is.
 */
#include "io/IO_CharEncoder.h"

#include "io/IO_Encoding.h"
#include "io/IO_Exception.h"
#include "io/IO_OutputDataStream.h"

#include <cstdint>
#include <vector>

namespace {

constexpr size_t kMaxUTF8Length = 65535;   // the largest byte count the 16-bit prefix can hold

uint32_t lowUnit(wchar_t c)
{
    // Where wchar_t has 32 bits, a character above 0xFFFF loses its upper part: 0x1F600 becomes
    // 0xF600.
    return static_cast<uint32_t>(c) & 0xFFFF;
}

// The modified UTF-8 form of a 16-bit unit: NUL takes two bytes, like 0x80..0x7FF.
template <typename Put>
void encodeUTF8(uint32_t unit, Put put)
{
    // Starting at 1 sends NUL to the two-byte branch, so the encoded text holds no zero byte.
    if (unit >= 0x01 && unit <= 0x7F) {
        put(unit);
    } else if (unit <= 0x7FF) {
        put(0xC0 | ((unit >> 6) & 0x1F));
        put(0x80 | (unit & 0x3F));
    } else {
        // 0x20AC gives E2 82 AC.
        put(0xE0 | ((unit >> 12) & 0x0F));
        put(0x80 | ((unit >> 6) & 0x3F));
        put(0x80 | (unit & 0x3F));
    }
}

size_t utf8Length(uint32_t unit)
{
    size_t length = 0;
    // Runs the encoder with an action that only counts, so the length matches what is written
    // later.
    encodeUTF8(unit, [&length](uint32_t) { ++length; });
    return length;
}

void writeByte(IO_OutputDataStream* s, uint32_t byte)
{
    s->WriteByte(static_cast<char>(static_cast<unsigned char>(byte)));
}

void writeLittleEndianUnit(IO_OutputDataStream* s, uint32_t unit)
{
    writeByte(s, unit & 0xFF);
    writeByte(s, unit >> 8);
}

void writeBigEndianUnit(IO_OutputDataStream* s, uint32_t unit)
{
    writeByte(s, unit >> 8);
    writeByte(s, unit & 0xFF);
}

} // namespace

bool IO_CharEncoder::WriteChar(IO_OutputDataStream* s, int encoding, wchar_t c)
{
    if (!s || !IO_IsEncoding(encoding))
        return false;
    const uint32_t unit = lowUnit(c);
    const bool lineFeed = unit == static_cast<uint32_t>(IO_CHAR_LF);
    const uint32_t cr = static_cast<uint32_t>(IO_CHAR_CR);
    switch (encoding) {
    case IO_ENCODING_ASCII:
        if (lineFeed)
            writeByte(s, cr);
        writeByte(s, unit & 0xFF);
        break;
    case IO_ENCODING_UNICODE:
        if (lineFeed)
            writeLittleEndianUnit(s, cr);
        writeLittleEndianUnit(s, unit);
        break;
    case IO_ENCODING_BIG_ENDIAN_UNICODE:
        if (lineFeed)
            writeBigEndianUnit(s, cr);
        writeBigEndianUnit(s, unit);
        break;
    default:
        if (lineFeed)
            writeByte(s, cr);
        // The CR above needs no encoding, since units 0x01..0x7F are their own single byte.
        encodeUTF8(unit, [s](uint32_t byte) { writeByte(s, byte); });
        break;
    }
    return true;
}

bool IO_CharEncoder::WriteASCII(IO_OutputDataStream* s, const std::wstring& text)
{
    if (!s)
        return false;
    for (const wchar_t c : text)
        writeByte(s, lowUnit(c) & 0xFF);
    return true;
}

bool IO_CharEncoder::WriteUNICODE(IO_OutputDataStream* s, const std::wstring& text)
{
    if (!s)
        return false;
    for (const wchar_t c : text)
        writeLittleEndianUnit(s, lowUnit(c));
    return true;
}

bool IO_CharEncoder::WriteBigEndianUNICODE(IO_OutputDataStream* s, const std::wstring& text)
{
    if (!s)
        return false;
    for (const wchar_t c : text)
        writeBigEndianUnit(s, lowUnit(c));
    return true;
}

bool IO_CharEncoder::WriteUTF8(IO_OutputDataStream* s, const std::wstring& text)
{
    if (!s)
        return false;
    size_t length = 0;
    for (const wchar_t c : text) {
        // The limit counts bytes, not characters: 21845 characters of three bytes make exactly
        // 65535, and one more throws.
        length += utf8Length(lowUnit(c));
        if (length > kMaxUTF8Length)
            throw IO_Exception(IO_Exception::BAD_UTF8);
    }
    std::vector<uint8_t> block;
    block.reserve(2 + length);
    // High byte first: a length of 300 gives 01 2C.
    block.push_back(static_cast<uint8_t>(length >> 8));
    block.push_back(static_cast<uint8_t>(length & 0xFF));
    for (const wchar_t c : text)
        encodeUTF8(lowUnit(c), [&block](uint32_t byte) { block.push_back(static_cast<uint8_t>(byte)); });
    s->WriteFull(block.data(), static_cast<int>(block.size()));
    return true;
}
