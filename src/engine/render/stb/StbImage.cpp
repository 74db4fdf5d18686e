// The picture codecs where libpng and libjpeg are not at hand (the web page, the Android app):
// stb_image in their place, behind the same engine::Image interface and the same refusals
// (damaged, cut short, too large, another format).
// PNG decodes to the same pixels; JPEG may differ from libjpeg-turbo by a level or two.
#include "engine/render/Image.h"
#include "engine/render/ImageFormat.h"

#include <array>
#include <cstring>

#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace engine {

namespace {

using namespace image_format;

constexpr std::array<uint8_t, 2> kJpegEnd = {0xff, 0xd9};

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

// These builds write no pictures: the page reads its screenshots from the canvas.
bool writePng(const std::string&, const Image&)
{
    return false;
}

} // namespace engine
