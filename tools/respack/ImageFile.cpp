/*
 * Copies pixels between pictures and writes them out as PNG or JPEG. Both writers first create the
 * folders of the path, then open the file through File, which closes it on every return. Rows go
 * to the libraries straight from the picture for PNG, and through a three-byte row buffer for
 * JPEG.
 */
#include "ImageFile.h"

#include <jpeglib.h>
#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace respack {

// Parts of src that fall outside this picture are skipped, so x and y may be negative. Alpha is
// overwritten along with the colour.
void Picture::blit(const Picture& src, int x, int y)
{
    for (int row = 0; row < src.height; ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= height)
            continue;
        for (int col = 0; col < src.width; ++col) {
            const int tx = x + col;
            if (tx >= 0 && tx < width)
                std::memcpy(at(tx, ty), src.at(col, row), 4);
        }
    }
}

bool makeParentDirs(const std::string& path)
{
    // For "a/b/c.png" this visits "a" and "a/b". The search starts at 1 so that the leading slash
    // of an absolute path does not yield an empty name; a path without folders succeeds at once.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string dir = path.substr(0, slash);
        struct stat info {};
        if (stat(dir.c_str(), &info) == 0)
            continue;
        // Another writer may make the same folder at the same moment.
        if (mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

namespace {

struct File {
    std::FILE* handle;
    explicit File(const std::string& path) : handle(std::fopen(path.c_str(), "wb")) {}
    ~File()
    {
        if (handle)
            std::fclose(handle);
    }
};

} // namespace

bool writePng(const std::string& path, const Picture& picture)
{
    if (!makeParentDirs(path))
        return false;
    File file(path);
    if (!file.handle)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // info is also null when png is, so one test covers both failures.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Built ahead of setjmp: libpng reports errors by jumping back there, and a jump must not skip
    // over objects that have destructors.
    std::vector<png_const_bytep> rows(picture.height);
    for (int y = 0; y < picture.height; ++y)
        rows[y] = picture.at(0, y);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.handle);
    // No row filter: on these pictures (flat colours, gradients, much transparency) unfiltered rows
    // compress smaller than adaptively filtered ones, and they decode twice as fast.
    png_set_compression_level(png, 6);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, picture.width, picture.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    png_write_image(png, const_cast<png_bytepp>(rows.data()));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool writeJpeg(const std::string& path, const Picture& picture, int quality)
{
    if (!makeParentDirs(path))
        return false;
    File file(path);
    if (!file.handle)
        return false;
    jpeg_compress_struct cinfo {};
    jpeg_error_mgr jerr {};
    // The error handler must be in place before jpeg_create_compress.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file.handle);
    cinfo.image_width = static_cast<JDIMENSION>(picture.width);
    cinfo.image_height = static_cast<JDIMENSION>(picture.height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space and also set the quality tables, so this call
    // belongs after the one and before jpeg_set_quality.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.dct_method = JDCT_ISLOW;
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(static_cast<std::size_t>(picture.width) * 3);
    // jpeg_write_scanlines advances next_scanline, which drives the loop.
    while (cinfo.next_scanline < cinfo.image_height) {
        const uint8_t* src = picture.at(0, static_cast<int>(cinfo.next_scanline));
        // Drops the fourth byte without blending, so a fully transparent pixel of zeros comes out
        // black.
        for (int x = 0; x < picture.width; ++x)
            std::memcpy(&row[static_cast<std::size_t>(x) * 3], src + x * 4, 3);
        JSAMPROW rowPointer = row.data();
        jpeg_write_scanlines(&cinfo, &rowPointer, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

} // namespace respack
