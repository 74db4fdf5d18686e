/*
 * Turns the bytes of a data stream into wide characters, one at a time or as whole strings. The
 * single-character reader branches on the encoding and folds line ends by peeking past a CR. The
 * terminated string readers share one loop and differ only in the function that reads a unit,
 * while the length-prefixed reader takes its whole block first and decodes it from memory. Nothing
 * is kept between calls except the position of the stream itself.
 */
#include "io/IO_CharDecoder.h"

#include "io/IO_Encoding.h"
#include "io/IO_Exception.h"
#include "io/IO_InputDataStream.h"

#include <array>
#include <cstdint>
#include <vector>

namespace {

constexpr size_t kTerminatedStartLength = 32;   // first length of a terminated-form string

bool isContinuation(int byte)
{
    return (byte & 0xC0) == 0x80;
}

wchar_t twoByteForm(int lead, int next)
{
    // Five bits of the lead and six of the next byte: C3 A9 gives (3 << 6) | 0x29 = 0xE9.
    return static_cast<wchar_t>(((lead & 0x1F) << 6) | (next & 0x3F));
}

wchar_t threeByteForm(int lead, int second, int third)
{
    // Four, six and six bits: E2 82 AC gives 0x2000 | 0x80 | 0x2C = 0x20AC.
    return static_cast<wchar_t>(((lead & 0x0F) << 12) | ((second & 0x3F) << 6) | (third & 0x3F));
}

int readLittleEndianUnit(IO_InputDataStream* s)
{
    // Separate statements fix the order of the two reads; inside one expression it would be
    // unspecified.
    const int low = s->ReadByte();
    const int high = s->ReadByte();
    return low | (high << 8);
}

int readBigEndianUnit(IO_InputDataStream* s)
{
    // The cast keeps the unit in 0..65535, so 0xFFFE stays 65534 instead of turning negative.
    return static_cast<uint16_t>(s->ReadShort());
}

// Units up to a 0 or LF unit.
template <typename ReadUnit>
void readTerminated(IO_InputDataStream* s, std::wstring& out, ReadUnit readUnit)
{
    std::wstring text(kTerminatedStartLength, L'\0');
    size_t index = 0;
    for (;;) {
        const int unit = readUnit(s);
        if (unit == 0 || unit == IO_CHAR_LF)
            break;
        // The 33rd unit grows the string to 64 places.
        if (index == text.size())
            text.resize(text.size() * 2, L'\0');
        text[index++] = static_cast<wchar_t>(unit);
        // The CR is already stored here: the units A, CR, B, LF give A and CR, and B is lost.
        if (unit == IO_CHAR_CR) {
            // The unit after a CR is dropped, unless it ends the string (a CR LF line end).
            const int next = readUnit(s);
            if (next == 0 || next == IO_CHAR_LF)
                break;
        }
    }
    // An exception from the stream passes this line by and leaves out as it was.
    out = std::move(text);
}

// After a CR unit: skips the LF unit that follows, when it is there.
template <size_t N>
void skipLineFeedAfterCR(IO_InputDataStream* s, const std::array<uint8_t, N>& lineFeed)
{
    std::array<uint8_t, N> next {};
    // Peeking leaves any other unit in place for the next read. A peek that yields fewer than N
    // bytes counts as no LF.
    if (s->PeekRead(next.data(), static_cast<int>(N)) == static_cast<int>(N) && next == lineFeed)
        s->Skip(static_cast<int>(N));
}

constexpr std::array<uint8_t, 1> kLineFeedASCII {0x0A};
constexpr std::array<uint8_t, 2> kLineFeedUNICODE {0x0A, 0x00};
constexpr std::array<uint8_t, 2> kLineFeedBigEndianUNICODE {0x00, 0x0A};

} // namespace

bool IO_CharDecoder::ReadChar(IO_InputDataStream* s, int encoding, wchar_t& c)
{
    if (!s || !IO_IsEncoding(encoding))
        return false;
    int unit = 0;
    switch (encoding) {
    case IO_ENCODING_ASCII:
        unit = s->ReadByte();
        if (unit == IO_CHAR_CR)
            skipLineFeedAfterCR(s, kLineFeedASCII);
        break;
    case IO_ENCODING_UNICODE:
        unit = readLittleEndianUnit(s);
        if (unit == IO_CHAR_CR)
            skipLineFeedAfterCR(s, kLineFeedUNICODE);
        break;
    case IO_ENCODING_BIG_ENDIAN_UNICODE:
        unit = readBigEndianUnit(s);
        if (unit == IO_CHAR_CR)
            skipLineFeedAfterCR(s, kLineFeedBigEndianUNICODE);
        break;
    // The check at the top has refused other encodings, so what remains here is UTF-8.
    default: {
        const int lead = s->ReadByte();
        if (lead <= 0x7F) {
            unit = lead;
            if (unit == IO_CHAR_CR)
                skipLineFeedAfterCR(s, kLineFeedASCII);
        } else if (lead <= 0xBF || lead >= 0xF0) {
            // A stray continuation byte or the lead of a longer form. The byte has been consumed
            // although no character results.
            return false;
        } else if (lead <= 0xDF) {
            const int next = s->ReadByte();
            if (!isContinuation(next))
                return false;
            // Returns past the CR mapping below, so C0 8D gives a CR and not an LF.
            c = twoByteForm(lead, next);
            return true;
        } else {
            // Both bytes are read before either is checked, so a bad second byte still uses up
            // three bytes of input.
            const int second = s->ReadByte();
            const int third = s->ReadByte();
            if (!isContinuation(second) || !isContinuation(third))
                return false;
            c = threeByteForm(lead, second, third);
            return true;
        }
        break;
    }
    }
    c = unit == IO_CHAR_CR ? IO_CHAR_LF : static_cast<wchar_t>(unit);
    return true;
}

bool IO_CharDecoder::ReadASCII(IO_InputDataStream* s, std::wstring& out)
{
    if (!s)
        return false;
    readTerminated(s, out, [](IO_InputDataStream* in) { return in->ReadByte(); });
    return true;
}

bool IO_CharDecoder::ReadUNICODE(IO_InputDataStream* s, std::wstring& out)
{
    if (!s)
        return false;
    readTerminated(s, out, readLittleEndianUnit);
    return true;
}

bool IO_CharDecoder::ReadBigEndianUNICODE(IO_InputDataStream* s, std::wstring& out)
{
    if (!s)
        return false;
    readTerminated(s, out, readBigEndianUnit);
    return true;
}

bool IO_CharDecoder::ReadUTF8(IO_InputDataStream* s, std::wstring& out)
{
    if (!s)
        return false;
    // Without the unsigned cast, a negative count would become a huge size.
    const size_t length = static_cast<uint16_t>(s->ReadShort());
    std::vector<uint8_t> bytes(length);
    s->ReadFull(bytes.data(), static_cast<int>(length));
    // Each character takes at least one byte, so length places are enough. C3 A9 fills one of its
    // two places and leaves the other NUL.
    std::wstring text(length, L'\0');
    size_t index = 0;
    for (size_t i = 0; i < length;) {
        const int lead = bytes[i];
        if (lead <= 0x7F) {
            text[index++] = static_cast<wchar_t>(lead);
            i += 1;
        } else if (lead <= 0xBF || lead >= 0xF0) {
            throw IO_Exception(IO_Exception::BAD_UTF8);
        } else if (lead <= 0xDF) {
            // The bounds test comes first, so a sequence cut off by the end of the block throws
            // instead of reading past the vector.
            if (i + 1 >= length || !isContinuation(bytes[i + 1]))
                throw IO_Exception(IO_Exception::BAD_UTF8);
            text[index++] = twoByteForm(lead, bytes[i + 1]);
            i += 2;
        } else {
            if (i + 2 >= length || !isContinuation(bytes[i + 1]) || !isContinuation(bytes[i + 2]))
                throw IO_Exception(IO_Exception::BAD_UTF8);
            text[index++] = threeByteForm(lead, bytes[i + 1], bytes[i + 2]);
            i += 3;
        }
    }
    // out changes only once the whole block has decoded.
    out = std::move(text);
    return true;
}
