#include "engine/render/Image.h"

#include "engine/render/ImageFormat.h"

#include <png.h>

#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstring>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

namespace engine {

namespace {

using namespace image_format;

// A progressive JPEG with thousands of tiny scans takes very long to decode; real files have few.
constexpr int kMaxJpegScans = 500;

// libpng's simplified API reports every error through its return value.
bool decodePng(const uint8_t* data, std::size_t size, Image& out)
{
    if (!pngHasEnd(data, size))
        return false;
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data, size))
        return false;
    if (!sizeAllowed(png.width, png.height)) {
        png_image_free(&png);
        return false;
    }
    png.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&png);
        return false;
    }
    out.width = static_cast<int>(png.width);
    out.height = static_cast<int>(png.height);
    out.rgba = std::move(pixels);
    return true;
}

// libjpeg reports errors through error_exit, which must not return: it jumps back into
// decodeJpegInto. Only trivially destructible objects live in the frames it jumps over.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void jpegErrorExit(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}

// Warnings (corrupt data, a premature end) are counted and make the picture damaged; nothing is
// printed.
void jpegMessage(j_common_ptr cinfo, int level)
{
    if (level < 0)
        ++cinfo->err->num_warnings;
}

void jpegOutputMessage(j_common_ptr) {}

void jpegProgress(j_common_ptr cinfo)
{
    auto* decompress = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (decompress->progressive_mode && decompress->input_scan_number > kMaxJpegScans)
        cinfo->err->error_exit(cinfo);
}

struct JpegTarget {
    uint8_t* pixels = nullptr;   // width · height · 4 bytes, allocated by the caller's callback
    unsigned width = 0;
    unsigned height = 0;
};

using Allocate = uint8_t* (*)(void* context, unsigned width, unsigned height);

// Decodes into memory obtained from allocate once the size is known. Between setjmp and the end
// only plain C objects live here, so a longjmp skips no destructor.
bool decodeJpegInto(const uint8_t* data, std::size_t size, Allocate allocate, void* context)
{
    jpeg_decompress_struct cinfo;
    JpegError error;
    jpeg_progress_mgr progress;
    std::memset(&cinfo, 0, sizeof cinfo);
    cinfo.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegErrorExit;
    error.manager.emit_message = jpegMessage;
    error.manager.output_message = jpegOutputMessage;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    progress.progress_monitor = jpegProgress;
    cinfo.progress = &progress;
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK || !sizeAllowed(cinfo.image_width, cinfo.image_height)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&cinfo);
    const unsigned width = cinfo.output_width;
    const unsigned height = cinfo.output_height;
    uint8_t* pixels = cinfo.output_components == 4 ? allocate(context, width, height) : nullptr;
    if (!pixels) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    while (cinfo.output_scanline < height) {
        JSAMPROW row = pixels + std::size_t{cinfo.output_scanline} * width * 4;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    const bool clean = error.manager.num_warnings == 0;
    jpeg_destroy_decompress(&cinfo);
    if (clean && cmyk) {
        // Inverted CMYK, as image editors store it: each channel times the inverted black.
        for (std::size_t i = 0; i < std::size_t{width} * height * 4; i += 4) {
            const unsigned k = pixels[i + 3];
            for (int c = 0; c < 3; ++c)
                pixels[i + c] = static_cast<uint8_t>((pixels[i + c] * k + 127) / 255);
            pixels[i + 3] = 255;
        }
    }
    return clean;
}

bool decodeJpeg(const uint8_t* data, std::size_t size, Image& out)
{
    Image decoded;
    Allocate allocate = [](void* context, unsigned width, unsigned height) -> uint8_t* {
        auto* image = static_cast<Image*>(context);
        image->width = static_cast<int>(width);
        image->height = static_cast<int>(height);
        image->rgba.assign(std::size_t{width} * height * 4, 0);
        return image->rgba.data();
    };
    if (!decodeJpegInto(data, size, allocate, &decoded))
        return false;
    out = std::move(decoded);
    return true;
}

} // namespace

bool decodeImage(const uint8_t* data, std::size_t size, Image& out)
{
    out = Image();
    if (!data)
        return false;
    if (startsWith(data, size, kPngSignature))
        return decodePng(data, size, out);
    if (startsWith(data, size, kJpegSignature))
        return decodeJpeg(data, size, out);
    return false;
}

void premultiplyAlpha(Image& image)
{
    // Each colour byte c becomes (c · a + 127) / 255, which for bytes equals (t + t / 256) / 256 with
    // t = c · a + 128. Red and blue are worked out side by side in the two halves of one word; they
    // cannot carry into each other, as t + t / 256 stays below 2^16. Opaque pixels stay as they are.
    constexpr uint32_t kLowBytes = 0x00ff00ff;
    uint8_t* p = image.rgba.data();
    const std::size_t pixels = image.rgba.size() / 4;
    for (std::size_t i = 0; i < pixels; ++i, p += 4) {
        const uint32_t a = p[3];
        if (a == 255)
            continue;
        uint32_t redBlue = (uint32_t{p[0]} | uint32_t{p[2]} << 16) * a + 0x00800080;
        redBlue = ((redBlue + ((redBlue >> 8) & kLowBytes)) >> 8) & kLowBytes;
        uint32_t green = p[1] * a + 0x80;
        green = (green + (green >> 8)) >> 8;
        p[0] = static_cast<uint8_t>(redBlue);
        p[1] = static_cast<uint8_t>(green);
        p[2] = static_cast<uint8_t>(redBlue >> 16);
    }
}

bool writePng(const std::string& path, const Image& image)
{
    if (image.empty() || image.rgba.size() != std::size_t(image.width) * std::size_t(image.height) * 4)
        return false;
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    // The encoder writes no time stamp, so the same pixels always give the same bytes.
    png_alloc_size_t bytes = 0;
    if (!png_image_write_to_memory(&png, nullptr, &bytes, 0, image.rgba.data(), 0, nullptr))
        return false;
    std::vector<uint8_t> encoded(bytes);
    if (!png_image_write_to_memory(&png, encoded.data(), &bytes, 0, image.rgba.data(), 0, nullptr))
        return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(encoded.data(), 1, bytes, file) == bytes;
    return std::fclose(file) == 0 && written;
}

} // namespace engine
