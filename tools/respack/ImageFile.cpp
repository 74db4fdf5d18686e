#include "ImageFile.h"

#include "Palette.h"

#include <jpeglib.h>
#include <png.h>

#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace respack {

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

// A file written from scratch, its folders made first.
struct File {
    std::FILE* handle;
    explicit File(const std::string& path) : handle(makeParentDirs(path) ? std::fopen(path.c_str(), "wb") : nullptr) {}
    ~File()
    {
        if (handle)
            std::fclose(handle);
    }
};

} // namespace

namespace {

struct PngWriter {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    ~PngWriter() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

// Writes rows of the given colour type; the palette and its alpha only for palette pictures.
bool writePngRows(std::FILE* file, int width, int height, int colourType, const std::vector<png_const_bytep>& rows,
                  const std::vector<png_color>& palette, const std::vector<png_byte>& alpha)
{
    PngWriter w;
    if (!w.info)
        return false;
    if (setjmp(png_jmpbuf(w.png)))
        return false;
    png_init_io(w.png, file);
    // No row filter: on these pictures (flat colours, gradients, much transparency, palette
    // indices) unfiltered rows compress about as small as filtered ones and decode twice as fast.
    png_set_compression_level(w.png, 9);
    png_set_compression_mem_level(w.png, 9);
    png_set_filter(w.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(w.png, w.info, width, height, 8, colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    if (colourType == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(w.png, w.info, palette.data(), static_cast<int>(palette.size()));
        if (!alpha.empty())
            png_set_tRNS(w.png, w.info, alpha.data(), static_cast<int>(alpha.size()), nullptr);
    }
    png_write_info(w.png, w.info);
    png_write_image(w.png, const_cast<png_bytepp>(rows.data()));
    png_write_end(w.png, nullptr);
    return true;
}

} // namespace

bool writePng(const std::string& path, const Picture& picture, PngColours colours)
{
    File file(path);
    if (!file.handle)
        return false;
    std::vector<png_const_bytep> rows(picture.height);
    PalettePicture reduced;
    if (colours == PngColours::Reduce && reduceToPalette(picture, reduced)) {
        std::vector<png_color> palette;
        std::vector<png_byte> alpha;
        for (const auto& c : reduced.colours) {
            palette.push_back({c[0], c[1], c[2]});
            alpha.push_back(c[3]);
        }
        // tRNS holds the alpha up to the last translucent entry; later entries are opaque.
        while (!alpha.empty() && alpha.back() == 255)
            alpha.pop_back();
        for (int y = 0; y < picture.height; ++y)
            rows[y] = &reduced.indices[static_cast<std::size_t>(y) * picture.width];
        return writePngRows(file.handle, picture.width, picture.height, PNG_COLOR_TYPE_PALETTE, rows, palette, alpha);
    }
    for (int y = 0; y < picture.height; ++y)
        rows[y] = picture.at(0, y);
    return writePngRows(file.handle, picture.width, picture.height, PNG_COLOR_TYPE_RGBA, rows, {}, {});
}

namespace {

std::vector<unsigned char> encodeJpeg(const Picture& picture, int quality)
{
    jpeg_compress_struct cinfo {};
    jpeg_error_mgr jerr {};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(picture.width);
    cinfo.image_height = static_cast<JDIMENSION>(picture.height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.optimize_coding = TRUE;
    cinfo.dct_method = JDCT_ISLOW;
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(static_cast<std::size_t>(picture.width) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        const uint8_t* src = picture.at(0, static_cast<int>(cinfo.next_scanline));
        for (int x = 0; x < picture.width; ++x)
            std::memcpy(&row[static_cast<std::size_t>(x) * 3], src + x * 4, 3);
        JSAMPROW rowPointer = row.data();
        jpeg_write_scanlines(&cinfo, &rowPointer, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<unsigned char> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

} // namespace

bool writeJpeg(const std::string& path, const Picture& picture, int quality)
{
    File file(path);
    if (!file.handle)
        return false;
    const std::vector<unsigned char> bytes = encodeJpeg(picture, quality);
    return std::fwrite(bytes.data(), 1, bytes.size(), file.handle) == bytes.size();
}

} // namespace respack
