/*
 * Finds a picture's size by walking its container structure, without decoding any pixels.
 * readImageHeader picks the PNG or JPEG walker by signature; the walker steps from chunk to chunk
 * or segment to segment, checking each length against the bytes left before it moves on. Sizes are
 * held in locals and handed over once the walk has reached the end chunk or end marker. crc32
 * serves the PNG walk and can also be called on its own.
 */
#include "engine/render/ImageHeader.h"

#include "engine/render/ImageFormat.h"

#include <array>
#include <cstring>

namespace engine {

namespace {

using namespace image_format;

constexpr uint32_t kCrcPolynomial = 0xedb88320;   // reflected

// Eight tables for eight bytes at a time: table k is the CRC of a byte followed by k zero bytes.
using CrcTables = std::array<std::array<uint32_t, 256>, 8>;

// Built on the first call and shared afterwards; a static local is initialised once even when
// several threads arrive together.
const CrcTables& crcTables()
{
    static const CrcTables tables = [] {
        CrcTables t {};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int bit = 0; bit < 8; ++bit)
                c = c & 1 ? kCrcPolynomial ^ (c >> 1) : c >> 1;
            t[0][n] = c;
        }
        // Each table extends the one before by one more zero byte, so t[k - 1][n] must be ready
        // before t[k][n]; t[0] is complete by now.
        for (uint32_t n = 0; n < 256; ++n)
            for (std::size_t k = 1; k < t.size(); ++k)
                t[k][n] = t[0][t[k - 1][n] & 0xff] ^ (t[k - 1][n] >> 8);
        return t;
    }();
    return tables;
}

uint16_t bigEndian16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] << 8 | p[1]);
}

// Palette indices go up to 8 bits, greyscale takes any depth from 1 to 16, and the types with
// several channels take whole bytes only.
bool pngColourAllowed(unsigned colourType, unsigned bitDepth)
{
    switch (colourType) {
    case 0: return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8 || bitDepth == 16;
    case 3: return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8;
    case 2:
    case 4:
    case 6: return bitDepth == 8 || bitDepth == 16;
    default: return false;
    }
}

bool readPngHeader(const uint8_t* data, std::size_t size, ImageHeader& out)
{
    constexpr std::size_t kHeaderLength = 13;
    constexpr unsigned kPaletteColour = 3;
    std::size_t offset = kPngSignature.size();
    bool first = true, palette = false, pixels = false, needsPalette = false;
    unsigned width = 0, height = 0;
    // The signature check guarantees size >= 8, and the length check below keeps offset <= size,
    // so the unsigned subtraction cannot wrap. 12 is the length, type and CRC fields of an empty
    // chunk.
    while (size - offset >= 12) {
        const std::size_t length = bigEndian32(data + offset);
        if (length > size - offset - 12)
            return false;
        const uint8_t* type = data + offset + 4;
        const uint8_t* body = type + 4;
        // Bit 0x20 is the lowercase bit of the first type letter: clear in IHDR, set in tEXt.
        // Ancillary chunks are stepped over without a checksum test.
        const bool critical = (type[0] & 0x20) == 0;
        // The checksum covers the type and the body but not the length field, hence length + 4;
        // the stored value follows the body.
        if (critical && crc32(type, length + 4) != bigEndian32(body + length))
            return false;
        const bool isHeader = std::memcmp(type, "IHDR", 4) == 0;
        // Refuses both a file that starts with another chunk and a second IHDR later on.
        if (first != isHeader)
            return false;
        if (isHeader) {
            if (length != kHeaderLength)
                return false;
            width = bigEndian32(body);
            height = bigEndian32(body + 4);
            const unsigned bitDepth = body[8], colourType = body[9];
            // Compression and filter method must be 0, and interlace 0 or 1.
            if (!pngColourAllowed(colourType, bitDepth) || body[10] != 0 || body[11] != 0 || body[12] > 1)
                return false;
            needsPalette = colourType == kPaletteColour;
        } else if (std::memcmp(type, "PLTE", 4) == 0) {
            palette = true;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            if (needsPalette && !palette)
                return false;
            pixels = true;
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            // The size limit is tested before the casts to int, which therefore always fit. 8192
            // by 4096 is exactly 2^25 pixels and passes; 8192 by 8192 does not.
            if (!pixels || !sizeAllowed(width, height))
                return false;
            out.width = static_cast<int>(width);
            out.height = static_cast<int>(height);
            return true;
        }
        first = false;
        offset += 12 + length;
    }
    return false;
}

// Start-of-frame markers that carry the picture's size (not DHT C4, JPG C8 or DAC CC).
bool isFrameMarker(uint8_t marker)
{
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

bool readJpegHeader(const uint8_t* data, std::size_t size, ImageHeader& out)
{
    constexpr uint8_t kScan = 0xda, kEnd = 0xd9;
    // Skips the two-byte start marker; the third signature byte is already the 0xff of the next
    // marker.
    std::size_t offset = 2;
    unsigned width = 0, height = 0;
    bool frame = false;
    while (offset < size) {
        if (data[offset] != 0xff)
            return false;
        while (offset < size && data[offset] == 0xff)   // fill bytes
            ++offset;
        if (offset >= size)
            return false;
        const uint8_t marker = data[offset++];
        // These markers have no length field, so reading one would take the following marker for a
        // size.
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7))
            continue;   // standalone markers
        if (marker == 0xd8 || marker == kEnd || size - offset < 2)
            return false;
        // The length counts its own two bytes, so anything below 2 is damage, and adding it to
        // offset lands on the next marker.
        const std::size_t length = bigEndian16(data + offset);
        if (length < 2 || length > size - offset)
            return false;
        if (isFrameMarker(marker)) {
            // Two bytes of length, one of precision, two of height and two of width make 7.
            if (length < 7)
                return false;
            height = bigEndian16(data + offset + 3);
            width = bigEndian16(data + offset + 5);
            frame = true;
        }
        offset += length;
        if (marker == kScan) {
            if (!frame || !sizeAllowed(width, height))
                return false;
            // In the entropy-coded data 0xff is always followed by 0 or a restart marker, so the
            // first 0xff 0xd9 after the scan header is the end marker.
            for (const uint8_t* p = data + offset; p + 1 < data + size; ++p) {
                // The search leaves out the last byte, so p[1] is always readable. On a mismatch p
                // advances by one, which still finds the end in 0xff 0xff 0xd9.
                p = static_cast<const uint8_t*>(std::memchr(p, 0xff, std::size_t(data + size - p - 1)));
                if (!p)
                    return false;
                if (p[1] == kEnd) {
                    out.width = static_cast<int>(width);
                    out.height = static_cast<int>(height);
                    return true;
                }
            }
            return false;
        }
    }
    return false;
}

} // namespace

// Inverting on entry and on exit lets calls chain: passing the result for one block as crc for the
// next gives the checksum of both together. 20 bytes take two rounds of eight and four single
// steps.
uint32_t crc32(const uint8_t* data, std::size_t size, uint32_t crc)
{
    const CrcTables& t = crcTables();
    crc = ~crc;
    for (; size >= 8; size -= 8, data += 8) {
        const uint32_t low = crc ^ (uint32_t{data[0]} | uint32_t{data[1]} << 8 | uint32_t{data[2]} << 16 |
                                    uint32_t{data[3]} << 24);
        // The first byte has seven more after it in the group, so it uses table 7; the last has
        // none and uses table 0. The old crc only mixes into the first four.
        crc = t[7][low & 0xff] ^ t[6][(low >> 8) & 0xff] ^ t[5][(low >> 16) & 0xff] ^ t[4][low >> 24] ^
              t[3][data[4]] ^ t[2][data[5]] ^ t[1][data[6]] ^ t[0][data[7]];
    }
    for (; size > 0; --size, ++data)
        crc = t[0][(crc ^ *data) & 0xff] ^ (crc >> 8);
    return ~crc;
}

bool readImageHeader(const uint8_t* data, std::size_t size, ImageHeader& out)
{
    // Cleared first, so a failed call leaves 0 by 0 rather than an earlier picture's size.
    out = ImageHeader();
    ImageHeader header;
    if (!data)
        return false;
    const bool ok = startsWith(data, size, kPngSignature)    ? readPngHeader(data, size, header)
                    : startsWith(data, size, kJpegSignature) ? readJpegHeader(data, size, header)
                                                             : false;
    if (ok)
        out = header;
    return ok;
}

} // namespace engine
