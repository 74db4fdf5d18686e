// The picture codecs of the web build: stb_image in place of libpng and libjpeg, behind the same
// engine::Image interface and the same refusals (damaged, cut short, too large, another format).
// PNG decodes to the same pixels; JPEG may differ from libjpeg-turbo by a level or two.
#include "engine/render/Image.h"

#include <array>
#include <cstring>

#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace engine {

namespace {

constexpr unsigned kMaxSide = 8192;
constexpr std::size_t kMaxPixels = std::size_t{1} << 25;

constexpr std::array<uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::array<uint8_t, 3> kJpegSignature = {0xff, 0xd8, 0xff};
constexpr std::array<uint8_t, 2> kJpegEnd = {0xff, 0xd9};

template <std::size_t N>
bool startsWith(const uint8_t* data, std::size_t size, const std::array<uint8_t, N>& signature)
{
    return size >= N && std::memcmp(data, signature.data(), N) == 0;
}

bool sizeAllowed(unsigned width, unsigned height)
{
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
           std::size_t{width} * height <= kMaxPixels;
}

uint32_t bigEndian32(const uint8_t* p)
{
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

// A PNG is whole only when its end chunk is there.
bool pngHasEnd(const uint8_t* data, std::size_t size)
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

// stb fills a JPEG cut short with grey; a whole one ends with its end marker (trailing zeros allowed).
bool jpegHasEnd(const uint8_t* data, std::size_t size)
{
    while (size > 2 && data[size - 1] == 0)
        --size;
    return size >= 4 && std::memcmp(data + size - 2, kJpegEnd.data(), kJpegEnd.size()) == 0;
}

} // namespace

bool decodeImage(const uint8_t* data, std::size_t size, Image& out)
{
    out = Image();
    if (!data || size > static_cast<std::size_t>(INT32_MAX))
        return false;
    const bool png = startsWith(data, size, kPngSignature);
    const bool jpeg = !png && startsWith(data, size, kJpegSignature);
    if ((!png || !pngHasEnd(data, size)) && (!jpeg || !jpegHasEnd(data, size)))
        return false;
    const int length = static_cast<int>(size);
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels) ||
        !sizeAllowed(static_cast<unsigned>(width), static_cast<unsigned>(height)))
        return false;
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!pixels)
        return false;
    out.width = width;
    out.height = height;
    out.rgba.assign(pixels, pixels + std::size_t(width) * std::size_t(height) * 4);
    stbi_image_free(pixels);
    return true;
}

void premultiplyAlpha(Image& image)
{
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        const unsigned a = image.rgba[i + 3];
        for (std::size_t c = 0; c < 3; ++c)
            image.rgba[i + c] = static_cast<uint8_t>((image.rgba[i + c] * a + 127) / 255);
    }
}

// The page writes no files of pictures; screenshots are read from the canvas.
bool writePng(const std::string&, const Image&)
{
    return false;
}

} // namespace engine
