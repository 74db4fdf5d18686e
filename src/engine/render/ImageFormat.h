// ImageFormat: what every picture decoder of the engine checks before and after decoding, whichever
// library does the decoding: the file's kind by its signature, the largest picture it accepts, and
// whether a PNG file is whole.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine::image_format {

// Pictures larger than this are refused rather than decoded: no resource of the game comes near
// it, and a damaged header must not make the decoder allocate gigabytes.
constexpr unsigned kMaxSide = 8192;
constexpr std::size_t kMaxPixels = std::size_t{1} << 25;

constexpr std::array<uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::array<uint8_t, 3> kJpegSignature = {0xff, 0xd8, 0xff};

template <std::size_t N>
bool startsWith(const uint8_t* data, std::size_t size, const std::array<uint8_t, N>& signature)
{
    return size >= N && std::memcmp(data, signature.data(), N) == 0;
}

inline bool sizeAllowed(unsigned width, unsigned height)
{
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
           std::size_t{width} * height <= kMaxPixels;
}

inline uint32_t bigEndian32(const uint8_t* p)
{
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

// Decoders stop once they have the pixels; a PNG file is whole only when its end chunk is there.
inline bool pngHasEnd(const uint8_t* data, std::size_t size)
{
    constexpr std::size_t kChunkOverhead = 12;   // length, type, CRC
    std::size_t offset = kPngSignature.size();
    while (size - offset >= kChunkOverhead) {
        const std::size_t length = bigEndian32(data + offset);
        if (length > size - offset - kChunkOverhead)
            return false;
        if (std::memcmp(data + offset + 4, "IEND", 4) == 0)
            return true;
        offset += kChunkOverhead + length;
    }
    return false;
}

} // namespace engine::image_format
